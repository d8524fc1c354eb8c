/*
 * Puts the forum fragment as the body of a titled frame, in a layout without margins so that the
 * frame reaches the edges of the page.
 */
#include "pages/forum/list_threads_page.h"

#include "fragments/forum/forum_page_fragment.h"
#include "layout/platform_layout.h"

#include <QVBoxLayout>

namespace wf {

ListThreadsPage::ListThreadsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ListThreadsPage"));
  fragment_ = new ForumPageFragment;
  auto* frame =
      new PlatformLayout(PlatformLayout::Options{.body = fragment_, .title = QStringLiteral("Discussion Forum")}, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
}

}  // namespace wf
