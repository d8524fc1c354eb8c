// A click at the middle of a widget, sent to the widget under that point as a real pointer's
// is, so that it passes up what the one under it ignores.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace wf::test::pointer {

inline void click(QWidget* w) {
  QVERIFY(w);
  const QPoint at(qMax(1, w->width() / 2), qMax(1, w->height() / 2));
  QWidget* under = w->childAt(at);
  QWidget* target = under ? under : w;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, at));
  QCoreApplication::processEvents();
}

}  // namespace wf::test::pointer
