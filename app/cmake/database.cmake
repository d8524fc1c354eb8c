# The local database: the typed layer over SQLite, the connection with its migration, the
# data-access classes, the cache of computed values and the saving of an exam's answers (rules).
wf_glob(WF_DATABASE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../database
  ${CMAKE_CURRENT_LIST_DIR}/../database/sql
  ${CMAKE_CURRENT_LIST_DIR}/../database/cache)
# actions/ is shared with other areas: only this area's actions.
list(APPEND WF_DATABASE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../actions/save_question_attempts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../actions/save_question_attempts.h)
wf_app_library(wf_database RULES SOURCES ${WF_DATABASE_SOURCES} DEPS wf_records wf_exam PRIVATE_DEPS PkgConfig::SQLITE3)
# Each data-access file names its table `T` and keeps its own row helpers: compiled one by one.
set_target_properties(wf_database PROPERTIES UNITY_BUILD OFF)
