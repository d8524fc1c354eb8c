#include "fragments/forum/forum_page_fragment.h"

#include "components/brand_buttons.h"
#include "components/k.h"
#include "components/status_blocks.h"
#include "fragments/forum/forum_controls.h"
#include "fragments/forum/load_forum_threads.h"
#include "support/route/forum_state_manager.h"
#include "support/route/navigator.h"
#include "util/partners/partner_params.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <any>

namespace wf {

ThreadItem::ThreadItem(std::shared_ptr<Thread> thread, QWidget* parent) : QFrame(parent), thread_(std::move(thread)) {
  setObjectName(QStringLiteral("ThreadItem"));
  const PartnerParams& edition = PartnerParams::instance();
  setStyleSheet(QStringLiteral("#ThreadItem { background: white; border: 1px solid %1; border-radius: 8px; }"
                               "#ThreadHeading { background: %2; border-top-left-radius: 7px;"
                               " border-top-right-radius: 7px; color: #212121; }")
                    .arg(edition.primary300().name(), edition.primary100().name()));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(6);
  shadow->setOffset(0, 1);
  shadow->setColor(QColor(0, 0, 0, 40));
  setGraphicsEffect(shadow);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  heading_ = new QLabel(threadHeadingHtml(*thread_), this);
  heading_->setObjectName(QStringLiteral("ThreadHeading"));
  heading_->setTextFormat(Qt::RichText);
  heading_->setWordWrap(true);
  heading_->setContentsMargins(12, 10, 12, 10);
  QFont hf = heading_->font();
  hf.setPixelSize(15);
  heading_->setFont(hf);
  column->addWidget(heading_);

  content_ = new ClampedText(thread_->content, 2, K::forumTextColor(), this);
  content_->setObjectName(QStringLiteral("ThreadContent"));
  auto* contentBox = new QVBoxLayout;
  contentBox->setContentsMargins(12, 10, 12, 0);
  contentBox->addWidget(content_);
  column->addLayout(contentBox);

  readMore_ = new ForumTextButton(QStringLiteral("Read more >>"), this);
  readMore_->setObjectName(QStringLiteral("ReadMoreButton"));
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 0, 8, 4);
  row->addStretch(1);
  row->addWidget(readMore_);
  column->addLayout(row);
  connect(readMore_, &QAbstractButton::clicked, this, [this] {
    Navigator::pushOnRoot(QStringLiteral("/forum-show-threads"), thread_);
  });
}

QString ThreadItem::headingHtml() const { return heading_->text(); }

ForumPageFragment::ForumPageFragment(QWidget* parent)
    : QWidget(parent), manager_((LoadForumThreads::install(), LoadForumThreads::manager())) {
  setObjectName(QStringLiteral("ForumPageFragment"));
  stack_ = new QStackedLayout(this);
  loadingView_ = new Loading(QStringLiteral("Loading..."), std::nullopt, this);
  stack_->addWidget(loadingView_);

  contentView_ = new QWidget(this);
  auto* column = new QVBoxLayout(contentView_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(8, 4, 8, 4);
  auto* title = new QLabel(QStringLiteral("Forum"), contentView_);
  title->setObjectName(QStringLiteral("ForumTitle"));
  QFont tf = title->font();
  tf.setPixelSize(20);
  tf.setWeight(QFont::Bold);
  title->setFont(tf);
  title->setStyleSheet(QStringLiteral("color: #212121;"));
  header->addWidget(title);
  header->addStretch(1);
  refresh_ = new ForumIconButton(QStringLiteral("refresh"), 24, PartnerParams::instance().primary500(), contentView_);
  refresh_->setObjectName(QStringLiteral("ForumRefreshButton"));
  refresh_->hideCount();
  refresh_->setToolTip(QStringLiteral("Refresh"));
  connect(refresh_, &QAbstractButton::clicked, this, [this] { manager_.loadData(); });
  header->addWidget(refresh_);
  header->addSpacing(8);
  createPost_ = new BrandElevatedButton(QStringLiteral("Create Post"), [this] { openCreateThread(); }, contentView_);
  createPost_->setObjectName(QStringLiteral("CreatePostButton"));
  header->addWidget(createPost_);
  column->addLayout(header);

  auto* listArea = new QWidget(contentView_);
  listStack_ = new QStackedLayout(listArea);
  empty_ = new EmptyRecords(QStringLiteral("No records found"), listArea);
  listStack_->addWidget(empty_);
  auto* scroll = new QScrollArea(listArea);
  scroll->setObjectName(QStringLiteral("ForumThreadList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, #ForumListHolder { background: transparent; }"));
  listHolder_ = new QWidget;
  listHolder_->setObjectName(QStringLiteral("ForumListHolder"));
  listColumn_ = new QVBoxLayout(listHolder_);
  listColumn_->setContentsMargins(8, 4, 8, 12);
  listColumn_->setSpacing(12);
  listColumn_->addStretch(1);
  scroll->setWidget(listHolder_);
  listStack_->addWidget(scroll);
  column->addWidget(listArea, 1);
  stack_->addWidget(contentView_);

  connect(&manager_, &ForumStateManager::changed, this, &ForumPageFragment::refreshView);
  refreshView();
}

void ForumPageFragment::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (loadStarted_) return;
  loadStarted_ = true;
  // After the first frame, like every view that loads on first show.
  QTimer::singleShot(0, this, [this] { manager_.loadData(); });
}

bool ForumPageFragment::isShowingLoading() const { return stack_->currentWidget() == loadingView_; }

bool ForumPageFragment::isShowingEmpty() const {
  return stack_->currentWidget() == contentView_ && listStack_->currentWidget() == empty_;
}

QList<ThreadItem*> ForumPageFragment::threadItems() const {
  QList<ThreadItem*> out;
  for (int i = 0; i < listColumn_->count(); ++i)
    if (auto* item = qobject_cast<ThreadItem*>(listColumn_->itemAt(i)->widget())) out << item;
  return out;
}

void ForumPageFragment::refreshView() {
  if (manager_.isLoading()) {
    stack_->setCurrentWidget(loadingView_);
    return;
  }
  rebuildList();
  stack_->setCurrentWidget(contentView_);
}

void ForumPageFragment::rebuildList() {
  const auto& page = manager_.page();
  if (listBuilt_ && page.get() == shownPage_) return;
  listBuilt_ = true;
  shownPage_ = page.get();
  while (listColumn_->count() > 1) {
    QLayoutItem* item = listColumn_->takeAt(0);
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  if (!page) {
    listStack_->setCurrentWidget(empty_);
    return;
  }
  for (int i = 0; i < int(page->data.size()); ++i)
    listColumn_->insertWidget(i, new ThreadItem(manager_.threadAt(i), listHolder_));
  listStack_->setCurrentIndex(1);
}

void ForumPageFragment::openCreateThread() {
  Navigator* nav = Navigator::instance();
  if (!nav) return;
  ForumStateManager* manager = &manager_;
  nav->pushNamed(QStringLiteral("/forum-create-thread"), {}, [manager](const std::any& result) {
    if (result.type() == typeid(bool) && std::any_cast<bool>(result)) manager->loadData();
  });
}

}  // namespace wf
