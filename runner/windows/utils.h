// Console, command line and text helpers of the host program.
#pragma once

#include <string>
#include <vector>

// Gives the process a console of its own and binds the standard streams to it.
void AttachDebugConsole();

// After attaching to the parent's console: binds the standard streams that point nowhere to it.
void BindStreamsToAttachedConsole();

// The process's arguments without the program name, as UTF-8 texts in order.
std::vector<std::string> CollectCommandLineArguments();

// An empty text when there is nothing to convert or the text is not valid UTF-16.
std::string Utf16ToUtf8(const wchar_t* utf16);
