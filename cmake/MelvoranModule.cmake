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

# The program's modules are MV_MODULES (src/CMakeLists.txt), in link order.
# A module folder's library is mv_<last part of the folder>.
function(mv_module_target folder out)
  get_filename_component(_name ${folder} NAME)
  set(${out} mv_${_name} PARENT_SCOPE)
endfunction()

# mv_module_targets(<out> [BEFORE <folder>]): the modules' libraries in link
# order; with BEFORE only those below that module.
function(mv_module_targets out)
  cmake_parse_arguments(ARG "" "BEFORE" "" ${ARGN})
  set(_libs "")
  foreach(m IN LISTS MV_MODULES)
    if(ARG_BEFORE AND m STREQUAL ARG_BEFORE)
      break()
    endif()
    mv_module_target(${m} _lib)
    if(NOT TARGET ${_lib})
      message(FATAL_ERROR "module ${m} made no library ${_lib}")
    endif()
    list(APPEND _libs ${_lib})
  endforeach()
  set(${out} ${_libs} PARENT_SCOPE)
endfunction()

# mv_add_folders(<folders...>): add_subdirectory of each folder of the
# calling one, in order. A folder without its CMakeLists.txt stops the
# configuration, and so does a CMakeLists.txt below the calling folder that
# none of them holds: nothing is left out unseen.
function(mv_add_folders)
  file(GLOB_RECURSE _found RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_file IN LISTS _found)
    get_filename_component(_dir ${_file} DIRECTORY)
    set(_held OFF)
    foreach(d IN LISTS ARGN)
      string(FIND "${_dir}/" "${d}/" _at)
      if(_at EQUAL 0)
        set(_held ON)
        break()
      endif()
    endforeach()
    if(NOT _held)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${_dir} is in no listed folder; "
                          "a module is added to MV_MODULES in src/CMakeLists.txt")
    endif()
  endforeach()
  foreach(d IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt is missing")
    endif()
    add_subdirectory(${d})
  endforeach()
endfunction()

# mv_add_install_table(<target> <function> HEADER <header> FROM <folder>):
# defines `void <function>()`, declared in <header>, in a source of <target> made
# when the build is configured. It calls Install<Name>Module(), declared in
# <folder>/<Name>Module.h, of every module from FROM on, in link order.
function(mv_add_install_table target function)
  cmake_parse_arguments(ARG "" "FROM;HEADER" "" ${ARGN})
  set(_includes "#include \"${ARG_HEADER}\"\n\n")
  set(_calls "")
  set(_on OFF)
  foreach(m IN LISTS MV_MODULES)
    if(m STREQUAL ARG_FROM)
      set(_on ON)
    endif()
    if(NOT _on)
      continue()
    endif()
    get_filename_component(_name ${m} NAME)
    string(SUBSTRING ${_name} 0 1 _first)
    string(SUBSTRING ${_name} 1 -1 _rest)
    string(TOUPPER ${_first} _first)
    set(_module ${_first}${_rest}Module)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${m}/${_module}.h)
      message(FATAL_ERROR "module ${m} has no ${m}/${_module}.h declaring Install${_module}()")
    endif()
    string(APPEND _includes "#include \"${m}/${_module}.h\"\n")
    string(APPEND _calls "    Install${_module}();\n")
  endforeach()
  if(NOT _on)
    message(FATAL_ERROR "mv_add_install_table: ${ARG_FROM} is not in MV_MODULES")
  endif()
  # Written only when it changes, so a configure alone rebuilds nothing.
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp
       CONTENT "// Made from MV_MODULES when the build is configured.\n@_includes@\nvoid @function@()\n{\n@_calls@}\n"
       @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
endfunction()
