// A library loaded the first time one of its functions is asked for, from the folder of the
// library (or program) that asks or from the system's library path, so that it and what it
// links are not loaded at start. The printing plugin's backend, the app's modules and the
// content decryptor's OpenSSL load this way. Safe to use from any thread.
#pragma once

#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

class LibraryOnFirstUse {
 public:
  // `anchor`: the address of any function of the asking library, whose folder holds `file`;
  // null: `file` is a system library, found by the system's search.
  LibraryOnFirstUse(const void* anchor, QString file) : anchor_(anchor), file_(std::move(file)) {}

  // The exported function `symbol`, the library loaded on the first call; null when the
  // library or the function is missing, with `error` saying why.
  template <class Function>
  Function resolve(const char* symbol, QString* error) {
    return reinterpret_cast<Function>(resolveAddress(symbol, error));
  }

  // For a table of functions filled in one pass: resolves `slot` unless an earlier lookup
  // failed, so `error` ends up naming the first function that is missing.
  template <class Function>
  void resolveInto(Function& slot, const char* symbol, QString* error) {
    if (error->isEmpty()) slot = resolve<Function>(symbol, error);
  }

  // Another file in place of the one beside the asking library (tests); empty restores it.
  void setPath(const QString& path) {
    QMutexLocker lock(&mutex_);
    override_ = path;
    library_.reset();  // never unloaded: what it made may still be in use
  }

  // The folder of the library or program holding `anchor`; empty when it cannot be told.
  static QString folderOf(const void* anchor) {
#ifdef _WIN32
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(anchor), &module))
      return {};
    wchar_t name[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return QFileInfo(QString::fromWCharArray(name, int(length))).absolutePath();
#else
    Dl_info info{};
    if (dladdr(anchor, &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
  }

 private:
  QFunctionPointer resolveAddress(const char* symbol, QString* error) {
    QMutexLocker lock(&mutex_);
    if (!library_) {
      const QString folder = anchor_ ? folderOf(anchor_) : QString();
      library_ = std::make_unique<QLibrary>(!override_.isEmpty() ? override_
                                            : folder.isEmpty()   ? file_
                                                                 : folder + '/' + file_);
    }
    QFunctionPointer found = library_->resolve(symbol);
    if (!found && error) *error = library_->errorString();
    return found;
  }

  const void* anchor_;
  QString file_;
  QString override_;
  QMutex mutex_;
  std::unique_ptr<QLibrary> library_;
};
