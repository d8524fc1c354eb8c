# HTML display: the rules (the gumbo-parsed tree, the cleaner, MathML to TeX, which asks the
# typesetter's TeX reader what it accepts) in wf_html_rules,
# then the document builder over the texmath typesetter and the rich-text views, whose links
# open through the one link opener (wf_links) and whose sideways tables scroll with the one
# bar look (wf_look).
wf_glob(WF_HTML_RULES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/html/rules)
wf_app_library(wf_html_rules RULES SOURCES ${WF_HTML_RULES_SOURCES} PRIVATE_DEPS PkgConfig::GUMBO texmath_syntax)
wf_glob(WF_HTML_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/html)
wf_app_library(wf_html SOURCES ${WF_HTML_SOURCES} DEPS wf_html_rules texmath PRIVATE_DEPS wf_links wf_look)
