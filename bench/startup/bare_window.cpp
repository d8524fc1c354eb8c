// The baseline of the start-up bench: a bare Qt Widgets window of the program's size, built by
// the same CMake, that reports its first frame the way the real host does and quits.
#include "first_paint_report.h"

#include <QApplication>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { first_paint_.NoticePaint(); }

 private:
  FirstPaintReport first_paint_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setWindowTitle("bare");
  window.setGeometry(10, 10, 1280, 720);
  window.show();
  return app.exec();
}
