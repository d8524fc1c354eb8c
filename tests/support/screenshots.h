// Pictures for a person to look at, kept in the folder WF_SCREENSHOT_DIR names: a test that only
// takes pictures skips without it, a test that checks keeps its picture only with it.
#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>

namespace wf::test {

// The folder, made if it is not there; empty when WF_SCREENSHOT_DIR names none.
inline QString screenshotFolder() {
  const QString dir = qEnvironmentVariable("WF_SCREENSHOT_DIR");
  if (!dir.isEmpty()) QDir().mkpath(dir);
  return dir;
}

// A window size as the pictures' names and the rows give it: "1280x720".
inline QString sizeTag(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// The window sizes the pictures are taken at: the wide, the middle and the narrow band.
inline const QList<QSize> kShotSizes{QSize(1280, 720), QSize(700, 800), QSize(400, 800)};

// Rows "size", one a window size, tagged as sizeTag gives it.
inline void addSizeRows(const QList<QSize>& sizes = kShotSizes) {
  QTest::addColumn<QSize>("size");
  for (QSize size : sizes) QTest::newRow(qPrintable(sizeTag(size))) << size;
}

// The page dimmed with the dialog centred over it, as the candidate sees the dialog open.
inline QPixmap dialogOverDimmedPage(QWidget* page, QWidget* dialog) {
  QPixmap shot = page->grab();
  QPainter p(&shot);
  p.fillRect(shot.rect(), QColor(0, 0, 0, 90));
  dialog->adjustSize();
  const QPixmap d = dialog->grab();
  p.drawPixmap((shot.width() - d.width()) / 2, (shot.height() - d.height()) / 2, d);
  p.end();
  return shot;
}

// Where the picture <name> goes; empty when no folder is named.
inline QString shotPath(const QString& name) {
  const QString dir = screenshotFolder();
  return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

// Keeps the picture as <name>.png in the folder; nothing when no folder is named.
inline void keepShot(const QImage& picture, const QString& name) {
  const QString path = shotPath(name);
  if (!path.isEmpty()) QVERIFY2(picture.save(path), qPrintable(path));
}
inline void keepShot(const QPixmap& picture, const QString& name) {
  const QString path = shotPath(name);
  if (!path.isEmpty()) QVERIFY2(picture.save(path), qPrintable(path));
}
// The widget as it draws itself.
inline void keepShot(QWidget* widget, const QString& name) {
  if (!screenshotFolder().isEmpty()) keepShot(widget->grab(), name);
}

}  // namespace wf::test

// Skips a test function that only takes pictures when no folder is named. A test function
// skips, never initTestCase: Qt Test keeps that skip for the classes run after it.
#define WF_NEEDS_SCREENSHOT_FOLDER()                                                  \
  do {                                                                                \
    if (::wf::test::screenshotFolder().isEmpty()) QSKIP("WF_SCREENSHOT_DIR not set"); \
  } while (false)
