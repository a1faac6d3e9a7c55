# Fails when a C++ file of the game, its tools, tests, benchmarks or fuzzers drifts from
# .clang-format. Run as: cmake -DROOT=<source dir> -DCLANG_FORMAT=<program> -P CheckFormat.cmake
set(dirs foundation board shell round tools metagame effects platform data/gen tests bench fuzz
    cmake)
set(files)
foreach(d ${dirs})
  file(GLOB_RECURSE found ${ROOT}/${d}/*.cpp ${ROOT}/${d}/*.h)
  list(APPEND files ${found})
endforeach()
# The layer rule's small trees are fixtures, not code of ours to format.
list(FILTER files EXCLUDE REGEX "/tests/layers/")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no source files found under ${ROOT}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${files}
  WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error:[^\n]*" lines "${err}")
  list(LENGTH lines n)
  list(SUBLIST lines 0 20 shown)
  string(REPLACE ";" "\n" shown "${shown}")
  message(FATAL_ERROR "${n} places differ from .clang-format (clang-format -i fixes them):\n${shown}")
endif()
message(STATUS "${count} files follow .clang-format")
