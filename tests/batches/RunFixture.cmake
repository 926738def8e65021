# Copies fixture/ into BUILD/source, configures and builds it in BUILD/build, then runs its
# program: each file of the library must answer as it does compiled alone, and the files
# must have been batched. Then edits the copy as a developer would, a helper renamed to
# another file's helper's name, and builds again without configuring by hand: the build
# reads the sources again and keeps the two files apart.
file(REMOVE_RECURSE ${BUILD})
file(COPY ${FIXTURE}/ DESTINATION ${BUILD}/source)
set(source ${BUILD}/source)
set(build ${BUILD}/build)

# run(<output variable> <command...>): runs the command, fails with its output if it fails.
function(run variable)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed:\n${output}")
  endif()
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()

# expect_answers(<renamed helper's answer>): the program's answers, one per file that
# would mean something else in a unit with the others.
function(expect_answers renamed)
  execute_process(COMMAND ${build}/answers RESULT_VARIABLE status OUTPUT_VARIABLE answers)
  set(expected "own helper 1\nother helper of one name 2\nhelper named as a header's function 4\nmacro of another file 6\nrenamed helper ${renamed}\n")
  if(NOT status EQUAL 0 OR NOT answers STREQUAL expected)
    message(FATAL_ERROR "answers (exit ${status}):\n${answers}\nexpected:\n${expected}")
  endif()
endfunction()

# expect_in(<text> <part> <what>): fails unless the text holds the part.
function(expect_in text part what)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: no \"${part}\" in:\n${text}")
  endif()
endfunction()

run(configured ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${GENERATOR} -DVANDREL_CMAKE_DIR=${CMAKE_MODULES})
expect_in("${configured}" "Compiled alone in parts: helper_named_as_probe.cpp (its helper batchProbe is named as a function a header declares)"
  "the configure message names the file that compiles alone, and why")
run(built ${CMAKE_COMMAND} --build ${build})
file(GLOB batches ${build}/parts_batches/batch_*.cpp)
if(NOT batches)
  message(FATAL_ERROR "the fixture's library was not batched: the rules were not exercised")
endif()
foreach(batch IN LISTS batches)
  file(READ ${batch} text)
  message(STATUS "${batch}:\n${text}")
endforeach()
expect_answers(7)

# The rename: renamed_helper.cpp's helper now has own_helper.cpp's name.
file(READ ${source}/renamed_helper.cpp text)
string(REPLACE "batchOther" "batchWhich" text "${text}")
file(WRITE ${source}/renamed_helper.cpp "${text}")
run(rebuilt ${CMAKE_COMMAND} --build ${build})
expect_in("${rebuilt}" "Compiled alone in parts:" "the build after the rename configures again")
expect_answers(7)

# A header edited: the free functions the headers declare are read again too.
file(APPEND ${source}/BatchProbe.h "// edited\n")
run(rebuilt ${CMAKE_COMMAND} --build ${build})
expect_in("${rebuilt}" "Compiled alone in parts:" "the build after a header's edit configures again")
