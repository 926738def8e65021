# What keeps a build of the suite cheap: CI builds everything once (with the sanitizers
# and warnings as errors) in a fresh clone, possibly on a machine with two cores and an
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
# SKIP_UNITY_BUILD_INCLUSION. Programs compile in batches too, the test programs of
# VandrelTesting.cmake among them.
#
# A file of a batch must mean what it means alone. What one file declares reaches the
# files after it in the unit, and the one harm the compiler would not report is a call
# that quietly reaches another file's function. So the batches are made from what
# universal-ctags reads in the files (vandrel_file_traits):
# - two files whose own helpers (at namespace level, in an anonymous namespace or
#   static) share a name never share a batch: one's call could take the other's helper as
#   an overload;
# - a file with a helper named as a free function that a header of the checkout declares
#   compiles alone: a header another file of the batch includes would give the call a
#   second candidate;
# - names a file imports at namespace level (using namespace, using x::y) reach the files
#   after it, which is harmless while no two namespaces of the headers declare a free
#   function of one name (the helpers are kept apart above); when two do, a file that
#   imports is the last of its batch, at most one a batch;
# - the macros a file defines are undefined after it.
# Types and variables of the same name in two files fail to compile: left to the compiler.
# The batched sources and the checkout's headers are what the configuration depends on: an
# edit of one (a helper added or renamed, a header's new function) configures again before
# the next build, so a developer's tree is batched as a fresh clone of the same sources
# is. Configuring names the files that compile alone, and why ("Compiled alone in ...").
# CMake's own UNITY_BUILD would need no reading of the sources, but it names the files by
# absolute paths (no cache hits in a clone in another folder) and a per-file namespace
# around the helpers of every file that has some (about 300).
option(VANDREL_UNITY_BUILD "Compile the libraries' source files in batches" ON)
set(VANDREL_UNITY_BATCH 8 CACHE STRING "Source files in one batch of a library")
find_program(VANDREL_CTAGS NAMES ctags-universal universal-ctags ctags)
if(VANDREL_UNITY_BUILD)
  execute_process(COMMAND ${VANDREL_CTAGS} --version OUTPUT_VARIABLE ctags_version ERROR_QUIET)
  if(NOT ctags_version MATCHES "Universal Ctags")
    message(FATAL_ERROR "The batches are made from what universal-ctags reads in the sources "
      "(package universal-ctags); or configure with -DVANDREL_UNITY_BUILD=OFF")
  endif()
endif()

set(VANDREL_CTAGS_OPTIONS -x --languages=C++ --fields=+sp --fields-C++=+{properties}
  "--_xformat=%F\t%K\t%N\t%p\t%s\t%{C++.properties}")

# The names of the free functions the checkout's headers declare, and those of them that
# two namespaces declare (once a configuration).
function(vandrel_header_functions names_variable shared_variable)
  get_property(known GLOBAL PROPERTY VANDREL_HEADER_FUNCTIONS SET)
  if(NOT known)
    # The checkout's folders, not the build folders inside it (their generated headers
    # come and go with every build). A header added, removed or edited configures again.
    file(GLOB folders LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/*)
    file(GLOB headers CONFIGURE_DEPENDS LIST_DIRECTORIES false ${CMAKE_SOURCE_DIR}/*.h)
    foreach(folder IN LISTS folders)
      cmake_path(GET folder FILENAME name)
      if(IS_DIRECTORY ${folder} AND NOT name MATCHES "^(build|\\.)" AND NOT folder STREQUAL CMAKE_BINARY_DIR)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS LIST_DIRECTORIES false ${folder}/*.h)
        list(APPEND headers ${found})
      endif()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
    execute_process(COMMAND ${VANDREL_CTAGS} ${VANDREL_CTAGS_OPTIONS} --kinds-C++=fp -o - ${headers}
      OUTPUT_VARIABLE tags ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "\t(function|prototype)\t[A-Za-z_][A-Za-z0-9_]*\t(namespace)?\t[^\t\n]*\t" found "${tags}")
    list(FILTER found EXCLUDE REGEX "__anon")
    list(TRANSFORM found REPLACE "^\t[a-z]+\t([A-Za-z0-9_]+)\t[a-z]*\t([^\t]*)\t$" "\\1 \\2")
    list(REMOVE_DUPLICATES found)
    set(names)
    set(shared)
    foreach(entry IN LISTS found)
      string(REGEX REPLACE " .*" "" name "${entry}")
      if(name IN_LIST names)
        list(APPEND shared ${name})
      endif()
      list(APPEND names ${name})
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(REMOVE_DUPLICATES shared)
    if(shared)
      message(STATUS "Free functions that two namespaces declare: ${shared}; "
        "so a file that imports names at namespace level is the last of its batch")
    endif()
    set_property(GLOBAL PROPERTY VANDREL_HEADER_FUNCTIONS "${names}")
    set_property(GLOBAL PROPERTY VANDREL_HEADER_FUNCTIONS_SHARED "${shared}")
  endif()
  get_property(names GLOBAL PROPERTY VANDREL_HEADER_FUNCTIONS)
  get_property(shared GLOBAL PROPERTY VANDREL_HEADER_FUNCTIONS_SHARED)
  set(${names_variable} "${names}" PARENT_SCOPE)
  set(${shared_variable} "${shared}" PARENT_SCOPE)
endfunction()

# vandrel_file_traits(<files...>): for each file F, _helpers_<F>, _imports_<F> and
# _macros_<F> in the caller's scope, read by universal-ctags in one run.
macro(vandrel_file_traits)
  execute_process(COMMAND ${VANDREL_CTAGS} ${VANDREL_CTAGS_OPTIONS} --kinds-C++=fdUN -o - ${ARGN}
    OUTPUT_VARIABLE _tags ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  foreach(_file IN ITEMS ${ARGN})
    set(_helpers_${_file})
    set(_imports_${_file})
    set(_macros_${_file})
  endforeach()
  string(REPLACE ";" "" _tags "${_tags}")
  string(REPLACE "\n" ";" _lines "${_tags}")
  foreach(_line IN LISTS _lines)
    string(REPLACE "\t" ";" _fields "${_line}")
    list(LENGTH _fields _count)
    if(_count LESS 6)
      continue()
    endif()
    list(GET _fields 0 _file)
    list(GET _fields 1 _kind)
    list(GET _fields 2 _name)
    list(GET _fields 3 _scope_kind)
    list(GET _fields 4 _scope)
    list(GET _fields 5 _properties)
    if(NOT _scope_kind STREQUAL "" AND NOT _scope_kind STREQUAL "namespace")
      continue() # a member, or a name inside a function: it stays where it is
    endif()
    if(_kind STREQUAL "function" AND NOT _name MATCHES "^__anon"
       AND (_scope MATCHES "(^|::)__anon" OR _properties MATCHES "(^|,)static(,|$)"))
      list(APPEND _helpers_${_file} ${_name})
    elseif(_kind STREQUAL "using" OR _kind STREQUAL "name")
      set(_imports_${_file} TRUE)
    elseif(_kind STREQUAL "macro")
      list(APPEND _macros_${_file} ${_name})
    endif()
  endforeach()
endmacro()

# vandrel_cpp_sources(<target> <variable>): the target's C++ source files, as absolute paths
# (those named by a generator expression left out).
function(vandrel_cpp_sources target variable)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(paths)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$" AND NOT source MATCHES "\\$<")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      list(APPEND paths ${path})
    endif()
  endforeach()
  set(${variable} ${paths} PARENT_SCOPE)
endfunction()

# vandrel_note_alone(<path> <reason>): adds "file (reason)" to the caller's list alone_notes.
macro(vandrel_note_alone path reason)
  file(RELATIVE_PATH _relative ${CMAKE_SOURCE_DIR} ${path})
  list(APPEND alone_notes "${_relative} (${reason})")
endmacro()

# vandrel_report_alone(<target>): the configure message that names the target's files that
# compile alone (alone_notes), and why.
macro(vandrel_report_alone target)
  if(alone_notes)
    list(JOIN alone_notes "; " _notes)
    message(STATUS "Compiled alone in ${target}: ${_notes}")
  endif()
endmacro()

function(vandrel_batch_library target)
  get_target_property(binary_dir ${target} BINARY_DIR)
  vandrel_cpp_sources(${target} sources)
  set(members)
  set(alone_notes)
  foreach(path IN LISTS sources)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${path} NORMALIZE generated)
    if(generated)
      continue()
    endif()
    set(alone)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
      if(value)
        list(APPEND alone ${property})
      endif()
    endforeach()
    if(alone)
      list(JOIN alone ", " properties)
      vandrel_note_alone(${path} "its own ${properties}")
    else()
      list(APPEND members ${path})
    endif()
  endforeach()
  list(LENGTH members count)
  if(count LESS 2)
    vandrel_report_alone(${target})
    return()
  endif()
  # What the batches are made from: an edit of a member configures again, so that a
  # helper added or renamed is read before the next build compiles.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${members})

  # Each file goes into the first batch that has room and takes it by the rules above.
  vandrel_header_functions(header_functions shared_functions)
  vandrel_file_traits(${members})
  set(batch_count 0)
  foreach(path IN LISTS members)
    set(helpers ${_helpers_${path}})
    set(imports FALSE)
    if(shared_functions AND _imports_${path})
      set(imports TRUE)
    endif()
    set(clashes)
    foreach(helper IN LISTS helpers)
      if(helper IN_LIST header_functions)
        list(APPEND clashes ${helper})
      endif()
    endforeach()
    if(clashes)
      list(JOIN clashes ", " names)
      vandrel_note_alone(${path} "its helper ${names} is named as a function a header declares")
      continue()
    endif()
    set(chosen -1)
    set(refused FALSE) # a batch with room that the file could not join
    set(index 0)
    while(chosen EQUAL -1 AND index LESS batch_count)
      set(taken ${batch_${index}} ${batch_${index}_imports})
      list(LENGTH taken size)
      set(fits TRUE)
      if(imports AND NOT "${batch_${index}_imports}" STREQUAL "")
        set(fits FALSE)
      endif()
      foreach(helper IN LISTS helpers)
        if(helper IN_LIST batch_${index}_helpers)
          set(fits FALSE)
        endif()
      endforeach()
      if(size GREATER_EQUAL VANDREL_UNITY_BATCH)
        set(fits FALSE)
      elseif(NOT fits)
        set(refused TRUE)
      endif()
      if(fits)
        set(chosen ${index})
      endif()
      math(EXPR index "${index} + 1")
    endwhile()
    if(chosen EQUAL -1)
      set(chosen ${batch_count})
      set(batch_${chosen})
      set(batch_${chosen}_helpers)
      set(batch_${chosen}_imports)
      # Why its first file opened it, should no other join it.
      if(refused)
        set(batch_${chosen}_opened "a helper of one name with a file of each batch with room, or a second file that imports names")
      else()
        set(batch_${chosen}_opened "the one file left over when the other batches were full")
      endif()
      math(EXPR batch_count "${batch_count} + 1")
    endif()
    list(APPEND batch_${chosen}_helpers ${helpers})
    if(imports)
      set(batch_${chosen}_imports ${path})
    else()
      list(APPEND batch_${chosen} ${path})
    endif()
  endforeach()

  set(folder ${binary_dir}/${target}_batches)
  set(batch_sources)
  set(index 0)
  while(index LESS batch_count)
    set(batch ${batch_${index}} ${batch_${index}_imports}) # the importing file last
    list(LENGTH batch size)
    if(size LESS 2)
      # A batch of one is the file itself.
      vandrel_note_alone(${batch} "${batch_${index}_opened}")
      math(EXPR index "${index} + 1")
      continue()
    endif()
    set(text "// Generated by the build: one unit for these source files of ${target}.\n")
    foreach(path IN LISTS batch)
      file(RELATIVE_PATH relative ${folder} ${path})
      string(APPEND text "#include \"${relative}\"\n")
      foreach(macro IN LISTS _macros_${path})
        string(APPEND text "#undef ${macro}\n")
      endforeach()
    endforeach()
    set(file ${folder}/batch_${index}.cpp)
    # Written only when it changes, so that configuring again rebuilds nothing.
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}")
    list(APPEND batch_sources ${file})
    set_source_files_properties(${batch} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR index "${index} + 1")
  endwhile()
  target_sources(${target} PRIVATE ${batch_sources})
  vandrel_report_alone(${target})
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

# VANDREL_UNIT_OPTIONS of a target: compile options for its own source files (batches
# included) but not for the units the build generates for it, such as AUTOMOC's
# mocs_compilation.cpp, which is empty when each source includes its moc output: an option
# that brings in headers (-include) would make each of those parse them for nothing.
function(vandrel_apply_unit_options target)
  get_target_property(options ${target} VANDREL_UNIT_OPTIONS)
  if(NOT options)
    return()
  endif()
  vandrel_cpp_sources(${target} sources)
  foreach(path IN LISTS sources)
    get_source_file_property(member ${path} TARGET_DIRECTORY ${target} HEADER_FILE_ONLY)
    if(NOT member)
      set_property(SOURCE ${path} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${options})
    endif()
  endforeach()
endfunction()

# Every library and program of the folder and the folders below it (called last, when all
# exist): their batches, then their units' own options.
function(vandrel_batch_libraries_below folder)
  vandrel_targets_below(${folder} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    if(VANDREL_UNITY_BUILD)
      vandrel_batch_library(${target})
    endif()
    vandrel_apply_unit_options(${target})
  endforeach()
endfunction()

# Links are the steps that take the most memory, the sanitizers' most of all: a pool keeps
# a machine with few cores from running more of them at once than it has room for (CI may
# run on two cores, where Ninja would otherwise link three programs at once).
set(VANDREL_LINK_JOBS 2 CACHE STRING "Links that run at once")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS vandrel_link=${VANDREL_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK vandrel_link)
