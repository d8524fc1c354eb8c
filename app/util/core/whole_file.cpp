/*
 * Reads a regular file into memory up to a cap and says in words why it could not. The size the
 * system reports is only a first estimate, since the file can change while it is read: the loop
 * goes on to the real end and applies the cap again.
 */
#include "util/core/whole_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace wf {
namespace {

QString kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("is a folder, not a file");
  if (S_ISFIFO(mode)) return QStringLiteral("is a named pipe, not a file");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("is a device, not a file");
  if (S_ISSOCK(mode)) return QStringLiteral("is a socket, not a file");
  return QStringLiteral("is not a regular file");
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

WholeFile refused(const QString& reason) { return {WholeFile::Outcome::Refused, {}, reason}; }
WholeFile failed(const QString& what, int error) {
  return {WholeFile::Outcome::Failed, {}, what + QStringLiteral(" (") + systemError(error) + QLatin1Char(')')};
}

// Closes the file on every way out of readWholeFile. Copying is ruled out because two owners would
// close the same descriptor twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

QString byteSizeText(qint64 bytes) {
  constexpr qint64 kKiB = 1024, kMiB = 1024 * 1024;
  // Whole megabytes show no decimal: 2097152 gives "2 MB", 1572864 gives "1.5 MB". Kilobytes round
  // up, so 1025 gives "2 KB".
  if (bytes >= kMiB && bytes % kMiB == 0) return QString::number(bytes / kMiB) + QStringLiteral(" MB");
  if (bytes >= kMiB) return QString::number(double(bytes) / double(kMiB), 'f', 1) + QStringLiteral(" MB");
  if (bytes >= kKiB) return QString::number((bytes + kKiB - 1) / kKiB) + QStringLiteral(" KB");
  return QString::number(bytes) + QStringLiteral(" bytes");
}

WholeFile readWholeFile(const QString& path, qint64 cap) {
  const QByteArray name = QFile::encodeName(path);
  // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer.
  Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    // Saved at once, before building strings can change errno.
    const int error = errno;
    if (error == ENOENT) return {WholeFile::Outcome::Missing, {}, QStringLiteral("does not exist")};
    return failed(QStringLiteral("could not be opened"), error);
  }
  // Of what was opened, not of the name: the name may have changed since.
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return failed(QStringLiteral("could not be examined"), errno);
  if (!S_ISREG(info.st_mode)) return refused(kindOf(info.st_mode));
  // Refuses a file already too large before any memory is taken for it.
  if (info.st_size > cap) return refused(QStringLiteral("is larger than ") + byteSizeText(cap));

  QByteArray bytes;
  bytes.resize(qsizetype(info.st_size) + 1);  // one more, to see a file that grew meanwhile
  qsizetype filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > cap) return refused(QStringLiteral("is larger than ") + byteSizeText(cap));
      // The new size always exceeds filled, as a read into no room would return 0 and pass for the
      // end of the file. With a cap of 10000, a full buffer of 100 grows to 4296 and then to
      // 10001; filling that last byte proves the file too large.
      bytes.resize(std::min<qsizetype>(qsizetype(cap) + 1, filled * 2 + 4096));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + filled, std::size_t(bytes.size() - filled));
    if (n < 0) {
      // A signal interrupted the read before any byte came, so it is simply repeated.
      if (errno == EINTR) continue;
      return failed(QStringLiteral("could not be read"), errno);
    }
    if (n == 0) break;
    filled += n;
  }
  if (filled > cap) return refused(QStringLiteral("is larger than ") + byteSizeText(cap));
  // Drops the spare byte and any room left unfilled.
  bytes.resize(filled);
  return {WholeFile::Outcome::Read, std::move(bytes), {}};
}

}  // namespace wf
