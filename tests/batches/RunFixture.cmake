# Configures and builds fixture/ afresh in BUILD, then runs its program: each file of the
# library must answer as it does compiled alone, and the files must have been batched.
file(REMOVE_RECURSE ${BUILD})
foreach(step
    "${CMAKE_COMMAND};-S;${FIXTURE};-B;${BUILD};-G;${GENERATOR}"
    "${CMAKE_COMMAND};--build;${BUILD}")
  execute_process(COMMAND ${step} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${step} failed:\n${output}")
  endif()
endforeach()

file(GLOB batches ${BUILD}/parts_batches/batch_*.cpp)
if(NOT batches)
  message(FATAL_ERROR "the fixture's library was not batched: the rules were not exercised")
endif()
foreach(batch IN LISTS batches)
  file(READ ${batch} text)
  message(STATUS "${batch}:\n${text}")
endforeach()

execute_process(COMMAND ${BUILD}/answers RESULT_VARIABLE status OUTPUT_VARIABLE answers)
set(expected "own helper 1\nother helper of one name 2\nhelper named as a header's function 4\nmacro of another file 6\n")
if(NOT status EQUAL 0 OR NOT answers STREQUAL expected)
  message(FATAL_ERROR "answers (exit ${status}):\n${answers}\nexpected:\n${expected}")
endif()
