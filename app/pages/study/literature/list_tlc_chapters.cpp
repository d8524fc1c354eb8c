/*
 * Lists the chapter files of one novel and opens the tapped one decrypted. The constructor puts a
 * StatusSwitch into the body and starts the listing at once; the switch then moves from loading to
 * either the chapter list or a failure view, and loaded() is emitted in both cases. A tapped row
 * calls openChapter, which pushes the HTML page with a loader, and that loader reads and decrypts
 * the file on a worker thread through loadChapter.
 */
#include "pages/study/literature/list_tlc_chapters.h"

#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/status_switch.h"
#include "components/tap_card.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "dto/route_arguments.h"
#include "pages/study/html_page/display_html_page.h"
#include "support/study_pages/choice_heading.h"
#include "pages/study/shared/load_failure_view.h"
#include "support/file_reader/content_error.h"
#include "support/file_reader/mcrypt.h"
#include "support/literature/chapter_order.h"
#include "support/responsive/platform_widgets.h"
#include "support/responsive/responsive_layout.h"
#include "support/route/navigator.h"
#include "util/core/asset_bundle.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace wf {
ListTlcChapters::ListTlcChapters(QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = kTitle, .backgroundColour = QColor(Qt::white)}, parent) {
  setObjectName("ListTlcChapters");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch;
  column->addWidget(status_);
  // Comes last because it uses status_ straight away.
  loadChapterList();
}

// Once loaded() has been emitted, loading_ is false and failed_ tells which way it went; after a
// failure chapters_ is still empty. The constructor is the only caller, so failed_ starts out
// false.
void ListTlcChapters::loadChapterList() {
  loading_ = true;
  status_->showLoading();
  BackgroundOp::follow(
      this, Helpers::getFilesFromAssets(),
      [this](const QStringList& names) {
        // The names must be stored before chapterView() runs, since it takes the row count from
        // chapters_ and its rows index into it.
        chapters_ = ChapterOrder::readingOrder(names);
        loading_ = false;
        // The flags and the view are settled before the signal, so a listener already finds the
        // final state.
        status_->showContent(chapterView());
        emit loaded();
      },
      {"Chapter list could not be loaded", [this](const QString&) {
         loading_ = false;
         failed_ = true;
         status_->showFailedView(new LoadFailureView(
             kListFailureTitle, "The app's files may be damaged. Go back and try again, or reinstall the app."));
         emit loaded();
       }});
}

// The narrow layout gets an empty widget in place of the heading, while the wide one shows it with
// 20 of room above and below. The list has the only stretch and takes the remaining height.
QWidget* ListTlcChapters::chapterView() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new PlatformView([] { return new QWidget; },
                                     [] {
                                       auto* room = new QWidget;
                                       auto* column = new QVBoxLayout(room);
                                       column->setContentsMargins(0, 20, 0, 20);
                                       QLabel* heading =
                                           textLabel(choiceHeadingText(QStringLiteral("The Life Changer   -"),
                                                                       QStringLiteral(" Kindly select a chapter")),
                                                     {.colour = Qt::black, .name = "ChapterHeading"}, room);
                                       // Fixes the format instead of leaving QLabel to guess from
                                       // the text whether it holds markup.
                                       heading->setTextFormat(Qt::RichText);
                                       column->addWidget(heading);
                                       return room;
                                     }));
  column->addWidget(PlatformWidgets::platformListType([this](int i) { return item(i); }, int(chapters_.size()), 3), 1);
  return box;
}

// The index must lie within chapters_; it is not checked here. The file name is copied into the
// tap handler, so a tap does not go back to the index.
QWidget* ListTlcChapters::item(int index) {
  const QString file = chapters_[index];
  const QColor primary = pairs::kPrimaryIconOnLight.textColour();
  auto* card = new TapCard({.fill = PartnerParams::instance().primary50(),
                            .radius = PlatformWidgets::platformWidgetParameters(3, 12),
                            .outerMargin = 3},
                           [this, file] { openChapter(file); });
  card->setObjectName("ChapterRow");
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(17, 18, 17, 18);
  row->setSpacing(15);
  auto* icon = new IconView("auto_stories", 24, primary, card);
  QLabel* name =
      textLabel(ChapterOrder::chapterName(file), {.px = 18, .colour = fixed::ink(), .name = "ChapterName"}, card);
  auto* arrow = new IconView("arrow_forward_ios", 18, primary, card);
  // The icons and the name let the mouse through to the card, so the whole row is one tap target.
  // The casts give the braced list a single element type.
  for (QWidget* w : {static_cast<QWidget*>(icon), static_cast<QWidget*>(name), static_cast<QWidget*>(arrow)})
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(icon);
  // The name takes the spare width, which pushes the arrow to the right edge.
  row->addWidget(name, 1);
  row->addWidget(arrow);
  return card;
}

// Runs on the thread pool, so reading and decrypting do not hold up the interface. The path is
// copied into the task because the caller's string may be gone by then.
QFuture<QString> ListTlcChapters::loadChapter(const QString& path) {
  return QtConcurrent::run([path] {
    const std::optional<QString> text = AssetBundle::readText(path);
    // The exception travels inside the future and reaches the caller as a failure; returning an
    // empty string would look like an empty chapter.
    if (!text) throw ContentError("The chapter file " + path + " could not be read");
    return MCrypt::instance().decryptData(*text);
  });
}

void ListTlcChapters::openChapter(const QString& fileName) {
  const QString name = ChapterOrder::chapterName(fileName);
  // Backslashes become forward slashes, so a name such as part\one.txt ends in part/one.txt. The
  // outer QString makes a real string that replace() can change.
  const QString path = QString(kChapterFolder + "/" + fileName).replace('\\', '/');
  auto file = std::make_shared<HtmlPageFile>();
  // The book's name is the title for every chapter; the chapter's own name goes into the subtitle.
  file->title = kTitle;
  file->type = HtmlPageType::novel;
  file->subtitle = name;
  // Only the path is captured and loadChapter is static, so the loader does not need this list
  // page to exist.
  file->loader = [path](QWidget* page, HtmlPageFile::SetLoading setLoading, HtmlPageFile::SetContent setContent) {
    const DisplayHtmlPage::ReportFailure fail = DisplayHtmlPage::failureReporter(page);
    setLoading(true);
    // The message with the path belongs to the operation, while the reader is shown the plain
    // wording passed to fail.
    BackgroundOp::follow(page, loadChapter(path),
                         [setLoading, setContent](const QString& text) {
                           setLoading(false);
                           setContent(text);
                         },
                         {"Error loading file, " + path, [fail](const QString&) {
                            fail(kChapterFailureTitle,
                                 "The chapter's file is missing or damaged. Go back and choose another chapter.");
                          }});
  };
  Navigator::pushOnRoot("/display-html-page", file);
}

}  // namespace wf
