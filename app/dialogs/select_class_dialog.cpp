/*
 * Loads the classes in the background and leads from a tapped class to its subjects. load() runs
 * once, from the constructor, and ends with the StatusSwitch showing rows, its empty view or a
 * failure box; success and failure both emit loaded(). A tap runs choose(), which closes the
 * dialog and pushes the course list with a handler that later opens the topic page. The class is
 * copied into these handlers, so they need nothing from the dialog's list.
 */
#include "dialogs/select_class_dialog.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/scroll_areas.h"
#include "components/status_switch.h"
#include "components/tap_card.h"
#include "dialogs/dialog_title.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "dto/route_arguments.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace wf {

SelectClassDialog::SelectClassDialog(QWidget* parent)
    : DialogFrame({.name = "SelectClassDialog", .title = kTitle, .minimumWidth = 320}, parent) {
  QVBoxLayout* column = this->column();
  status_ = new StatusSwitch({.blockHeight = 120}, this);
  column->addWidget(status_, 1);
  // The dialog fits what it shows.
  connect(status_, &StatusSwitch::shownChanged, this, [this] { adjustSize(); });
  // load() switches to the loading view straight away, so status_ must exist and the resize
  // connection must be in place before it.
  load();
}

SelectClassDialog* SelectClassDialog::showDialog(QWidget* parent) {
  if (!parent) parent = Navigator::instance();
  // The dialog is attached to the top-level window rather than to the inner widget that was
  // passed. With no widget and no navigator it simply has no parent.
  auto* dialog = new SelectClassDialog(parent ? parent->window() : nullptr);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

void SelectClassDialog::load() {
  loading_ = true;
  status_->showLoading();
  BackgroundOp::follow(this, FileReader::forMain().listClasses(),
                       [this](std::vector<Classification> classes) {
                         loading_ = false;
                         classes_ = std::move(classes);
                         if (classes_.empty()) {
                           status_->showEmpty();
                         } else {
                           QScrollArea* scroll = scrollArea(nullptr, nullptr, {.transparent = false, .sideways = true});
                           scroll->setObjectName("ClassList");
                           auto* list = new QWidget;
                           auto* rows = new QVBoxLayout(list);
                           rows->setContentsMargins(0, 0, 0, 0);
                           rows->setSpacing(8);
                           for (const Classification& c : classes_) rows->addWidget(row(c));
                           setScrollContent(scroll, list);
                           // No taller than its rows, within the screen.
                           scroll->setMinimumHeight(qMin(list->sizeHint().height() + 4, 420));
                           status_->showContent(scroll);
                         }
                         emit loaded();
                       },
                       {"Class list could not be loaded", [this](const QString&) {
                          loading_ = false;
                          // classes_ stays empty in this case, so hasFailed() is what tells a
                          // failed load from an empty folder.
                          failed_ = true;
                          auto* box = new QWidget;
                          auto* column = new QVBoxLayout(box);
                          column->setContentsMargins(0, 0, 0, 0);
                          column->addWidget(textLabel(kFailure, {.wrap = true, .name = "ClassFailure"}));
                          auto* close = new BrandElevatedButton(QStringLiteral("Close"), [this] { reject(); });
                          close->setObjectName("CloseButton");
                          column->addWidget(close, 0, Qt::AlignRight);
                          status_->showFailedView(box);
                          emit loaded();
                        }});
}

QWidget* SelectClassDialog::row(const Classification& classification) {
  const QColor primary = PartnerParams::instance().primary500();
  QColor faint = primary;
  faint.setAlphaF(0.3);
  auto* card = new TapCard({.fill = Qt::white, .border = faint, .radius = 8},
                           [this, classification] { choose(classification); });
  card->setObjectName("ClassRow");
  // The rows share one object name; this property tells them apart.
  card->setProperty("classId", classification.id);
  auto* line = new QHBoxLayout(card);
  line->setContentsMargins(14, 12, 10, 12);
  line->addWidget(textLabel(classification.title, {.colour = fixed::ink(), .name = "ClassTitle"}), 1);
  line->addWidget(new IconView("chevron_right", 24, pairs::kPrimaryIconOnWhite.textColour()));
  return card;
}

void SelectClassDialog::choose(const Classification& classification) {
  // Closed first, so going back from the subject list returns to the hub.
  accept();
  auto detail = std::make_shared<ListCourseDetail>();
  detail->contentType = QStringLiteral("main");
  detail->title = "Practice for " + classification.title;
  // Runs when a course is picked on the next page, when the dialog may be gone, hence the capture
  // by value.
  detail->onSelect = [classification](QWidget*, const Course& course) {
    // A new argument for each pick, so a page opened earlier keeps its own course.
    auto arg = std::make_shared<SelectPracticeTopicArg>();
    arg->contentType = QStringLiteral("main");
    arg->course = course;
    arg->classification = classification;
    Navigator::pushOnRoot("/select-practice-topic-page", arg);
  };
  Navigator::pushOnRoot("/list-courses-page", detail);
}

}  // namespace wf
