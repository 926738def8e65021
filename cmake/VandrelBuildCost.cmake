# What keeps a build of the suite cheap: CI builds everything twice (warnings as errors,
# then the sanitizers) in a fresh clone, possibly on a machine with two cores and an
# empty compiler cache, and a developer's clone should reuse what CI or another clone
# of the same sources compiled.

# ccache hashes the paths under the checkout relative to it, and the debug information
# names them relative to it too, so that a clone in another folder (CI's fresh clone)
# hits what an earlier build of the same sources put in the cache. The build folders
# lie inside the checkout, so their generated sources are covered too.
# Depend mode takes the headers from the compiler's own dependency file (-MD, which Ninja
# always asks for) instead of running the preprocessor once more on every miss.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(VANDREL_CCACHE ${CMAKE_COMMAND} -E env
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
    CCACHE_DEPEND=1
    ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${VANDREL_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VANDREL_CCACHE})
endif()
add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)

# RelWithDebInfo (the default build type) means -O1 with line tables here, not -O2 with
# full debug information: a unit compiles in one half to three quarters of the time, its
# object is a sixth of the size (the links of a hundred test programs shrink with it), and
# what a backtrace or a sanitizer's report needs (file, line and function of every
# address) is still there. The programs are interactive; benchmarks build a Release tree.
# A debugger session that needs variables, or a profile at -O2, configures with
# -DVANDREL_LEAN_BUILD=OFF (or another build type).
option(VANDREL_LEAN_BUILD "RelWithDebInfo with -O1 and line tables rather than -O2 and full debug information" ON)
if(VANDREL_LEAN_BUILD)
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-O1> $<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

# Qt's test library gives every unit of a test its build and source folders as absolute
# paths, for QFINDTESTDATA (which no test here uses: data is found through DataPaths or a
# definition on the one file that needs it). Those paths made every test unit differ
# between two clones, so a clone in another folder recompiled every test.
function(vandrel_drop_absolute_test_paths)
  get_target_property(definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${definitions}")
endfunction()

# Libraries compile in batches: one unit includes up to VANDREL_UNITY_BATCH of a
# library's source files. Parsing the standard library's and Qt's headers is four fifths
# of a unit's time, and a batch parses them once (the 42 files of the database layer:
# 25 CPU-seconds as one unit, 160 as separate units). CMake's own unity build names the
# files by absolute paths, which a clone in another folder would not find in the compiler
# cache; these batches name them relative to the batch, inside the build folder, so
# every clone whose build folder lies in the same place within it (as the scripts'
# build/, build-sanitize/ and build-fuzz/ do) writes the same text.
# Left out of the batches: a file with definitions or options of its own, or marked
# SKIP_UNITY_BUILD_INCLUSION (names that would clash with another file's). The programs
# that hold the tests of a folder (VANDREL_BATCHED, see VandrelTesting.cmake) compile in
# batches too.
option(VANDREL_UNITY_BUILD "Compile the libraries' source files in batches" ON)
set(VANDREL_UNITY_BATCH 8 CACHE STRING "Source files in one batch of a library")

function(vandrel_batch_library target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(members)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${path} NORMALIZE generated)
    if(generated)
      continue()
    endif()
    set(alone FALSE)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(alone TRUE)
      endif()
    endforeach()
    if(NOT alone)
      list(APPEND members ${path})
    endif()
  endforeach()
  list(LENGTH members count)
  if(count LESS 2)
    return()
  endif()
  set(folder ${binary_dir}/${target}_batches)
  set(batch_sources)
  set(index 0)
  while(members)
    list(SUBLIST members 0 ${VANDREL_UNITY_BATCH} batch)
    list(LENGTH batch taken)
    list(LENGTH members left)
    if(taken EQUAL left)
      set(members)
    else()
      list(SUBLIST members ${taken} -1 members)
    endif()
    set(text "// Generated by the build: one unit for these source files of ${target}.\n")
    foreach(path IN LISTS batch)
      file(RELATIVE_PATH relative ${folder} ${path})
      string(APPEND text "#include \"${relative}\"\n")
    endforeach()
    set(file ${folder}/batch_${index}.cpp)
    # Written only when it changes, so that configuring again rebuilds nothing.
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}")
    list(APPEND batch_sources ${file})
    set_source_files_properties(${batch} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR index "${index} + 1")
  endwhile()
  target_sources(${target} PRIVATE ${batch_sources})
endfunction()

# vandrel_targets_below(<folder> <variable>): the targets of the folder and the folders
# below it.
function(vandrel_targets_below folder variable)
  get_property(found DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    vandrel_targets_below(${child} below)
    list(APPEND found ${below})
  endforeach()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# Every static library of the folder and the folders below it (called last, when all exist).
function(vandrel_batch_libraries_below folder)
  if(NOT VANDREL_UNITY_BUILD)
    return()
  endif()
  vandrel_targets_below(${folder} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(batched ${target} VANDREL_BATCHED)
    if(type STREQUAL "STATIC_LIBRARY" OR batched)
      vandrel_batch_library(${target})
    endif()
  endforeach()
endfunction()

# Links are the steps that take the most memory, the sanitizers' most of all: a pool keeps
# a machine with few cores from running more of them at once than it has room for (CI may
# run on two cores, where Ninja would otherwise link three programs at once).
set(VANDREL_LINK_JOBS 2 CACHE STRING "Links that run at once")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS vandrel_link=${VANDREL_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK vandrel_link)
