#include "fragments/forum/forum_page_fragment.h"

#include "components/brand_buttons.h"
#include "components/cached_drawing.h"
#include "components/fixed_colours.h"
#include "components/k.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "components/wrap_label.h"
#include "fragments/forum/forum_controls.h"
#include "fragments/forum/load_forum_threads.h"
#include "support/route/forum_state_manager.h"
#include "support/responsive/platform_list.h"
#include "support/route/navigator.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include <any>

namespace wf {

ThreadItem::ThreadItem(std::shared_ptr<Thread> thread, QWidget* parent) : QFrame(parent), thread_(std::move(thread)) {
  setObjectName(QStringLiteral("ThreadItem"));
  const PartnerParams& edition = PartnerParams::instance();
  // The box and its shadow are painted (paintEvent), a margin in from the edge for the shadow:
  // a drop-shadow effect renders its card into an image and blurs it on every frame.
  border_ = edition.primary300();

  auto* column = new QVBoxLayout(this);
  // Inside the border, a pixel off it, as the box's content has always been.
  column->setContentsMargins(kShadow + 2, kShadow + 2, kShadow + 2, kShadow + 2);
  column->setSpacing(0);
  // Keeps its height for each width: the list's layout asks every card again on each pass.
  heading_ = new WrapLabel(threadHeadingHtml(*thread_), this);
  heading_->setObjectName(QStringLiteral("ThreadHeading"));
  heading_->setTextFormat(Qt::RichText);
  heading_->setContentsMargins(12, 10, 12, 10);
  applyTextStyle(heading_, {.px = 15,
                            .colour = fixed::ink(),
                            .wrap = true,
                            .box = QStringLiteral("background: %1; border-top-left-radius: 7px;"
                                                  " border-top-right-radius: 7px;")
                                       .arg(edition.primary100().name())});
  column->addWidget(heading_);

  content_ = new ClampedText(thread_->content, 2, K::forumTextColour(), this);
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
  connect(readMore_, &QAbstractButton::clicked, this,
          [this] { Navigator::pushOnRoot(QStringLiteral("/forum-show-threads"), thread_); });
}

QString ThreadItem::headingHtml() const { return heading_->text(); }

void ThreadItem::paintEvent(QPaintEvent*) {
  // Drawn once for each size and border colour; the cards of a list share a few sizes.
  const qreal dpr = devicePixelRatioF();
  const QString key =
      QStringLiteral("wf-thread-box-%1x%2-%3-%4").arg(width()).arg(height()).arg(border_.rgba()).arg(dpr);
  const QPixmap box = cachedDrawing(key, size(), dpr, [this](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    // The shadow: a soft edge a little below the box, fading outwards.
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i >= 1; --i) {
      painter.setBrush(QColor(0, 0, 0, 14 - 3 * i));
      painter.drawRoundedRect(inner.translated(0, 1).adjusted(-i, -i, i, i), 8 + i, 8 + i);
    }
    painter.setPen(QPen(border_, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(inner.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  });
  QPainter(this).drawPixmap(0, 0, box);
}

ForumPageFragment::ForumPageFragment(QWidget* parent)
    : QWidget(parent), manager_((LoadForumThreads::install(), LoadForumThreads::manager())) {
  setObjectName(QStringLiteral("ForumPageFragment"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch(this);
  outer->addWidget(status_);

  contentView_ = new QWidget;
  auto* column = new QVBoxLayout(contentView_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(8, 4, 8, 4);
  auto* title = textLabel(
      QStringLiteral("Forum"),
      {.px = 20, .weight = QFont::Bold, .colour = fixed::ink(), .name = QStringLiteral("ForumTitle")}, contentView_);
  header->addWidget(title);
  header->addStretch(1);
  // On primary 50 in the narrow form, on the cream page in the wide one: the shade for primary 50
  // reads on both.
  refresh_ = new ForumIconButton(QStringLiteral("refresh"), 24, pairs::kPrimaryIconOnLight.textColour(), contentView_);
  refresh_->setObjectName(QStringLiteral("ForumRefreshButton"));
  refresh_->hideCount();
  refresh_->setToolTip(QStringLiteral("Refresh"));
  connect(refresh_, &QAbstractButton::clicked, this, [this] { manager_.loadData(); });
  header->addWidget(refresh_);
  header->addSpacing(8);
  createPost_ = new BrandElevatedButton(
      QStringLiteral("Create Post"), [this] { openCreateThread(); }, contentView_);
  createPost_->setObjectName(QStringLiteral("CreatePostButton"));
  header->addWidget(createPost_);
  column->addLayout(header);

  listStatus_ = new StatusSwitch(contentView_);
  listStatus_->setObjectName(QStringLiteral("ForumListStatus"));
  column->addWidget(listStatus_, 1);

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

bool ForumPageFragment::isShowingLoading() const { return status_->isLoading(); }

bool ForumPageFragment::isShowingEmpty() const {
  return status_->shown() == StatusSwitch::Shown::Content && listStatus_->shown() == StatusSwitch::Shown::Empty;
}

bool ForumPageFragment::isShowingFailure() const {
  return status_->shown() == StatusSwitch::Shown::Content && listStatus_->shown() == StatusSwitch::Shown::Failed;
}

PlatformList* ForumPageFragment::threadList() const { return qobject_cast<PlatformList*>(listStatus_->content()); }

QList<ThreadItem*> ForumPageFragment::threadItems() const {
  QList<ThreadItem*> out;
  if (PlatformList* list = threadList())
    for (int i = 0; i < list->builtCount(); ++i)
      if (auto* item = qobject_cast<ThreadItem*>(list->itemWidget(i))) out << item;
  return out;
}

void ForumPageFragment::refreshView() {
  if (manager_.isLoading()) {
    status_->showLoading();
    return;
  }
  rebuildList();
  status_->showContent(contentView_);
}

void ForumPageFragment::rebuildList() {
  const auto& page = manager_.page();
  if (!page) {
    listBuilt_ = false;
    shownPage_ = nullptr;
    // The page received last stays; without one, a failure is told apart from an empty forum.
    if (manager_.failure()) {
      ForumStateManager* manager = &manager_;
      listStatus_->showFailed(*manager_.failure(), [manager] { manager->loadData(); });
    } else {
      listStatus_->showEmpty();
    }
    return;
  }
  if (listBuilt_ && page.get() == shownPage_) return;
  listBuilt_ = true;
  shownPage_ = page.get();
  // Cards are built as they come into view, a slice at a time; each shares the page's record.
  std::shared_ptr<PaginatedData<Thread>> shown = page;
  auto* list = new PlatformList(
      [shown](int i) { return new ThreadItem(std::shared_ptr<Thread>(shown, &shown->data[std::size_t(i)])); },
      int(page->data.size()));
  list->setObjectName(QStringLiteral("ForumThreadList"));
  // The boxes where they were before they held their shadows' room.
  constexpr int s = ThreadItem::kShadow;
  list->setListMargins(QMargins(8 - s, 4 - s, 8 - s, 12 - s), 12 - 2 * s);
  listStatus_->showContent(list);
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
