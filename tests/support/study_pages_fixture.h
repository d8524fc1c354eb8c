// Shared set-up of the study page tests and the practice tests that open study pages: the root
// navigator, the transient messages caught, stand-ins for the pages outside this area, and
// helpers to click what a candidate clicks.
#pragma once

#include "exam_route_recorder.h"
#include "messages.h"
#include "open_prefs.h"
#include "pool_hold.h"
#include "root_navigator.h"
#include "sample_subject.h"
#include "settle.h"

#include "components/tap_card.h"
#include "dto/route_arguments.h"
#include "pages/study/study_pages_routes.h"
#include "pages/study/shared/load_failure_view.h"
#include "support/responsive/platform_list.h"
#include "support/html/html_display.h"
#include "support/html/html_text_view.h"
#include "support/html/inline_piece.h"
#include "util/helpers/helpers.h"

#include <QTextBlock>
#include <QTextDocument>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace wf::test {

using RouteRecorder = ExamRouteRecorder;
using Root = RootNavigator;

// The sample bank's Mathematics subject.
constexpr int kMathematics = 2;

// This area's pages plugged in, and a stand-in for the topic-practice page of another area.
struct StudyRoutes {
  std::shared_ptr<SelectPracticeTopicArg> practice;
  StudyRoutes() {
    RouteGenerator::clearPagesForTests();
    registerStudyPagesRoutes();
    RouteGenerator::setPage<std::shared_ptr<SelectPracticeTopicArg>>(
        "/prepare-topic-practice-page", [this](const std::shared_ptr<SelectPracticeTopicArg>& arg) {
          practice = arg;
          return RouteRecorder::stub("FakePrepareTopicPractice");
        });
  }
  ~StudyRoutes() { RouteGenerator::clearPagesForTests(); }
};

template <class T>
T* top(Root& root) {
  return qobject_cast<T*>(root.nav->currentPage());
}

// The visible widgets of a type and object name under a widget.
template <class T>
QList<T*> visibleChildren(QWidget* in, const QString& name = QString()) {
  QList<T*> out;
  for (T* w : in->findChildren<T*>(name))
    if (w->isVisibleTo(in)) out << w;
  return out;
}

inline void buildAllItems(QWidget* in) {
  for (LazyItemView* view : in->findChildren<LazyItemView*>()) view->buildAll();
  QCoreApplication::processEvents();
}

inline void click(QWidget* w) {
  QVERIFY2(w, "nothing to click");
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Clicks the back arrow of the app bar that shows now.
inline void clickBack(QWidget* page) {
  const auto backs = visibleChildren<QToolButton>(page, "BackButton");
  QVERIFY2(!backs.isEmpty(), "no back button shown");
  click(backs.first());
}

inline LoadFailureView* failureView(QWidget* page) {
  const auto views = visibleChildren<LoadFailureView>(page);
  return views.isEmpty() ? nullptr : views.first();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

// The manifest of a fixture's packed folder: every file under assets/, as the build writes it.
inline void writeManifest(const QString& assetRoot, QStringList files) {
  files.sort();
  QByteArray json = "[";
  for (int i = 0; i < files.size(); ++i) json += (i ? ",\"" : "\"") + files[i].toUtf8() + "\"";
  json += "]";
  writeFile(assetRoot + "/AssetManifest.json", json);
}

// Counts the inline pieces of a kind in the shown text.
template <class Piece>
inline int piecesIn(html::HtmlDisplay* display) {
  int n = 0;
  for (html::HtmlTextView* view : display->textViews()) {
    QTextDocument* doc = view->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const html::InlinePiece* piece = html::InlinePieceHandler::of(doc)->piece(it.fragment().charFormat());
        if (dynamic_cast<const Piece*>(piece)) ++n;
      }
  }
  return n;
}

}  // namespace wf::test
