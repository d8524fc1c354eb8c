// The program's arguments, without the program name, as UTF-8 texts in order.
#pragma once

#include <string>
#include <vector>

// An argument that is not valid UTF-8 keeps its position as an empty text.
std::vector<std::string> CollectCommandLineArguments(int argc, const char* const* argv);
bool IsValidUtf8(const std::string& text);
