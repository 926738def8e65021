# vandrel_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# A Qt Test executable registered with CTest. GUI tests run on the offscreen platform;
# each test gets its own settings file and runs from the build's data folder.
# Each label L also names a target vandrel_tests_L that builds the tests so labelled, so a
# build can make just the tests it runs with "ctest -L L" (the label "sanitize" marks
# the tests the sanitizer run of CI builds and runs).
function(vandrel_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VANDREL_DATA_DIR=${VANDREL_DATA_DIR};VANDREL_SETTINGS_FILE=${CMAKE_BINARY_DIR}/tests/settings-${T_NAME}.reg;QT_LOGGING_RULES=qt.qpa.*=false"
    LABELS "${T_LABELS}"
    TIMEOUT 600)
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
