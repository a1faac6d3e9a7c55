# The folder rule: includes point down the layers
#   platform <- foundation <- board <- effects <- tools <- round, metagame <- shell <- driver
# A folder may include its own headers and those of lower layers; round/ and metagame/ stand
# side by side. Any other include of a game folder, or a relative one ("../"), is an error
# that names the file and the include.
#
# jw_check_layers(ROOT [EXCEPTIONS "file|folder"...]) checks every .h, .cpp and .inc under the
# layer folders of ROOT. An exception lets that one file include that one higher folder.
#
# Run as a script (cmake -DROOT=<folder> -P CheckLayers.cmake) it checks the folder ROOT.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

set(JW_LAYERS platform foundation board effects tools "round metagame" shell driver)

function(jw_check_layers root)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCEPTIONS")
  set(rank 0)
  set(dirs)
  foreach(layer IN LISTS JW_LAYERS)
    string(REPLACE " " ";" layer_dirs "${layer}")
    foreach(dir IN LISTS layer_dirs)
      set(rank_${dir} ${rank})
      list(APPEND dirs ${dir})
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(depends CONFIGURE_DEPENDS)  # a new file re-runs the check
  if(CMAKE_SCRIPT_MODE_FILE)
    set(depends)
  endif()
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE files ${depends} RELATIVE ${root}
         ${root}/${dir}/*.h ${root}/${dir}/*.cpp ${root}/${dir}/*.inc)
    foreach(file IN LISTS files)
      file(STRINGS ${root}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
        if(included MATCHES "^\\.\\./")
          message(FATAL_ERROR "${file} includes \"${included}\": name game headers from the "
                              "source root (\"folder/File.h\"), not by a relative path")
        endif()
        if(NOT included MATCHES "^([a-z]+)/")
          continue()
        endif()
        set(target ${CMAKE_MATCH_1})
        if(NOT DEFINED rank_${target} OR target STREQUAL dir
           OR "${file}|${target}" IN_LIST arg_EXCEPTIONS)
          continue()
        endif()
        if(NOT rank_${target} LESS rank_${dir})
          message(FATAL_ERROR "${file} includes \"${included}\": ${dir}/ may not include "
                              "${target}/ (includes point down: platform <- foundation <- "
                              "board <- effects <- tools <- round, metagame <- shell <- driver)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED ROOT)
  jw_check_layers(${ROOT})
endif()
