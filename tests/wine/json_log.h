// One JSON object per line, appended to the file named by WF_STANDIN_LOG (a Windows path).
// Shared by the stand-in engine and the dwmapi shim.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace standin {

inline std::string Escape(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Milliseconds since the module was loaded, to see where a run spends its time.
inline const ULONGLONG kLoadedAt = GetTickCount64();

// Used as a temporary: the chained calls collect the fields and the destructor writes the line at
// the end of the full expression. The arguments are evaluated before that, so lines logged while
// computing them come ahead of this one.
class Line {
 public:
  explicit Line(const char* call) { Text("call", call); }
  Line& Text(const char* key, const std::string& value) {
    std::string quoted = "\"";
    quoted.append(Escape(value)).push_back('"');
    return Raw(key, quoted);
  }
  Line& Number(const char* key, long long value) { return Raw(key, std::to_string(value)); }
  Line& Flag(const char* key, bool value) { return Raw(key, value ? "true" : "false"); }
  Line& Texts(const char* key, const std::vector<std::string>& values) {
    std::string list = "[";
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) list.push_back(',');
      list.append("\"").append(Escape(values[i])).append("\"");
    }
    list.push_back(']');
    return Raw(key, list);
  }
  Line& Numbers(const char* key, const std::vector<long long>& values) {
    std::string list = "[";
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) list.push_back(',');
      list.append(std::to_string(values[i]));
    }
    list.push_back(']');
    return Raw(key, list);
  }
  // Each field method ends here. Key and JSON are added as they are, so the caller passes text
  // that is already quoted and escaped.
  Line& Raw(const char* key, const std::string& json) {
    if (!body_.empty()) body_.push_back(',');
    body_.push_back('"');
    body_.append(key);
    body_.append("\":");
    body_.append(json);
    return *this;
  }
  ~Line() {
    char path[MAX_PATH];
    // When the variable is unset or empty, or its path does not fit the buffer, nothing is logged.
    const DWORD n = GetEnvironmentVariableA("WF_STANDIN_LOG", path, sizeof path);
    if (n == 0 || n >= sizeof path) return;
    if (FILE* f = std::fopen(path, "ab")) {
      std::fprintf(f, "{%s,\"ms\":%llu}\n", body_.c_str(), GetTickCount64() - kLoadedAt);
      std::fclose(f);
    }
  }

 private:
  std::string body_;
};

inline std::string Env(const char* name) {
  // Up to 1023 characters fit with the terminator; a longer value comes back empty, just like an
  // unset one.
  char value[1024];
  const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
  return (n == 0 || n >= sizeof value) ? std::string() : std::string(value, n);
}

}  // namespace standin
