#include "pages/study/shared/load_failure_view.h"

#include "components/brand_buttons.h"
#include "support/route/navigator.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wf {

LoadFailureView::LoadFailureView(const QString& title, const QString& detail, QWidget* parent) : QWidget(parent) {
  setObjectName("LoadFailure");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(12);
  column->addStretch(1);
  title_ = new QLabel(title, this);
  title_->setObjectName("LoadFailureTitle");
  QFont f = title_->font();
  f.setBold(true);
  f.setPixelSize(17);
  title_->setFont(f);
  title_->setWordWrap(true);
  title_->setAlignment(Qt::AlignCenter);
  detail_ = new QLabel(detail, this);
  detail_->setObjectName("LoadFailureDetail");
  QFont d = detail_->font();
  d.setPixelSize(14);
  detail_->setFont(d);
  detail_->setStyleSheet(QStringLiteral("color: #424242;"));
  detail_->setWordWrap(true);
  detail_->setAlignment(Qt::AlignCenter);
  auto* back = new BrandOutlinedButton("Go Back", [this] { goBack(); });
  back->setObjectName("GoBackButton");
  column->addWidget(title_);
  column->addWidget(detail_);
  column->addWidget(back, 0, Qt::AlignHCenter);
  column->addStretch(2);
}

QString LoadFailureView::title() const { return title_->text(); }
QString LoadFailureView::detail() const { return detail_->text(); }

void LoadFailureView::goBack() {
  // Close the page this view is on, not whatever happens to be on top.
  Navigator::closePageOf(this);
}

}  // namespace wf
