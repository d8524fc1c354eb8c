# The calculator and study streaks: the calculator's arithmetic and number text (wf_calculator)
# and the streaks' recording and overview (wf_streak), both rules; then the calculator view
# (wf_calculator_view) and the app bar's streak counter with its sheet (wf_streak_view).
wf_glob(WF_CALCULATOR_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/calculator)
wf_app_library(wf_calculator RULES SOURCES ${WF_CALCULATOR_SOURCES})
# Its parser (muparser), loaded on the first evaluation.
wf_app_module(arithmetic_parser
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/calculator/parser_module/arithmetic_parser.cpp
  LIBS PkgConfig::MUPARSER Qt6::Core)
wf_glob(WF_STREAK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/streak)
wf_app_library(wf_streak RULES SOURCES ${WF_STREAK_SOURCES} DEPS wf_records PRIVATE_DEPS wf_database)
wf_glob(WF_CALCULATOR_VIEW_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../components/calculator)
wf_app_library(wf_calculator_view SOURCES ${WF_CALCULATOR_VIEW_SOURCES} DEPS wf_calculator PRIVATE_DEPS wf_shell)
wf_glob(WF_STREAK_VIEW_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../fragments/streak)
wf_app_library(wf_streak_view SOURCES ${WF_STREAK_VIEW_SOURCES} DEPS wf_streak wf_shell PRIVATE_DEPS wf_helpers)
