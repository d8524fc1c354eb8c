/*
 * Binds stdout and stderr to a console and turns the command line into UTF-8 arguments. Both
 * console entry points end in BindStreamsToConsole, which asks where each stream points, reopens
 * those the host rules select and then tells iostreams and the engine. The process must have its
 * console before that call.
 */
#include "utils.h"

#include "engine_api.h"
#include "host_rules.h"

#include <windows.h>
#include <shellapi.h>

#include <io.h>

#include <cstdio>
#include <iostream>

namespace {

winhost::StreamTarget TargetOf(DWORD std_handle) {
  const HANDLE h = GetStdHandle(std_handle);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return winhost::StreamTarget::None;
  switch (GetFileType(h)) {
    case FILE_TYPE_CHAR: return winhost::StreamTarget::Console;
    case FILE_TYPE_DISK: return winhost::StreamTarget::File;
    case FILE_TYPE_PIPE: return winhost::StreamTarget::Pipe;
    default: return winhost::StreamTarget::Other;
  }
}

// Reopens stdout or stderr on the console; when that fails the descriptor takes stdout's.
void ReopenOnConsole(FILE* stream, int descriptor) {
  if (!freopen("CONOUT$", "w", stream)) _dup2(_fileno(stdout), descriptor);
}

// A stream the user redirected to a file or a pipe stays where it points.
void BindStreamsToConsole() {
  const bool out = winhost::ShouldRebindToConsole(TargetOf(STD_OUTPUT_HANDLE));
  const bool err = winhost::ShouldRebindToConsole(TargetOf(STD_ERROR_HANDLE));
  if (!out && !err) return;
  // Stdout goes first because the fallback for stderr copies whatever descriptor stdout has by
  // then.
  if (out) ReopenOnConsole(stdout, 1);
  if (err) ReopenOnConsole(stderr, 2);
  std::ios::sync_with_stdio();
  EngineRebindOutputStreams();
}

}  // namespace

void AttachDebugConsole() {
  if (!AllocConsole()) return;
  BindStreamsToConsole();
}

void BindStreamsToAttachedConsole() { BindStreamsToConsole(); }

std::vector<std::string> CollectCommandLineArguments() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr) return {};
  std::vector<std::string> arguments;
  // An argument that does not convert stays in the list as an empty text, so later ones keep their
  // positions.
  for (int i = 1; i < argc; ++i) arguments.push_back(Utf16ToUtf8(argv[i]));
  LocalFree(argv);
  return arguments;
}

std::string Utf16ToUtf8(const wchar_t* utf16) {
  if (utf16 == nullptr) return {};
  // The length counts the terminator: L"né" needs 1 + 2 + 1 = 4 bytes, which leaves 3. A failed
  // call returns 0 and gives -1, caught by the same test as an empty text.
  const int target_length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, nullptr, 0, nullptr, nullptr) - 1;
  if (target_length <= 0) return {};
  const int input_length = static_cast<int>(wcslen(utf16));
  std::string utf8(static_cast<size_t>(target_length), '\0');
  const int converted = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, input_length, utf8.data(),
                                            target_length, nullptr, nullptr);
  if (converted == 0) return {};
  return utf8;
}
