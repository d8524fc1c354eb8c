// The page shown for a route name the table lacks or an argument that fails its route's test.
#pragma once

#include <QWidget>

namespace wf {

class ErrorPage : public QWidget {
  Q_OBJECT
 public:
  explicit ErrorPage(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* back_;
};

}  // namespace wf
