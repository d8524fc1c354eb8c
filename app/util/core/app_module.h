// The app's modules (network.so, arithmetic_parser.so, history_chart.so), each loaded the first
// time it is asked for, from beside the library that holds the app's code: app.so, or a test
// program.
#pragma once

#include "library_on_first_use.h"

namespace wf {

// The module `File`; one for each file.
template <const char* File>
LibraryOnFirstUse& appModule() {
  // Symbols are hidden, so each library that asks has its own copy of this function: its
  // address names the library whose folder holds the module.
  static LibraryOnFirstUse library(reinterpret_cast<const void*>(&appModule<File>), QString::fromLatin1(File));
  return library;
}

}  // namespace wf
