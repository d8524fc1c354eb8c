# The app shell: start-up and the root view, the route table and navigator, editions, what a
# link that did not open shows, responsive helpers, the page frame, shared controls and the app's
# dialogs (dialogs/, the areas' own in subfolders of it).
wf_glob(WF_SHELL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../support/route
  ${CMAKE_CURRENT_LIST_DIR}/../support/responsive
  ${CMAKE_CURRENT_LIST_DIR}/../util/partners
  ${CMAKE_CURRENT_LIST_DIR}/../components
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs
  ${CMAKE_CURRENT_LIST_DIR}/../layout
  ${CMAKE_CURRENT_LIST_DIR}/../layout/platform
  ${CMAKE_CURRENT_LIST_DIR}/../pages/error
  ${CMAKE_CURRENT_LIST_DIR}/../pages/sample)
wf_app_library(wf_shell SOURCES ${WF_SHELL_SOURCES} DEPS wf_links wf_look wf_records wf_network_actions PRIVATE_DEPS wf_content wf_exam wf_helpers wf_prefs Qt6::Svg)

# The Material icon font's glyph names, staged beside the font.
set(WF_MATERIAL_CODEPOINTS_SOURCE /usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss)
set(WF_MATERIAL_CODEPOINTS ${WF_ASSET_ROOT}/assets/fonts/MaterialIcons-Regular.codepoints)
add_custom_command(OUTPUT ${WF_MATERIAL_CODEPOINTS}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WF_MATERIAL_CODEPOINTS_SOURCE} ${WF_MATERIAL_CODEPOINTS}
  DEPENDS ${WF_MATERIAL_CODEPOINTS_SOURCE} VERBATIM)
add_custom_target(wf_stage_icon_names ALL DEPENDS ${WF_MATERIAL_CODEPOINTS})
wf_asset_producer(wf_stage_icon_names)
