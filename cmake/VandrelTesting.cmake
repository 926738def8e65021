# vandrel_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>]
#                  [DEFINITIONS <definitions...>] [INCLUDES <folders...>]
#                  [PATHS <NAME> <path> ...] [OWN_PROGRAM])
# A Qt Test registered with CTest under <name>. GUI tests run on the offscreen platform;
# each test gets its own settings file and runs from the build's data folder.
#
# The tests of one folder compile and link as one program, <folder>_tests: each test's QTEST_MAIN registers its class under its first source file's name
# (tests/support/RegisteredTest.h), and CTest runs "<program> <name>", one process per
# test as before. Linking a hundred programs and generating their moc files cost more than
# compiling them; a program's files compile in batches like a library's. <name> is a
# target that builds the program and whatever the test needs beside it, so that
# add_dependencies(<name> ...) still names what the test reads. DEFINITIONS and INCLUDES
# apply to the test's own files (which then compile alone, outside the batches).
# PATHS names the folders and programs of the checkout or the build that the test reads at
# run time (generator expressions allowed); the test reads them with
# vandrel::test::testPath("NAME") (tests/support/TestPaths.h). They are not definitions:
# an absolute path in a definition makes the test's unit differ between two clones, so a
# clone in another folder would compile it again instead of taking it from the compiler
# cache. They are compiled into one small generated unit of the program instead.
# OWN_PROGRAM keeps a test with a main() of its own in a program of its own.
#
# Each label L also names a target vandrel_tests_L that builds the tests so labelled, so a
# build can make just the tests it runs with "ctest -L L".
#
# Under VANDREL_CI_STRICT a test that skips fails (cmake/SkipCheck, which the top folder
# adds last), whatever made it skip, so that CI never passes a test that did not run.
function(vandrel_add_test)
  cmake_parse_arguments(T "OWN_PROGRAM" "NAME" "SOURCES;LIBS;LABELS;DEFINITIONS;INCLUDES;PATHS" ${ARGN})
  list(GET T_SOURCES 0 first_source)
  cmake_path(GET first_source STEM stem)
  if(NOT T_OWN_PROGRAM AND NOT stem STREQUAL T_NAME)
    message(FATAL_ERROR "vandrel_add_test: the first source of ${T_NAME} must be ${T_NAME}.cpp, the name it registers under")
  endif()
  if(T_DEFINITIONS)
    set_property(SOURCE ${T_SOURCES} APPEND PROPERTY COMPILE_DEFINITIONS ${T_DEFINITIONS})
  endif()
  if(T_INCLUDES)
    set_property(SOURCE ${T_SOURCES} APPEND PROPERTY INCLUDE_DIRECTORIES ${T_INCLUDES})
  endif()

  if(T_OWN_PROGRAM)
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(T_PATHS)
      vandrel_add_test_paths(${T_NAME} ${T_PATHS})
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  else()
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    set(program ${folder}_tests)
    list(TRANSFORM T_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
    get_property(programs DIRECTORY PROPERTY VANDREL_TEST_PROGRAMS)
    if(NOT programs)
      # The programs are made when the folder's file has declared all its tests.
      cmake_language(DEFER CALL vandrel_make_test_programs)
    endif()
    if(NOT program IN_LIST programs)
      set_property(DIRECTORY APPEND PROPERTY VANDREL_TEST_PROGRAMS ${program})
    endif()
    set_property(DIRECTORY APPEND PROPERTY VANDREL_TEST_SOURCES_${program} ${T_SOURCES})
    set_property(DIRECTORY APPEND PROPERTY VANDREL_TEST_LIBS_${program} ${T_LIBS})
    set_property(DIRECTORY APPEND PROPERTY VANDREL_TEST_NAMES_${program} ${T_NAME})
    set_property(DIRECTORY APPEND PROPERTY VANDREL_TEST_PATHS_${program} ${T_PATHS})
    add_custom_target(${T_NAME})
    add_test(NAME ${T_NAME} COMMAND ${program} ${T_NAME})
  endif()

  set_property(GLOBAL APPEND PROPERTY VANDREL_QT_TESTS ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VANDREL_DATA_DIR=${VANDREL_DATA_DIR};VANDREL_SETTINGS_FILE=${CMAKE_BINARY_DIR}/tests/settings-${T_NAME}.reg;QT_LOGGING_RULES=qt.qpa.*=false"
    LABELS "${T_LABELS}"
    TIMEOUT 600)
  # Only the fonts of the scripts' font packages, however the test is started: a test
  # that measures text sees the same fonts on every machine.
  set_property(TEST ${T_NAME} APPEND PROPERTY ENVIRONMENT "FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/scripts/fonts.conf")
  foreach(label IN LISTS T_LABELS)
    if(NOT TARGET vandrel_tests_${label})
      add_custom_target(vandrel_tests_${label})
      # The tests run from the build's data folder: its sounds, help pages and demo
      # database are built with them.
      add_dependencies(vandrel_tests_${label} vandrel_sounds vandrel_help_pages vandrel_rtf_texts vandrel_install_scripts vandrel_demo_db)
    endif()
    add_dependencies(vandrel_tests_${label} ${T_NAME})
  endforeach()
endfunction()

# The skips a test function chooses for a sound reason whatever the machine, which
# VANDREL_CI_STRICT allows: "<test> <function>", with the reason. A skip for want of
# something the machine lacks is no such reason: it belongs to SKIP_FOR_THE_MACHINE
# (tests/support/MachineSkip.h), which CI fails.
set(VANDREL_CHOSEN_SKIPS
  # A use of freed pooled memory is seen by AddressSanitizer alone: without it the check
  # has nothing to look at (CI builds with the sanitizer, where these run).
  "test_db_units keptSegmentMemoryUsedAfterFreeIsReported"
  "test_tree_rules keptNodeOrItemUsedAfterFreeIsReported"
)

# The programs of the current folder's tests (called at the end of the folder's file).
function(vandrel_make_test_programs)
  get_property(programs DIRECTORY PROPERTY VANDREL_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    get_property(sources DIRECTORY PROPERTY VANDREL_TEST_SOURCES_${program})
    get_property(libs DIRECTORY PROPERTY VANDREL_TEST_LIBS_${program})
    get_property(names DIRECTORY PROPERTY VANDREL_TEST_NAMES_${program})
    get_property(paths DIRECTORY PROPERTY VANDREL_TEST_PATHS_${program})
    list(REMOVE_DUPLICATES sources)
    list(REMOVE_DUPLICATES libs)
    add_executable(${program} ${sources})
    target_link_libraries(${program} PRIVATE vandrel_test_main Qt6::Test ${libs})
    # A test class may hold a helper of its file's anonymous namespace: in a batch the file
    # is included, and GCC would take it for a header shared by several units.
    target_compile_options(${program} PRIVATE -Wno-subobject-linkage)
    set_target_properties(${program} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      VANDREL_UNIT_OPTIONS "-include;${CMAKE_SOURCE_DIR}/tests/support/RegisteredTest.h")
    if(paths)
      vandrel_add_test_paths(${program} ${paths})
    endif()
    foreach(name IN LISTS names)
      add_dependencies(${name} ${program})
    endforeach()
  endforeach()
endfunction()

# vandrel_add_test_paths(<program> <NAME> <path> ...): the unit that answers the program's
# vandrel::test::testPathText("NAME") (see PATHS above). A name given twice must have
# one value.
function(vandrel_add_test_paths program)
  set(rows)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name)
    if(NOT pairs)
      message(FATAL_ERROR "${program}: PATHS ${name} has no value")
    endif()
    list(POP_FRONT pairs value)
    if(DEFINED _vandrel_path_${name})
      if(NOT _vandrel_path_${name} STREQUAL value)
        message(FATAL_ERROR "${program}: PATHS ${name} is both ${_vandrel_path_${name}} and ${value}")
      endif()
      continue()
    endif()
    set(_vandrel_path_${name} "${value}")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(APPEND rows "        {\"${name}\", \"${value}\"},\n")
  endwhile()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${program}_paths.cpp)
  file(GENERATE OUTPUT ${file} CONTENT "// Generated by the build: the paths the tests of ${program} read (PATHS of vandrel_add_test).
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vandrel::test {

const char *testPathText(const char *name)
{
    static const char *const paths[][2] = {
${rows}    };
    for (const auto &path : paths) {
        if (std::strcmp(path[0], name) == 0)
            return path[1];
    }
    std::fprintf(stderr, \"no path %s: name it in the PATHS of the test (vandrel_add_test)\\n\", name);
    std::abort();
}

} // namespace vandrel::test
")
  # A library of its own: the program's units include Qt's test headers first, and this
  # one, which a clone in another folder compiles again, should cost nothing.
  add_library(${program}_paths OBJECT ${file})
  set_target_properties(${program}_paths PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${program} PRIVATE ${program}_paths)
  target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endfunction()
