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

#include <cstring>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <QFile>
#include <QSet>
#include <QStringList>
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

  // The libraries the library links, directly or not, that are not loaded yet, each after
  // those it links itself: loaded in this order (loadOne), each load maps one library, where the
  // first use would map them all in one go. Linux only; elsewhere the list is empty.
  QStringList pendingLibraries() {
#ifdef _WIN32
    return {};
#else
    QStringList order;
    QSet<QString> seen;
    const QStringList folders = loadedFolders();
    addPending(path(), folders, seen, order);
    return order;
#endif
  }
  // Loads one library of pendingLibraries(); false when it cannot be loaded.
  static bool loadOne(const QString& file) {
#ifdef _WIN32
    Q_UNUSED(file);
    return false;
#else
    // Kept in its own scope: the library that needs it finds it loaded by its name.
    return dlopen(QFile::encodeName(file).constData(), RTLD_LAZY | RTLD_LOCAL) != nullptr;
#endif
  }

#ifndef _WIN32
  // The names a library file needs (its DT_NEEDED entries); none when it cannot be read.
  static QStringList neededBy(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const qint64 size = f.size();
    const uchar* data = size > qint64(sizeof(Elf64_Ehdr)) ? f.map(0, size) : nullptr;
    if (!data) return {};
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(data);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64 ||
        header->e_phoff + quint64(header->e_phnum) * sizeof(Elf64_Phdr) > quint64(size))
      return {};
    const auto* segments = reinterpret_cast<const Elf64_Phdr*>(data + header->e_phoff);
    const Elf64_Phdr* dynamic = nullptr;
    for (int i = 0; i < header->e_phnum; ++i)
      if (segments[i].p_type == PT_DYNAMIC) dynamic = &segments[i];
    if (!dynamic || dynamic->p_offset + dynamic->p_filesz > quint64(size)) return {};
    auto offsetOf = [&](Elf64_Addr address) -> qint64 {
      for (int i = 0; i < header->e_phnum; ++i) {
        const Elf64_Phdr& s = segments[i];
        if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz)
          return qint64(address - s.p_vaddr + s.p_offset);
      }
      return -1;
    };
    const auto* entries = reinterpret_cast<const Elf64_Dyn*>(data + dynamic->p_offset);
    const std::size_t count = dynamic->p_filesz / sizeof(Elf64_Dyn);
    qint64 strings = -1;
    for (std::size_t i = 0; i < count && entries[i].d_tag != DT_NULL; ++i)
      if (entries[i].d_tag == DT_STRTAB) strings = offsetOf(entries[i].d_un.d_ptr);
    if (strings < 0) return {};
    QStringList names;
    for (std::size_t i = 0; i < count && entries[i].d_tag != DT_NULL; ++i) {
      if (entries[i].d_tag != DT_NEEDED) continue;
      const qint64 at = strings + qint64(entries[i].d_un.d_val);
      if (at >= size) continue;
      const char* name = reinterpret_cast<const char*>(data + at);
      names << QFile::decodeName(QByteArray(name, int(qstrnlen(name, size_t(size - at)))));
    }
    return names;
  }
#endif

 private:
  QString path() {
    QMutexLocker lock(&mutex_);
    return pathLocked();
  }
  QString pathLocked() const {
    if (!override_.isEmpty()) return override_;
    const QString folder = anchor_ ? folderOf(anchor_) : QString();
    return folder.isEmpty() ? file_ : folder + '/' + file_;
  }

#ifndef _WIN32
  // The folders of the libraries loaded now: where the ones still to load are looked for.
  static QStringList loadedFolders() {
    QStringList folders;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
          if (info->dlpi_name && *info->dlpi_name) {
            const QString folder = QFileInfo(QFile::decodeName(info->dlpi_name)).absolutePath();
            auto* list = static_cast<QStringList*>(out);
            if (!list->contains(folder)) list->append(folder);
          }
          return 0;
        },
        &folders);
    return folders;
  }
  static bool isLoaded(const QString& name) {
    void* handle = dlopen(QFile::encodeName(name).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
  }
  static void addPending(const QString& file, const QStringList& folders, QSet<QString>& seen, QStringList& order) {
    for (const QString& name : neededBy(file)) {
      if (seen.contains(name) || isLoaded(name)) continue;
      seen.insert(name);
      QString found;
      for (const QString& folder : QStringList{QFileInfo(file).absolutePath()} + folders)
        if (QFileInfo::exists(folder + '/' + name)) {
          found = folder + '/' + name;
          break;
        }
      if (found.isEmpty()) continue;  // left to the loader's own search when the library loads
      addPending(found, folders, seen, order);
      order << found;
    }
  }
#endif

  QFunctionPointer resolveAddress(const char* symbol, QString* error) {
    QMutexLocker lock(&mutex_);
    if (!library_) library_ = std::make_unique<QLibrary>(pathLocked());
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
