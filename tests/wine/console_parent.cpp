// Starts a program from a console of its own, as a user does from a command prompt, so that the
// program can attach to it. Usage: console_parent [--out FILE] PROGRAM [ARGS...]
// With --out the program's standard output and error go to FILE (like "program > FILE");
// without, whatever the program writes to the console is printed on this one's standard
// output after it ends. Exits with the program's exit code.
#include <windows.h>

#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  int first = 1;
  const wchar_t* out_path = nullptr;
  if (argc > 2 && std::wcscmp(argv[1], L"--out") == 0) {
    out_path = argv[2];
    first = 3;
  }
  if (first >= argc) return 2;

  // Keep what this program prints for the end; the console is where the child writes.
  FILE* report = _wfdopen(_dup(_fileno(stdout)), L"w");
  FreeConsole();
  if (!AllocConsole()) {
    std::fprintf(report, "console_parent: no console (%lu)\n", GetLastError());
    return 3;
  }

  std::wstring command;
  for (int i = first; i < argc; ++i) command += (i > first ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  HANDLE file = INVALID_HANDLE_VALUE;
  if (out_path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    file =
        CreateFileW(out_path, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 4;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = file;
    startup.hStdError = file;
  }
  PROCESS_INFORMATION process{};
  // Detached, as Windows starts a GUI program: it has no console until it attaches to this one.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, out_path != nullptr, DETACHED_PROCESS, nullptr,
                      nullptr, &startup, &process)) {
    std::fprintf(report, "console_parent: cannot start (%lu)\n", GetLastError());
    return 5;
  }
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);

  // Read back the first lines of the console's screen buffer.
  HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (screen != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(screen, &info)) {
    for (SHORT row = 0; row <= info.dwCursorPosition.Y && row < 50; ++row) {
      wchar_t line[512] = {};
      DWORD read = 0;
      const DWORD width = info.dwSize.X < 511 ? info.dwSize.X : 511;
      ReadConsoleOutputCharacterW(screen, line, width, COORD{0, row}, &read);
      std::wstring text(line, read);
      while (!text.empty() && text.back() == L' ') text.pop_back();
      if (!text.empty()) std::fprintf(report, "console: %ls\n", text.c_str());
    }
  }
  std::fclose(report);
  return static_cast<int>(code);
}
