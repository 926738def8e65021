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
