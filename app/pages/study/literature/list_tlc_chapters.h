// The chapters of the set novel that ship with the app, in reading order; a tap opens the
// chapter, decrypted, on the HTML page as a novel page.
#pragma once

#include "layout/platform_layout.h"

#include <QFuture>
#include <QStringList>

namespace wf {

class StatusSwitch;

class ListTlcChapters : public PlatformLayout {
  Q_OBJECT
 public:
  static inline const QString kChapterFolder = QStringLiteral("assets/content/others/the_life_changer");
  static inline const QString kTitle = QStringLiteral("The Life Changer");
  static inline const QString kListFailureTitle = QStringLiteral("The chapters could not be listed");
  static inline const QString kChapterFailureTitle = QStringLiteral("This chapter could not be opened");

  explicit ListTlcChapters(QWidget* parent = nullptr);

  const QStringList& chapters() const { return chapters_; }
  bool isLoading() const { return loading_; }
  bool hasFailed() const { return failed_; }
  // Opens the chapter file (a name of chapters()) on the HTML page.
  void openChapter(const QString& fileName);
  // The chapter's text, decrypted; fails when the asset cannot be read or decrypted.
  static QFuture<QString> loadChapter(const QString& path);

 signals:
  void loaded();

 private:
  void loadChapterList();
  QWidget* chapterView();
  QWidget* item(int index);

  QStringList chapters_;
  bool loading_ = false;
  bool failed_ = false;
  StatusSwitch* status_;
};

}  // namespace wf
