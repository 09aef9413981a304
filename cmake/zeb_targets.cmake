# One library per folder. Sources are found by name so that a folder never
# needs its list edited: foo.cpp is library code, foo_test.cpp a unit test,
# foo_main.cpp a program's entry point, foo_fuzz.cpp a libFuzzer target.

set(ZEB_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(ZEB_WERROR)
  list(APPEND ZEB_WARNINGS -Werror)
endif()
# GCC 12 reports overlapping copies inside libstdc++'s std::string append and
# operator+ once they are inlined at -O2 and above (GCC bugs 105329, 105651).
# The copies never overlap; every one of its -Wrestrict reports on this code
# is of that kind, so the check is off for that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ZEB_WARNINGS -Wno-restrict)
endif()

# zeb_library(name DEPS lib...)
function(zeb_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_(test|main|fuzz)\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${ZEB_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()  # headers only, so far
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests AND ZEB_TESTS)
    add_executable(${name}_tests ${tests})
    target_compile_options(${name}_tests PRIVATE ${ZEB_WARNINGS})
    target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}_tests WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         DISCOVERY_TIMEOUT 60)
  endif()

  if(ZEB_FUZZ)
    file(GLOB fuzz_targets CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
    foreach(source IN LISTS fuzz_targets)
      get_filename_component(target ${source} NAME_WE)
      add_executable(${target} ${source})
      target_compile_options(${target} PRIVATE ${ZEB_WARNINGS})
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(${target} PRIVATE ${name})
      set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    endforeach()
  endif()
endfunction()

# The private PostgreSQL cluster of a build's test run (tests/postgres/cluster.sh),
# started and stopped by the CTest fixtures of platform/recordmgr.
string(MD5 ZEB_BUILD_HASH ${CMAKE_BINARY_DIR})
string(SUBSTRING ${ZEB_BUILD_HASH} 0 10 ZEB_BUILD_HASH)
set(ZEB_PG_TEST_CLUSTER /tmp/zebpg-${ZEB_BUILD_HASH})

# zeb_server_tests(target FILTER gtest-filter): the tests of a folder's test
# binary that FILTER chooses run again on the database server, named
# "postgres.<test>", one database per test process (the binary includes
# registers platform/recordmgr/server_test_support.h's ProcessDatabase).
function(zeb_server_tests target)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  gtest_discover_tests(${target} TEST_PREFIX postgres. TEST_FILTER ${ARG_FILTER}
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES FIXTURES_REQUIRED postgres
                                  ENVIRONMENT ZEB_TEST_POSTGRES=${ZEB_PG_TEST_CLUSTER}
                       DISCOVERY_TIMEOUT 60)
endfunction()

# zeb_program(name main.cpp DEPS lib...): a program, put in bin/ of the build
# and installed into bin/ of the package, unless the folder sets
# ZEB_INSTALL_PROGRAMS to OFF. Every program answers --help and --version.
function(zeb_program name main)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${main})
  target_compile_options(${name} PRIVATE ${ZEB_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} platform_cli)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(NOT DEFINED ZEB_INSTALL_PROGRAMS OR ZEB_INSTALL_PROGRAMS)
    install(TARGETS ${name} RUNTIME DESTINATION bin)
    set_property(GLOBAL APPEND PROPERTY ZEB_INSTALLED_PROGRAMS ${name})
  endif()
endfunction()

# Folders that hold several programs (tools/, bench/) give each its own
# NAME.cmake fragment beside its sources; the folder's list includes them all.
macro(zeb_include_fragments)
  file(GLOB fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  foreach(fragment IN LISTS fragments)
    include(${fragment})
  endforeach()
endmacro()
