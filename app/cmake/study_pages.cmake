# Study pages: the literature catalogue and the reading order of its chapters (rules,
# wf_literature), the subject list's loader and the pages' choice heading (rules,
# wf_study_page_rules), then the reading page for study notes and literature, the subject and
# topic lists, the study materials and the literature pages.
wf_glob(WF_LITERATURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../dto/novel
  ${CMAKE_CURRENT_LIST_DIR}/../support/literature)
wf_app_library(wf_literature RULES SOURCES ${WF_LITERATURE_SOURCES} PRIVATE_DEPS wf_content)
wf_glob(WF_STUDY_PAGE_RULES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/study_pages)
wf_app_library(wf_study_page_rules RULES SOURCES ${WF_STUDY_PAGE_RULES_SOURCES} DEPS wf_records PRIVATE_DEPS wf_content wf_helpers)
wf_glob(WF_STUDY_PAGES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study/shared
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study/html_page
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study/subjects
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study/materials
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study/literature)
wf_app_library(wf_study_pages SOURCES ${WF_STUDY_PAGES_SOURCES}
  DEPS wf_literature wf_records wf_shell PRIVATE_DEPS wf_content wf_exam_entry wf_helpers wf_html wf_streak wf_study_page_rules)
