# The home page with its tabs, drawer (with the rating prompt of wf_services), bars and rail, the
# Home tab's tiles, banner and feature cards, and the contact and FAQ pages. Other areas' tabs and buttons plug in through HomeHooks.
wf_glob(WF_HOME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/home
  ${CMAKE_CURRENT_LIST_DIR}/../pages/contact
  ${CMAKE_CURRENT_LIST_DIR}/../pages/faq
  ${CMAKE_CURRENT_LIST_DIR}/../fragments/home
  ${CMAKE_CURRENT_LIST_DIR}/../fragments/home/main_page)
wf_app_library(wf_home SOURCES ${WF_HOME_SOURCES}
  PRIVATE_DEPS wf_database wf_exam_entry wf_front_door wf_helpers wf_links wf_prefs wf_records wf_services wf_shell wf_streak_view)
