# Study tools: the calculator (its arithmetic and number text apart from the view) and study
# streaks (recording a day, the app bar's counter and the streak sheet).
wf_glob(WF_STUDY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../support/calculator
  ${CMAKE_CURRENT_LIST_DIR}/../support/streak
  ${CMAKE_CURRENT_LIST_DIR}/../components/calculator
  ${CMAKE_CURRENT_LIST_DIR}/../fragments/streak)
wf_app_library(wf_study SOURCES ${WF_STUDY_SOURCES} DEPS wf_records wf_database wf_shell PkgConfig::MUPARSER)
