# Gathers the seeds that come from the game itself (run by the fuzz_seeds target), one folder
# per target under OUT:
#   GAME    the program folder with the generated data pack
#   PACK    NAME=PATH entries: a file or a folder of the pack (PATH in the program folder)
#   PLAYED  targets that get the files the game writes in its save folder when the autoplay
#           bot plays two levels over the pack with HEADLESS, its data home in HOME
file(REMOVE_RECURSE ${OUT} ${HOME})
file(MAKE_DIRECTORY ${HOME})
foreach(entry ${PACK})
  string(REPLACE "=" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 path)
  if(IS_DIRECTORY ${GAME}/${path})
    file(COPY ${GAME}/${path}/ DESTINATION ${OUT}/${name})
  elseif(EXISTS ${GAME}/${path})
    file(COPY ${GAME}/${path} DESTINATION ${OUT}/${name})
  else()
    message(FATAL_ERROR "The data pack has no ${path}")
  endif()
endforeach()
if(PLAYED)
  execute_process(COMMAND ${HEADLESS} --game ${GAME} --home ${HOME} --autoplay --levels 2
                  OUTPUT_FILE ${HOME}/play.log ERROR_FILE ${HOME}/play.log
                  RESULT_VARIABLE played_rc)
  if(NOT played_rc EQUAL 0)
    message(FATAL_ERROR "The autoplay run for the seeds failed (${played_rc}): see ${HOME}/play.log")
  endif()
endif()
file(GLOB played ${HOME}/Jadewander/*.dat ${HOME}/Jadewander/*.sav)
if(PLAYED AND NOT played)
  message(FATAL_ERROR "The played game wrote no files in ${HOME}/Jadewander")
endif()
foreach(name ${PLAYED})
  file(COPY ${played} DESTINATION ${OUT}/${name})
endforeach()
