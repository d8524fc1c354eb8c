// A root navigator of a chosen size (the width every layout reads) for the page tests, shown
// and made the window that the layouts measure while it lives.
#pragma once

#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QSize>

#include <memory>

namespace wf::test {

struct RootNavigator {
  std::unique_ptr<Navigator> nav = std::make_unique<Navigator>();
  explicit RootNavigator(QSize size = QSize(1280, 720)) {
    PartnerParams::setPartner("wrenfield");
    nav->resize(size);
    WindowMetrics::setRoot(nav.get());
    nav->show();
    QCoreApplication::processEvents();
  }
  ~RootNavigator() { WindowMetrics::setRoot(nullptr); }
  RootNavigator(const RootNavigator&) = delete;
  RootNavigator& operator=(const RootNavigator&) = delete;

  void resize(QSize size) {
    nav->resize(size);
    QCoreApplication::processEvents();
  }
  QString topName() const { return nav->currentPage() ? nav->currentPage()->objectName() : QString(); }
  // Rejects every dialog still shown.
  static void closeDialogs() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    QCoreApplication::processEvents();
  }
};

}  // namespace wf::test
