# Shared build helpers. Each area of the app adds its static library with wf_app_library();
# the app shared library links every one of them.

# Layers: a rules library (records, readers, converters, state machines) links Qt Core and
# Concurrent only (and D-Bus, for the reminders; Qt Network is the module loaded on first use)
# and is compiled with a guarded include path on which every Qt Gui and Widgets header fails to
# compile; a library that draws links Qt Gui and Widgets itself. wf_check_layers() walks the link
# graph at configure time.
set(WF_RULES_GUARD_DIR ${CMAKE_SOURCE_DIR}/cmake/rules_guard)
set(WF_GUI_TARGETS Qt6::Gui Qt6::Widgets Qt::Gui Qt::Widgets)

# wf_rules_guard(TARGET): the target is a rules library (see above).
function(wf_rules_guard target)
  target_include_directories(${target} BEFORE PRIVATE ${WF_RULES_GUARD_DIR})
  set_property(GLOBAL APPEND PROPERTY WF_RULES_LIBS ${target})
endfunction()

# Precompiled headers: one of the standard, JSON and Qt Core headers for the rules libraries,
# one that adds the widget headers for the libraries that draw, and one for the test programs
# (they differ in -fPIC/-fPIE); each reused by every target of its kind.
if(WF_PCH)
  include(${CMAKE_SOURCE_DIR}/cmake/pch/WfPchRefresh.cmake)
  add_library(wf_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/pch_anchor.cpp)
  target_link_libraries(wf_pch_core PRIVATE Qt6::Core Qt6::Concurrent nlohmann_json::nlohmann_json)
  target_include_directories(wf_pch_core BEFORE PRIVATE ${WF_RULES_GUARD_DIR})
  wf_precompile_headers(wf_pch_core ${CMAKE_SOURCE_DIR}/cmake/pch/wf_pch_core.h)
  add_library(wf_pch_lib STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/pch_anchor.cpp)
  target_include_directories(wf_pch_lib PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch)
  target_link_libraries(wf_pch_lib PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Concurrent nlohmann_json::nlohmann_json)
  wf_precompile_headers(wf_pch_lib ${CMAKE_SOURCE_DIR}/cmake/pch/wf_pch.h)
  add_executable(wf_pch_test ${CMAKE_SOURCE_DIR}/cmake/pch/pch_main.cpp)
  target_include_directories(wf_pch_test PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch)
  target_link_libraries(wf_pch_test PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Concurrent nlohmann_json::nlohmann_json)
  wf_precompile_headers(wf_pch_test ${CMAKE_SOURCE_DIR}/cmake/pch/wf_pch_test.h)
endif()

# wf_use_pch(TARGET core|lib|test)
function(wf_use_pch target kind)
  if(NOT WF_PCH)
    return()
  endif()
  if(kind STREQUAL "test")
    target_precompile_headers(${target} REUSE_FROM wf_pch_test)
  elseif(kind STREQUAL "core")
    target_precompile_headers(${target} REUSE_FROM wf_pch_core)
  else()
    target_precompile_headers(${target} REUSE_FROM wf_pch_lib)
  endif()
endfunction()

# wf_app_library(NAME [RULES] SOURCES <files...> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# DEPS are what the library's public headers need (PUBLIC), PRIVATE_DEPS the rest. Without
# RULES the library draws and links Qt Gui and Widgets.
function(wf_app_library name)
  cmake_parse_arguments(ARG "RULES" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC wf_base ${ARG_DEPS})
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY WF_APP_LIBS ${name})
  if(ARG_RULES)
    wf_rules_guard(${name})
    wf_use_pch(${name} core)
  else()
    target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets)
    wf_use_pch(${name} lib)
  endif()
endfunction()

# wf_app_module(NAME SOURCES <files...> LIBS <targets...>): a library of its own beside app.so
# (data/NAME.so), loaded by the app the first time it is needed (engine/library_on_first_use.h)
# so that what it links is not loaded at start. It holds Qt code only, none of the areas'
# libraries (their singletons live in app.so); every test program gets a copy beside it.
function(wf_app_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".so" LIBRARY_OUTPUT_DIRECTORY ${WF_DATA_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE -Wl,--as-needed)
  set_property(GLOBAL APPEND PROPERTY WF_APP_MODULES ${name})
endfunction()

# wf_system_library_name(VAR FILE WINDOWS_NAME): the name under which a system library that the
# app loads on first use (instead of linking it) is asked of the system: the SONAME of FILE (the
# library CMake found), or WINDOWS_NAME when building for Windows.
function(wf_system_library_name var file windows_name)
  if(WIN32)
    set(${var} ${windows_name} PARENT_SCOPE)
    return()
  endif()
  set(readelf ${CMAKE_READELF})
  if(NOT readelf)
    set(readelf readelf)
  endif()
  execute_process(COMMAND ${readelf} -d ${file} OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "soname: \\[([^]]+)\\]")
    message(FATAL_ERROR "Cannot read the SONAME of ${file}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# wf_check_layers(): fails the configure step when a rules library reaches Qt Gui or Widgets
# through its link libraries, directly or through any library or imported target it links.
function(wf_check_layers)
  get_property(rules GLOBAL PROPERTY WF_RULES_LIBS)
  foreach(lib ${rules})
    get_target_property(queue ${lib} LINK_LIBRARIES)
    if(NOT queue)
      set(queue)
    endif()
    set(seen)
    foreach(item ${queue})
      set(parent_${item} ${lib})
    endforeach()
    while(queue)
      list(POP_FRONT queue item)
      if(item MATCHES "^::@" OR item MATCHES "^\\$<" OR item IN_LIST seen OR NOT TARGET ${item})
        continue()
      endif()
      list(APPEND seen ${item})
      if(item IN_LIST WF_GUI_TARGETS)
        set(path ${item})
        set(step ${item})
        while(DEFINED parent_${step} AND NOT step STREQUAL lib)
          set(step ${parent_${step}})
          list(PREPEND path ${step})
        endwhile()
        list(JOIN path " -> " shown)
        message(FATAL_ERROR "The rules library ${lib} links a GUI module: ${shown}. "
          "Rules link Qt Core and Concurrent only (and D-Bus, for the reminders); what draws goes in a "
          "library that draws.")
      endif()
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(next ${aliased})
      else()
        get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
      endif()
      if(next)
        set(unwrapped)
        foreach(n ${next})
          # A static library's PRIVATE links reach its users as $<LINK_ONLY:...>.
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" n "${n}")
          list(APPEND unwrapped ${n})
          if(NOT DEFINED parent_${n})
            set(parent_${n} ${item})
          endif()
        endforeach()
        list(APPEND queue ${unwrapped})
      endif()
    endwhile()
  endforeach()
endfunction()

# wf_glob(VAR dir...) : the .cpp/.h files directly in each folder (not below), in a stable order.
function(wf_glob var)
  set(out)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND out ${found})
  endforeach()
  list(SORT out)
  set(${var} ${out} PARENT_SCOPE)
endfunction()

# Targets that write into the staged asset folder register here, so the manifest is built after them.
function(wf_asset_producer target)
  set_property(GLOBAL APPEND PROPERTY WF_ASSET_PRODUCERS ${target})
endfunction()

function(wf_finish_assets)
  get_property(producers GLOBAL PROPERTY WF_ASSET_PRODUCERS)
  add_custom_target(wf_asset_manifest ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${WF_ASSET_ROOT} -P ${CMAKE_SOURCE_DIR}/cmake/WriteAssetManifest.cmake
    COMMENT "Writing the asset manifest"
    VERBATIM)
  if(producers)
    add_dependencies(wf_asset_manifest ${producers})
  endif()
endfunction()

# What CTest gives every test program; the shared test main sets the same for a program run by
# hand (tests/support/test_main.cpp). The web service is a refused port on this machine unless a
# test starts its fake one.
set(WF_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "WF_API_BASE_URL=http://127.0.0.1:9"
  "WF_ASSETS_DIR=${WF_ASSET_ROOT}"
  "WF_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}"
  "WF_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/lsan.supp"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "QTEST_DISABLE_STACK_DUMP=1")

# wf_add_test_area(NAME SOURCES <files...> LIBS <targets...>): one test executable per area.
function(wf_add_test_area name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE wf_test_support ${ARG_LIBS} Qt6::Test)
  wf_use_pch(test_${name} test)
  add_test(NAME ${name} COMMAND test_${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 180)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${WF_TEST_ENVIRONMENT}")
  add_dependencies(test_${name} wf_asset_manifest)
  wf_copy_app_modules(test_${name})
endfunction()

# wf_copy_app_modules(TARGET): the app's modules load from beside the program that holds the
# app's code, so a program that links app code gets a copy of each beside it.
function(wf_copy_app_modules target)
  get_property(modules GLOBAL PROPERTY WF_APP_MODULES)
  foreach(module ${modules})
    add_dependencies(${target} ${module})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${module}> $<TARGET_FILE_DIR:${target}>)
  endforeach()
endfunction()

# Points every AUTOMOC target at cmake/moc/lean_moc.sh (moc without the compiler's own header
# folders). Call once, after every target is declared.
function(wf_use_lean_moc)
  get_target_property(WF_REAL_MOC Qt6::moc IMPORTED_LOCATION)
  set(patterns "")
  foreach(dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    list(APPEND patterns "-I${dir}")
  endforeach()
  list(JOIN patterns "|" WF_MOC_DROPPED_PATTERNS)
  set(wrapper ${CMAKE_BINARY_DIR}/lean_moc.sh)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc/lean_moc.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
      endif()
    endforeach()
  endwhile()
endfunction()
