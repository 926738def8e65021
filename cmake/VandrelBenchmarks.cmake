# vandrel_add_benchmark(NAME <bench_name> SOURCES <files...> [LIBS <targets...>] [DEPENDS <targets...>])
# A benchmark executable: NAME must start with "bench_"; SOURCES and LIBS as for any
# executable; DEPENDS names targets that must be built first (the demo database, a big
# owner file). Benchmarks are left out of the normal build (EXCLUDE_FROM_ALL) and are
# built by the target vandrel_benchmarks into ${CMAKE_BINARY_DIR}/bench; bench/run
# builds that target in a Release tree and runs every benchmark listed in
# ${CMAKE_BINARY_DIR}/bench/benchmarks.txt. Each benchmark prints one line per measure:
#   <name> ratio=<measured> target=<target>
add_custom_target(vandrel_benchmarks)
set_property(GLOBAL PROPERTY VANDREL_BENCHMARKS "")

function(vandrel_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT B_NAME MATCHES "^bench_")
    message(FATAL_ERROR "vandrel_add_benchmark: the name \"${B_NAME}\" must start with bench_")
  endif()
  if(NOT B_SOURCES)
    message(FATAL_ERROR "vandrel_add_benchmark: ${B_NAME} has no SOURCES")
  endif()
  add_executable(${B_NAME} EXCLUDE_FROM_ALL ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS})
  # What every benchmark may share (bench/ThreadClock.h).
  target_include_directories(${B_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  if(B_DEPENDS)
    add_dependencies(${B_NAME} ${B_DEPENDS})
  endif()
  add_dependencies(vandrel_benchmarks ${B_NAME})
  set_property(GLOBAL APPEND PROPERTY VANDREL_BENCHMARKS ${B_NAME})
endfunction()

# The list of benchmarks is written once every folder has registered its own, so that
# bench/run runs exactly the benchmarks of this tree (not stale files of removed ones).
function(_vandrel_write_benchmark_list)
  get_property(names GLOBAL PROPERTY VANDREL_BENCHMARKS)
  list(SORT names)
  list(JOIN names "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/bench/benchmarks.txt CONTENT "${text}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vandrel_write_benchmark_list)
