// The catalogue of literature texts. A text's summary is the syllabus of a subject record of
// the content library (the set novel's in the main folder, every other in the literature
// folder); only the texts set for the examination (forUtme) are shown.
#pragma once

#include <QFuture>
#include <QString>

#include <vector>

namespace wf {

// The named values of a catalogue entry.
struct NovelOptions {
  bool forUtme = false;
  QString contentType = QStringLiteral("literature");
};

class Novel {
 public:
  static inline const QString kCoverFolder = QStringLiteral("assets/content/others/literature_content");
  static inline const QString kNoContent = QStringLiteral("No content available");

  Novel(QString author, int subjectId, QString coverFile, QString title, NovelOptions named = {});

  // The 22 entries, in catalogue order, built on first use.
  static const std::vector<Novel>& list();
  // The entries set for the examination, in catalogue order.
  static std::vector<Novel> setTexts();

  const QString& title() const { return title_; }
  const QString& coverFile() const { return coverFile_; }
  const QString& author() const { return author_; }
  int subjectId() const { return subjectId_; }
  bool forUtme() const { return forUtme_; }
  const QString& contentType() const { return contentType_; }
  // The cover's asset path: the cover folder, "img" and the cover file joined with "/".
  QString coverPath() const { return kCoverFolder + "/img/" + coverFile_; }

  // The summary: the syllabus of the subject, or "No content available" when it has none.
  // Fails when the subjects file cannot be read or lacks the subject.
  QFuture<QString> getContent() const;
  QString toString() const;

 private:
  QString author_;
  int subjectId_;
  QString coverFile_;
  QString title_;
  bool forUtme_;
  QString contentType_;
};

}  // namespace wf
