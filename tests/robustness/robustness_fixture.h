// Records and waits shared by the fault tests of this folder.
#pragma once

#include "dto/exam/exam_result.h"
#include "models/question_attempt.h"
#include "db_fixture.h"
#include "result_fixture.h"
#include "file_size_limit.h"
#include "test_registry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QTest>

#include <utility>
#include <vector>

#include <unistd.h>

namespace wf::test {

// A result with its subjects, as a submission stores it.
inline ExamResult faultResult(const QString& reference, int subjects = 2) {
  return savedResult({.reference = reference, .courses = subjects, .subjectRows = true});
}

inline QuestionAttempt faultAnswer(int questionId, int courseId = 10) {
  QuestionAttempt a;
  a.course_id = courseId;
  a.course_session_id = 7;
  a.question_id = questionId;
  a.topic_id = 5;
  a.attempt = "A";
  a.is_correct = 1;
  a.time_spent = 9;
  return a;
}

// Closes every dialog still open, as a test ends.
inline void closeDialogs() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
  QCoreApplication::processEvents();
}

inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// While it lives, the superuser acts as the ordinary user "nobody", so that permissions bind
// (the superuser passes them all), with the folders above `folder` opened for passing
// through; an ordinary user stays who it is. Threads act as the process does, so the
// database's worker opens the file as "nobody" too.
class OrdinaryUser {
 public:
  explicit OrdinaryUser(const QString& folder) {
    if (geteuid() != 0) {
      active_ = true;
      return;
    }
    for (QDir dir(QFileInfo(folder).absolutePath()); !dir.isRoot(); dir.cdUp()) {
      const QString path = dir.absolutePath();
      const QFileDevice::Permissions was = QFile::permissions(path);
      // The group's bit too: the process keeps the superuser's group.
      const QFileDevice::Permissions pass = QFileDevice::ExeGroup | QFileDevice::ExeOther;
      if ((was & pass) != pass) {
        opened_.push_back({path, was});
        QFile::setPermissions(path, was | pass);
      }
    }
    active_ = seteuid(kNobody) == 0;
    dropped_ = active_;
  }
  ~OrdinaryUser() {
    if (dropped_ && seteuid(0) != 0) qFatal("could not act as the superuser again");
    for (const auto& [path, was] : opened_) QFile::setPermissions(path, was);
  }
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;
  bool active() const { return active_; }

 private:
  static constexpr uid_t kNobody = 65534;
  std::vector<std::pair<QString, QFileDevice::Permissions>> opened_;
  bool active_ = false;
  bool dropped_ = false;
};

}  // namespace wf::test
