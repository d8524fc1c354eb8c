# HTML display: the cleaner over a gumbo-parsed tree, MathML to TeX, and the rich-text views.
if(NOT TARGET texmath)
  message(STATUS "wf_html needs the texmath typesetter; skipped")
  return()
endif()
wf_glob(WF_HTML_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/html)
wf_app_library(wf_html SOURCES ${WF_HTML_SOURCES} DEPS texmath PkgConfig::GUMBO Qt6::Widgets)
