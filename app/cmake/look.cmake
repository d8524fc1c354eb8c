# The drawn look that libraries below the shell share with it: the scroll bars' one style and the
# see-through scroll area, which the shell's scroll areas and the rich-text view's sideways tables
# both take.
wf_glob(WF_LOOK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../components/look)
wf_app_library(wf_look SOURCES ${WF_LOOK_SOURCES})
