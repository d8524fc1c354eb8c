/*
 * Shows a title, an explanation and a button that leaves the page, as a block in the upper part of
 * the free space. The two texts are kept only in their labels, so title() and detail() return what
 * is on screen.
 */
#include "pages/study/shared/load_failure_view.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/text_label.h"
#include "support/route/navigator.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wf {

LoadFailureView::LoadFailureView(const QString& title, const QString& detail, QWidget* parent) : QWidget(parent) {
  setObjectName("LoadFailure");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(12);
  // With 1 part of stretch above and 2 below, 300 of spare height puts 100 above the block and 200
  // below.
  column->addStretch(1);
  title_ = textLabel(
      title, {.px = 17, .weight = QFont::Bold, .wrap = true, .align = Qt::AlignCenter, .name = "LoadFailureTitle"},
      this);
  detail_ = textLabel(
      detail,
      {.px = 14, .colour = fixed::grey800(), .wrap = true, .align = Qt::AlignCenter, .name = "LoadFailureDetail"},
      this);
  // Made without a parent; adding it to the column places it under this view.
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
