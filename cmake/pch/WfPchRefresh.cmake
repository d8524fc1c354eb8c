# Compiled headers that survive a system update. A package update rewrites headers that the
# compiled headers include, keeping the dates the package gave them, which are often older than
# the compiled header: ninja sees nothing newer and keeps it, and clang then refuses it ("has
# been modified since the precompiled header was built"). So every compiled header includes,
# first, a stamp of the package database, rewritten when the database's content changes, which
# rebuilds it; and clang takes an input whose date alone changed by its content.
set(WF_PACKAGE_STATE "/var/lib/dpkg/status" CACHE FILEPATH
  "The system's package database; the compiled headers are rebuilt when it changes")
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fvalidate-ast-input-files-content")
endif()

set(WF_PCH_PACKAGE_STAMP ${CMAKE_BINARY_DIR}/pch_package_state/package_state.h)
set(wf_package_state_depends ${CMAKE_CURRENT_LIST_DIR}/write_package_stamp.cmake)
if(EXISTS "${WF_PACKAGE_STATE}")
  list(APPEND wf_package_state_depends "${WF_PACKAGE_STATE}")
endif()
add_custom_command(OUTPUT ${WF_PCH_PACKAGE_STAMP}
  COMMAND ${CMAKE_COMMAND} -DSTATE=${WF_PACKAGE_STATE} -DOUT=${WF_PCH_PACKAGE_STAMP}
    -P ${CMAKE_CURRENT_LIST_DIR}/write_package_stamp.cmake
  DEPENDS ${wf_package_state_depends}
  COMMENT "Stamping the compiled headers with the system's packages"
  VERBATIM)
add_custom_target(wf_pch_package_state DEPENDS ${WF_PCH_PACKAGE_STAMP})

# wf_precompile_headers(TARGET HEADER...): the target's compiled header of HEADER..., with the
# package stamp first.
function(wf_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${WF_PCH_PACKAGE_STAMP} ${ARGN})
  add_dependencies(${target} wf_pch_package_state)
endfunction()
