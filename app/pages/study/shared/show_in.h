// Puts a page's content into its column on a page that may already be on screen: shown at
// once, not on a later turn of the event loop.
#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace wf {

inline void showIn(QVBoxLayout* column, QWidget* content) {
  column->addWidget(content, 1);
  content->show();
}

}  // namespace wf
