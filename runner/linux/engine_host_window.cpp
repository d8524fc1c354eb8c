/*
 * Joins a Qt window to the engine controller whose view it holds. CreateNativeWindow builds the
 * Frame without showing it, and HandleCreated starts the engine inside it. The first frame or the
 * fallback timer, whichever comes first, then shows it. Teardown ends the controller before the
 * widget is deleted.
 */
#include "engine_host_window.h"

#include "dpi_scale.h"
#include "first_paint_report.h"
#include "register_plugins.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <iostream>

// Closing it ends the engine, but the widget itself lives on in window_ until DestroyNativeWindow.
class EngineHostWindow::Frame : public QWidget {
 public:
  explicit Frame(EngineHostWindow* owner) : owner_(owner) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    owner_->HandleDestroyed();
    if (owner_->quit_when_closed_) QCoreApplication::exit(0);
  }

 private:
  EngineHostWindow* owner_;
  FirstPaintReport first_paint_;
};

EngineHostWindow::EngineHostWindow(EngineProject project) : project_(std::move(project)) {}

EngineHostWindow::~EngineHostWindow() { DestroyNativeWindow(); }

bool EngineHostWindow::CreateNativeWindow(const QString& title, QPoint origin, QSize size) {
  DestroyNativeWindow();
  const unsigned dpi = EngineGetDpiForMonitor(nullptr);  // also brings up the UI application
  window_ = std::make_unique<Frame>(this);
  window_->setWindowTitle(title);
  // At 96 DPI the numbers stay as given; at 144 a size of 1280x720 becomes 1920x1080.
  window_->setGeometry(ScaleForDpi(origin.x(), dpi), ScaleForDpi(origin.y(), dpi), ScaleForDpi(size.width(), dpi),
                       ScaleForDpi(size.height(), dpi));
  return HandleCreated();
}

bool EngineHostWindow::HandleCreated() {
  if (controller_) EngineViewControllerDestroy(controller_);
  const QSize client = window_->size();
  // The pointer list is a member, so it outlives this call.
  const EngineProjectDesc desc = project_.Describe(argument_storage_);
  controller_ = EngineViewControllerCreate(client.width(), client.height(), &desc);
  if (!controller_) return false;
  EngineRef engine = EngineViewControllerGetEngine(controller_);
  EngineViewRef view = EngineViewControllerGetView(controller_);
  // Here controller_ stays set; DestroyNativeWindow releases it later.
  if (!engine || !view) return false;
  RegisterPlatformPlugins(engine);
  window_->layout()->addWidget(static_cast<QWidget*>(EngineViewGetNativeWindow(view)));
  EngineSetNextFrameCallback(
      engine, [](void* self) { static_cast<EngineHostWindow*>(self)->ShowNativeWindow(); }, this);
  EngineViewControllerForceRedraw(controller_);

  // The window owns the timer and deletes it; fallback_ only borrows it.
  fallback_ = new QTimer(window_.get());
  fallback_->setSingleShot(true);
  QObject::connect(fallback_, &QTimer::timeout, [this] {
    if (window_ && !window_->isVisible()) {
      std::cout << "No frame from the engine; showing the window" << std::endl;
      ShowNativeWindow();
    }
  });
  fallback_->start(kFirstFrameFallbackMs);
  return true;
}

bool EngineHostWindow::ShowNativeWindow() {
  if (!window_) return false;
  const bool was = window_->isVisible();
  if (fallback_) fallback_->stop();
  window_->showNormal();
  return was;
}

void EngineHostWindow::SetQuitWhenClosed(bool quit) { quit_when_closed_ = quit; }

QWidget* EngineHostWindow::window() const { return window_.get(); }

void EngineHostWindow::HandleDestroyed() {
  if (controller_) {
    EngineViewControllerRef c = controller_;
    // Cleared before the destroy call, so code that comes back into this object meanwhile finds no
    // controller to destroy twice.
    controller_ = nullptr;
    EngineViewControllerDestroy(c);
  }
}

void EngineHostWindow::DestroyNativeWindow() {
  HandleDestroyed();
  // Deleting the window deletes the timer, so the pointer is dropped first.
  fallback_ = nullptr;
  window_.reset();
}
