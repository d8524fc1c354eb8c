// The baseline of the start-up bench: a bare Qt Widgets window of the program's size, built by
// the same CMake, that prints "first-paint" after its first frame is flushed and quits.
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
 protected:
  bool event(QEvent* e) override {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::UpdateRequest && !reported_) {
      reported_ = true;
      std::printf("first-paint\n");
      std::fflush(stdout);
      QCoreApplication::exit(0);
    }
    return handled;
  }

 private:
  bool reported_ = false;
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
