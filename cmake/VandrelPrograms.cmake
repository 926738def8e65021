# vandrel_add_program(LIBRARY <library> EXECUTABLE <program> [LIBS <targets...>])
# One program of the suite, made of two targets:
# - <library>: a static library of every .cpp/.h/.ui/.qrc of the calling folder except
#   main.cpp (globbed, so new windows need no CMake edit); tests link it to drive the
#   windows without starting the program;
# - <program>: the executable from main.cpp, written to ${CMAKE_BINARY_DIR}/bin.
# The library links the layers every program may use; layers that are not part of the
# build yet are skipped, so a program builds with whatever layers exist.
function(vandrel_add_program)
  cmake_parse_arguments(P "" "LIBRARY;EXECUTABLE" "LIBS" ${ARGN})
  if(NOT P_LIBRARY OR NOT P_EXECUTABLE)
    message(FATAL_ERROR "vandrel_add_program needs LIBRARY and EXECUTABLE")
  endif()

  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)

  add_library(${P_LIBRARY} STATIC ${sources})
  target_include_directories(${P_LIBRARY} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  # Every program starts through the shell (shared/shell).
  target_link_libraries(${P_LIBRARY} PUBLIC vandrel_core vandrel_db Qt6::Widgets vandrel_shared_shell ${P_LIBS})
  foreach(optional IN ITEMS vandrel_dbwidgets vandrel_editor vandrel_pictures vandrel_platform_settings
                            vandrel_platform_sound vandrel_shared_settings vandrel_shared_options)
    if(TARGET ${optional})
      target_link_libraries(${P_LIBRARY} PUBLIC ${optional})
    endif()
  endforeach()

  add_executable(${P_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  # The whole library goes into the program: resources compiled from a .qrc and other
  # self-registering objects are kept although main.cpp names none of them.
  target_link_libraries(${P_EXECUTABLE} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${P_LIBRARY}>")
  set_target_properties(${P_EXECUTABLE} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
