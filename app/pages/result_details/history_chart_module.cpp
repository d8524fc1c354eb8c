/*
 * Looks up the chart function by its symbol in the module kept under kHistoryChartModuleFile,
 * whose path setPath() changes.
 */
#include "pages/result_details/history_chart_module.h"

#include "util/core/app_module.h"

namespace wf {

MakeHistoryChart HistoryChartModule::maker(QString* error) {
  return appModule<kHistoryChartModuleFile>().resolve<MakeHistoryChart>(kMakeHistoryChartSymbol, error);
}

void HistoryChartModule::setPath(const QString& path) { appModule<kHistoryChartModuleFile>().setPath(path); }

}  // namespace wf
