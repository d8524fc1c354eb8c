// Shared by the fuzz targets: the entry point libFuzzer calls, and a bring-up of the GUI
// application for targets that lay out text.
#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace wf::fuzz {
// Makes a QGuiApplication on the offscreen platform once.
void ensureGuiApplication();
inline QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
}  // namespace wf::fuzz
