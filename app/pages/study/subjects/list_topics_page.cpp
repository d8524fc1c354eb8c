/*
 * Loads the topics of one course and shows each as a tappable row. Loading starts in the
 * constructor; one of two callbacks later clears loading_, puts the list or the failure view into
 * the switch and emits loaded. Rows refer to topics by position, so the order of topics_ must not
 * change while the list stands.
 */
#include "pages/study/subjects/list_topics_page.h"

#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/status_switch.h"
#include "components/tap_card.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "pages/study/shared/load_failure_view.h"
#include "pages/study/subjects/subject_tiles.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/responsive/platform_widgets.h"
#include "util/helpers/background_op.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wf {

ListTopicsPage::ListTopicsPage(std::shared_ptr<ListTopicDetail> detail, QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = detail->title, .backgroundColour = QColor(Qt::white)}, parent),
      detail_(std::move(detail)) {
  setObjectName("ListTopicsPage");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch;
  column->addWidget(status_);
  // Comes last because loadDataList uses status_ at once.
  loadDataList();
}

void ListTopicsPage::loadDataList() {
  loading_ = true;
  status_->showLoading();
  // A missing topics file reads as no topics; only a damaged one fails.
  BackgroundOp::follow(
      this, FileReader::forMain().getTopics(detail_->course.id),
      [this](std::vector<Topic> topics) {
        topics_ = std::move(topics);
        loading_ = false;
        // An empty result takes this path too, with a count of 0.
        status_->showContent(PlatformWidgets::platformListType([this](int i) { return item(i); }, int(topics_.size())));
        emit loaded();
      },
      {"Topics could not be loaded", [this](const QString&) {
         loading_ = false;
         // topics_ stays empty here, so hasFailed is what tells a failure from a subject without
         // topics.
         failed_ = true;
         status_->showFailedView(new LoadFailureView(
             kFailureTitle,
             "The topics of " + detail_->course.course_code + " may be damaged. Go back and try another subject."));
         emit loaded();
       }});
}

QWidget* ListTopicsPage::item(int index) {
  const Topic& topic = topics_[std::size_t(index)];
  const QColor primary = pairs::kPrimaryIconOnLight.textColour();
  // The tap action keeps only the index; select looks the topic up again.
  auto* card = new TapCard({.fill = PartnerParams::instance().primary50(), .radius = 3, .outerMargin = 3},
                           [this, index] { select(index); });
  card->setObjectName("TopicRow");
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(15, 15, 15, 15);
  row->setSpacing(10);
  auto* icon = new IconView(SubjectTiles::topicRowIcon(detail_->course), 24, primary, card);
  icon->setObjectName("TopicIcon");
  QLabel* title = textLabel(topic.title, {.px = 15, .colour = fixed::ink(), .wrap = true, .name = "TopicTitle"}, card);
  auto* chevron = new IconView("chevron_right", 24, primary, card);
  // The casts give the braced list one common type. All three children let the mouse through, so a
  // press on the icon, title or chevron reaches the card.
  for (QWidget* w : {static_cast<QWidget*>(icon), static_cast<QWidget*>(title), static_cast<QWidget*>(chevron)})
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(icon);
  // The title takes the spare width, which keeps the chevron at the right edge.
  row->addWidget(title, 1);
  row->addWidget(chevron);
  return card;
}

// An index outside the list is ignored: with 3 topics, 0 to 2 go on, while -1 and 3 return.
// Without an action nothing happens either.
void ListTopicsPage::select(int index) {
  if (index < 0 || index >= int(topics_.size()) || !detail_->onSelect) return;
  detail_->onSelect(this, topics_[std::size_t(index)], index);
}

}  // namespace wf
