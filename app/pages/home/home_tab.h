// The home page's tabs: Home, then Forum and Tutor where the edition has them, Profile last.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace wf {

class PartnerParams;

struct HomeTab {
  std::function<QWidget*()> page;  // makes the tab's content
  QString label;
  QString icon;  // a Material glyph name
  // Builds a part of that content a turn before it, which the content then takes; may be empty.
  std::function<void(QObject* context)> ahead = {};
};

namespace main_page_components {
// The run's tab list, built once on first use.
const std::vector<HomeTab>& tabPages();
// The tab list of an edition.
std::vector<HomeTab> tabPagesFor(const PartnerParams& edition);
}  // namespace main_page_components

}  // namespace wf
