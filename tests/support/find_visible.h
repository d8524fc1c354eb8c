// The visible widget of a kind anywhere in the application, top-level windows included (a
// dialog, a sheet or a menu over the pages), optionally by its object name.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

namespace wf::test {

template <class T>
T* findVisible(const QString& name = QString()) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* w = qobject_cast<T*>(top); w && w->isVisible() && (name.isEmpty() || w->objectName() == name)) return w;
    for (T* w : top->findChildren<T*>(name))
      if (w->isVisible()) return w;
  }
  return nullptr;
}

}  // namespace wf::test
