// The baseline of the start-up bench: a bare Qt Widgets window of the program's size, built by
// the same CMake, that reports its first frame the way the real host does and quits. Built with
// WF_BARE_WITH_TEXT it shows one line of text too: the reference for what any window with text
// pays at start (the system's font set-up and one font), which the bare window never does.
#include "first_paint_report.h"

#include <QApplication>
#include <QWidget>
#ifdef WF_BARE_WITH_TEXT
#include <QLabel>
#include <QVBoxLayout>
#endif

namespace {

class BareWindow : public QWidget {
  FirstPaintReport first_paint_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setWindowTitle("bare");
  window.setGeometry(10, 10, 1280, 720);
#ifdef WF_BARE_WITH_TEXT
  auto* column = new QVBoxLayout(&window);
  column->addWidget(new QLabel(QStringLiteral("The Best UTME CBT Practice Software")), 0, Qt::AlignCenter);
#endif
  window.show();
  return app.exec();
}
