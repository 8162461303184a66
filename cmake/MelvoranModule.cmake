# One call adds a module library, one call adds a test.

set(MV_WARNINGS -Wall -Wextra)

# mv_add_module(<target> [DEPS <libs...>] [RESOURCES <qrc...>])
# Sources are every .cpp/.h in the calling folder (not below it).
function(mv_add_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;RESOURCES" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${_src} ${ARG_RESOURCES})
  # One include root: every include names its module ("core/Database.h"),
  # so two modules can never collide on a header name.
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${MV_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# mv_add_engine(<target> [DEPS <libs...>])
# The engine of a domain module (its engine/ folder): tables, rules and
# services without windows. It may link core and lower engines only; a
# dependency that brings in Qt Widgets stops the configuration.
function(mv_add_engine target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  mv_add_module(${target} DEPS mv_core ${ARG_DEPS})
  set(_seen "")
  set(_queue mv_core ${ARG_DEPS})
  while(_queue)
    list(POP_FRONT _queue _lib)
    if(_lib IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_lib})
    if(_lib MATCHES "Widgets|PrintSupport|^mv_ui$|^mv_shell$")
      message(FATAL_ERROR "${target} is an engine and must not link ${_lib}")
    endif()
    if(TARGET ${_lib})
      get_target_property(_aliased ${_lib} ALIASED_TARGET)
      if(_aliased)
        set(_lib ${_aliased})
      endif()
      get_target_property(_deps ${_lib} INTERFACE_LINK_LIBRARIES)
      if(_deps)
        list(APPEND _queue ${_deps})
      endif()
    endif()
  endwhile()
endfunction()

# mv_add_test(<name> [SOURCES <files...>] [LIBS <libs...>])
# SOURCES defaults to <name>.cpp. Every test runs headless.
function(mv_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${name}.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${MV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} mv_testsupport Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MV_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}"
    TIMEOUT 600)
endfunction()

# mv_add_tests_in_folder(LIBS <libs...>): one test per tst_*.cpp of the
# calling folder, each linked to LIBS.
function(mv_add_tests_in_folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(t IN LISTS _tests)
    get_filename_component(_name ${t} NAME_WE)
    mv_add_test(${_name} SOURCES ${t} LIBS ${ARG_LIBS})
  endforeach()
endfunction()
