# One call adds a module library, one call adds a test.

set(MV_WARNINGS -Wall -Wextra)

# mv_add_module(<target> [DEPS <libs...>] [RESOURCES <qrc...>])
# Sources are every .cpp/.h in the calling folder (not below it).
function(mv_add_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;RESOURCES" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${_src} ${ARG_RESOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                                              ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${MV_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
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
