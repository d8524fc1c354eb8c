#include "pages/result_details/history_chart_module.h"

#include "library_on_first_use.h"

namespace wf {
namespace {

LibraryOnFirstUse& historyChartLibrary() {
  // Beside the library that holds this code: app.so, or a test program.
  static LibraryOnFirstUse library(reinterpret_cast<const void*>(&HistoryChartModule::maker),
                                   QString::fromLatin1(kHistoryChartModuleFile));
  return library;
}

}  // namespace

MakeHistoryChart HistoryChartModule::maker(QString* error) {
  return historyChartLibrary().resolve<MakeHistoryChart>(kMakeHistoryChartSymbol, error);
}

void HistoryChartModule::setPath(const QString& path) { historyChartLibrary().setPath(path); }

}  // namespace wf
