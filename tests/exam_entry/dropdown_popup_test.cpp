// Every row of a drop-down's popup reads: the current row, a hovered row and a plain row each
// keep at least 4.5:1 between their text and their background, in every edition's colours.
#include "settle.h"
#include "test_registry.h"

#include "components/outlined_dropdown_button.h"
#include "components/readable_colour.h"
#include "pages/prepare_exam/select_duration.h"
#include "support/route/app_start.h"
#include "support/exam/my_duration.h"
#include "util/partners/partner_params.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace wf;

namespace {

// The strongest contrast inside a row against the row's own background (taken near its right
// end, where no text stands).
double rowContrast(const QImage& image, QRect row) {
  row = row.intersected(image.rect());
  if (row.width() < 8 || row.height() < 4) return 0;
  const QColor background = image.pixelColor(row.right() - 2, row.center().y());
  double best = 1;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.left(); x < row.left() + row.width() / 2; ++x)
      best = std::max(best, ReadableColour::contrast(image.pixelColor(x, y), background));
  return best;
}

}  // namespace

class DropdownPopupTest : public QObject {
  Q_OBJECT
 private slots:
  // The app's own palette: its highlight is what made the rows unreadable.
  void initTestCase() { AppStart::applyTheme(); }

  void popupRowsRead_data() {
    QTest::addColumn<QString>("dropdown");
    QTest::addColumn<QString>("row");
    for (const char* d : {"hours", "minutes", "session"})
      for (const char* r : {"current", "hovered", "plain"}) QTest::addRow("%s %s", d, r) << d << r;
  }
  void popupRowsRead() {
    QFETCH(QString, dropdown);
    QFETCH(QString, row);
    QWidget host;
    host.resize(700, 600);
    SelectDuration duration(
        MyDuration::mins(90), [](const MyDuration&) {}, &host);
    OutlinedDropdownButton session(
        {{QVariant(1), "2019"}, {QVariant(2), "2020"}, {QVariant(3), "2021"}}, QVariant(2), [](const QVariant&) {},
        QStringLiteral("Select Session"), &host);
    session.move(0, 200);
    host.show();
    OutlinedDropdownButton* button = dropdown == "hours"     ? duration.hours()
                                     : dropdown == "minutes" ? duration.minutes()
                                                             : &session;
    QComboBox* combo = button->comboBox();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), test::kWaitMs);
    const int current = combo->currentIndex();
    QVERIFY(current >= 0);
    // The row drawn by the popup's own delegate and style in the state asked for, over the
    // popup's background (the offscreen platform moves no real pointer to hover with).
    const int target = row == "current" ? current : (current == 0 ? 1 : current - 1);
    const QModelIndex index = view->model()->index(target, 0);
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.widget = view;
    option.font = view->font();
    option.rect = QRect(0, 0, 200, std::max(24, view->sizeHintForRow(target)));  // as wide as a popup row
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (row == "current") option.state |= QStyle::State_Selected | QStyle::State_HasFocus;
    if (row == "hovered") option.state |= QStyle::State_MouseOver;
    option.showDecorationSelected = true;
    QImage shot(option.rect.size(), QImage::Format_RGB32);
    shot.fill(view->viewport()->palette().color(view->viewport()->backgroundRole()));
    {
      QPainter painter(&shot);
      view->itemDelegate()->paint(&painter, option, index);
    }
    const double ratio = rowContrast(shot, option.rect);
    QVERIFY2(ratio >= 4.5, qPrintable(QString("%1 row of %2: %3:1").arg(row, dropdown).arg(ratio)));
    combo->hidePopup();
  }
  // Every row of a popup starts its text at the same inset, the current and a hovered one too,
  // and the popup shows the whole current value, however narrow its drop-down is.
  void popupRowsAligned_data() {
    QTest::addColumn<QString>("dropdown");
    for (const char* d : {"hours", "minutes", "session"}) QTest::newRow(d) << d;
  }
  void popupRowsAligned() {
    QFETCH(QString, dropdown);
    QWidget host;
    host.resize(700, 600);
    SelectDuration duration(
        MyDuration::mins(90), [](const MyDuration&) {}, &host);
    OutlinedDropdownButton session(
        {{QVariant(1), "2019"}, {QVariant(2), "2020"}, {QVariant(3), "2021"}}, QVariant(2), [](const QVariant&) {},
        QStringLiteral("Select Session"), &host);
    session.setGeometry(0, 200, 300, 40);
    host.show();
    OutlinedDropdownButton* button = dropdown == "hours"     ? duration.hours()
                                     : dropdown == "minutes" ? duration.minutes()
                                                             : &session;
    QComboBox* combo = button->comboBox();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), test::kWaitMs);
    QVERIFY2(
        view->window()->width() >= button->width(),
        qPrintable(QString("popup %1 wide under a %2 wide box").arg(view->window()->width()).arg(button->width())));
    // Hover a row other than the current one, as the pointer would.
    const int current = combo->currentIndex();
    const int hovered = current == 0 ? 1 : current - 1;
    view->viewport()->setAttribute(Qt::WA_Hover);
    const QPoint over = view->visualRect(view->model()->index(hovered, 0)).center();
    QTest::mouseMove(view->viewport(), over);
    QCoreApplication::processEvents();
    const QImage shot = view->viewport()->grab().toImage();
    QList<int> starts;
    QList<QColor> fills;
    for (int row : {current, hovered, hovered == 0 ? 2 : 0}) {
      const QRect r = view->visualRect(view->model()->index(row, 0)).intersected(shot.rect());
      QVERIFY2(r.height() > 8, qPrintable(QString("row %1 is not shown").arg(row)));
      const QColor fill = shot.pixelColor(r.right() - 1, r.center().y());
      fills << fill;
      int first = -1, last = -1;
      for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
          if (ReadableColour::contrast(shot.pixelColor(x, y), fill) > 3.0) {
            if (first < 0) first = x;
            last = x;
            break;
          }
      QVERIFY2(first >= 0, qPrintable(QString("row %1 shows no text").arg(row)));
      QVERIFY2(last < r.right() - 4, qPrintable(QString("row %1's text runs to the popup's edge").arg(row)));
      starts << first;
    }
    // The rows are drawn in their states: the current one marked, the one under the pointer
    // hovered, the other plain.
    const PartnerParams& edition = PartnerParams::instance();
    QCOMPARE(fills[0], edition.primary100());
    QCOMPARE(fills[1], edition.primary50());
    QCOMPARE(fills[2], QColor(Qt::white));
    QVERIFY2(
        starts[0] == starts[1] && starts[1] == starts[2],
        qPrintable(
            QString("text starts at x %1 (current), %2 (hovered), %3").arg(starts[0]).arg(starts[1]).arg(starts[2])));
    combo->hidePopup();
  }
};

WF_REGISTER_TEST(DropdownPopupTest)
#include "dropdown_popup_test.moc"
