# Study pages: the reading page for study notes and literature, the subject and topic lists,
# the study materials and the literature catalogue with its chapters.
wf_glob(WF_STUDY_PAGES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study/shared
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study/html_page
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study/subjects
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study/materials
  ${CMAKE_CURRENT_LIST_DIR}/../pages/study/literature)
wf_app_library(wf_study_pages SOURCES ${WF_STUDY_PAGES_SOURCES}
  DEPS wf_records wf_shell PRIVATE_DEPS wf_content wf_exam_entry wf_html wf_streak)
