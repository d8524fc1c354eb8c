# Challenge and tutor events: the rules of an event row, the leader board and the subject
# choice (wf_event_rules), then the challenge list and leader board, the subject choices that
# start event and challenge exams, and the Tutor tab that opens an event by its code.
wf_glob(WF_EVENT_RULES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/events)
wf_app_library(wf_event_rules RULES SOURCES ${WF_EVENT_RULES_SOURCES} DEPS wf_exam wf_network_actions wf_records)
wf_glob(WF_EVENTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/events
  ${CMAKE_CURRENT_LIST_DIR}/../fragments/tutor)
wf_app_library(wf_events SOURCES ${WF_EVENTS_SOURCES}
  DEPS wf_event_rules wf_exam wf_network_actions wf_records wf_shell
  PRIVATE_DEPS wf_content wf_database wf_exam_entry wf_exam_prepare wf_helpers wf_prefs)
