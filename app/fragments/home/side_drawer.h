// The app's main menu: the home page's slide-out drawer below 800 and its left panel from 800.
// Its items open secondary pages, dialogs, links, the chat, sharing and the rating message.
#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace wf {

class PartnerParams;

// One menu item. An item stands for a desktop home tab only when it has an index ("Home").
struct DrawerItemSpec {
  enum class Shown { Always, Wide, Forum };
  QString title;
  QString icon;  // a Material glyph name, used below 600 or when there is no SVG
  QString svg;   // used from 600
  std::optional<int> index;
  Shown shown = Shown::Always;
  std::function<void(QWidget* context)> onTap;
};

class SideDrawer : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kRateMessage = QStringLiteral("Please head over to the App Store and give us a 5 star");
  static inline const QString kShareText = QStringLiteral(
      "Learn and get yourself prepared for UTME examination with this wonderful CBT software.\nDownload the app on "
      "playstore: ");

  // onHome runs after the "Home" item has selected the desktop home's first tab, so that a
  // mobile home can show its own first tab too.
  explicit SideDrawer(std::function<void()> onHome = {}, QWidget* parent = nullptr);

  // Every item of the edition, in order, before the width decides.
  static std::vector<DrawerItemSpec> items(const PartnerParams& edition, std::function<void()> onHome = {});
  // The titles of the items shown at a window width.
  static QStringList itemTitlesAt(double width, const PartnerParams& edition);
  // The link that sharing opens on this platform: a new e-mail with the text as its body.
  static QUrl shareLink(const QString& text);
  static void share(QWidget* context);
  static void rate(QWidget* context);

  static int widthFor(double windowWidth) { return windowWidth >= 600 ? 249 : 240; }
  // The drawer's parts as it shows them: its header (logo and name), its footer (site and
  // e-mail) and an item's tile.
  static QWidget* header(QWidget* parent);
  static QWidget* footer(QWidget* parent);
  static QWidget* itemView(const DrawerItemSpec& item, bool selected, QWidget* parent);
  QStringList shownTitles() const;
  QWidget* itemWidget(const QString& title) const;
  QString selectedTitle() const;

 signals:
  // A tap below 600: the drawer asks its host to close it before the item acts.
  void closeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void tap(const DrawerItemSpec& item);
  std::function<void()> onHome_;
  QWidget* list_ = nullptr;
  QVBoxLayout* box_;
};

}  // namespace wf
