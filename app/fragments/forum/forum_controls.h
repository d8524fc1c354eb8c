// Small pieces shared by the forum's views: the "title by author" heading and the compact
// icon-and-count button of the thread and its comments.
#pragma once

#include "components/clamped_text.h"

#include "models/thread.h"

#include <QAbstractButton>
#include <QColor>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace wf {

class IconView;
class LoadingIcon;

// The bold title, then " by " and the author's username in the edition's primary 500 colour
// when the thread has an author; as rich text, every service text escaped.
QString threadHeadingHtml(const Thread& thread);

// A flat button: a Material glyph (or a small spinner while busy) and a count. While busy it
// stays enabled and keeps the focus: its owner ignores a second press until the first is over.
class ForumIconButton : public QAbstractButton {
  Q_OBJECT
 public:
  ForumIconButton(const QString& glyph, int iconSize, const QColor& colour, QWidget* parent = nullptr);

  void setCount(int count);
  int count() const { return count_; }
  // A glyph alone (the refresh button).
  void hideCount();
  void setBusy(bool busy);
  bool isBusy() const { return busy_; }
  QString glyphName() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_ = 0;
  bool busy_ = false;
  IconView* icon_;
  LoadingIcon* spinner_;
  QLabel* label_;
};

}  // namespace wf

namespace wf {

// A flat text button in the edition's primary 500 colour ("Read more >>").
class ForumTextButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit ForumTextButton(const QString& text, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace wf
