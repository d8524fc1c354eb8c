# The local database: the typed layer over SQLite, the connection with its migration, the
# data-access classes, the cache of computed values and the saving of an exam's answers (rules).
wf_glob(WF_DATABASE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../database
  ${CMAKE_CURRENT_LIST_DIR}/../database/sql
  ${CMAKE_CURRENT_LIST_DIR}/../database/cache
  ${CMAKE_CURRENT_LIST_DIR}/../actions/database)
wf_app_library(wf_database RULES SOURCES ${WF_DATABASE_SOURCES} DEPS wf_records wf_exam PRIVATE_DEPS wf_helpers)
# SQLite is loaded when the first database opens, not linked: its headers only, and the name
# the loader asks the system for.
list(GET SQLITE3_LINK_LIBRARIES 0 WF_SQLITE_FILE)
wf_system_library_name(WF_SQLITE_LIBRARY ${WF_SQLITE_FILE} sqlite3.dll)
target_include_directories(wf_database PRIVATE $<TARGET_PROPERTY:PkgConfig::SQLITE3,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(wf_database PRIVATE WF_SQLITE_LIBRARY="${WF_SQLITE_LIBRARY}")
