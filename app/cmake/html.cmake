# HTML display: the rules (the gumbo-parsed tree, the cleaner, MathML to TeX) in wf_html_rules,
# then the document builder over the texmath typesetter and the rich-text views.
set(WF_HTML_DIR ${CMAKE_CURRENT_LIST_DIR}/../support/html)
set(WF_HTML_RULES_SOURCES
  ${WF_HTML_DIR}/html_node.cpp ${WF_HTML_DIR}/html_node.h
  ${WF_HTML_DIR}/html_cleaner.cpp ${WF_HTML_DIR}/html_cleaner.h
  ${WF_HTML_DIR}/mathml_to_tex.cpp ${WF_HTML_DIR}/mathml_to_tex.h)
wf_app_library(wf_html_rules RULES SOURCES ${WF_HTML_RULES_SOURCES} PRIVATE_DEPS PkgConfig::GUMBO)
wf_glob(WF_HTML_SOURCES ${WF_HTML_DIR})
list(REMOVE_ITEM WF_HTML_SOURCES ${WF_HTML_RULES_SOURCES})
wf_app_library(wf_html SOURCES ${WF_HTML_SOURCES} DEPS wf_html_rules texmath)
