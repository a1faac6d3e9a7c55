# The Windows build's unit tests: the test folders that need no window and no second process,
# cross-built and run under Wine (CMAKE_CROSSCOMPILING_EMULATOR) through CTest. Each program
# is one CTest test, split into shards that run side by side; `wine_tests` builds them all.
find_package(GTest REQUIRED CONFIG)
set(jw_tests ${CMAKE_SOURCE_DIR}/tests)
file(GLOB wine_common_src CONFIGURE_DEPENDS ${jw_tests}/common/*.cpp)
add_library(wine_test_common STATIC ${wine_common_src})
target_link_libraries(wine_test_common PUBLIC jw_foundation platform_null GTest::gtest)
target_compile_definitions(wine_test_common PUBLIC
  JW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" JW_BINARY_DIR="${CMAKE_BINARY_DIR}"
  JW_GAME_DIR="${JW_GAME_DIR}" JW_TESTDATA_DIR="${jw_tests}/testdata" _USE_MATH_DEFINES)
target_compile_options(wine_test_common PUBLIC -include ${jw_tests}/windows/PosixShim.h
                       ${JW_TEST_CODE_OPTIONS})
add_custom_target(wine_tests)

# One Wine prefix for the unit tests, made by the first test; every Wine test is labelled wine.
# The tests start once every process of the prefix's first start has ended (wineserver -w).
set(JW_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(jw_wine_env "WINEPREFIX=${JW_WINE_PREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
add_test(NAME wine_prefix COMMAND sh -c "rm -rf \"$0\" && env -u DISPLAY wineboot -i && wineserver -w"
  ${JW_WINE_PREFIX})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix LABELS wine
  ENVIRONMENT "${jw_wine_env}" TIMEOUT 300)
# A prefix is some 700 MB: it goes once the tests that use it have run.
add_test(NAME wine_prefix_removed COMMAND sh ${CMAKE_SOURCE_DIR}/tests/windows/RemovePrefix.sh
  ${JW_WINE_PREFIX})
set_tests_properties(wine_prefix_removed PROPERTIES FIXTURES_CLEANUP wine_prefix LABELS wine
  ENVIRONMENT "${jw_wine_env}" TIMEOUT 60)

# Files that test POSIX behaviour itself (fork, file modes, unix locks): the Windows side of
# what they check is in tests/windows.
set(wine_skipped_files platform/SystemTest.cpp shell/SaveTest.cpp)

# wine_test_folder(NAME SHARDS LIBS...)
function(wine_test_folder name shards)
  file(GLOB src CONFIGURE_DEPENDS ${jw_tests}/${name}/*.cpp)
  foreach(skip ${wine_skipped_files})
    list(REMOVE_ITEM src ${jw_tests}/${skip})
  endforeach()
  add_executable(wine_test_${name} ${src})
  target_link_libraries(wine_test_${name} PRIVATE wine_test_common ${ARGN} GTest::gtest_main
                        GTest::gmock)
  add_dependencies(wine_tests wine_test_${name})
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME wine_${name}_${i} COMMAND wine_test_${name})
    set_tests_properties(wine_${name}_${i} PROPERTIES TIMEOUT 900 LABELS wine
      FIXTURES_REQUIRED wine_prefix
      ENVIRONMENT "${jw_wine_env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_BATCHING=1")
  endforeach()
endfunction()

wine_test_folder(foundation 1 jw_foundation)
wine_test_folder(board 1 jw_board)
wine_test_folder(effects 1 jw_app)
wine_test_folder(tools 1 jw_driver)
wine_test_folder(metagame 1 jw_app)
wine_test_folder(platform 1 platform_core platform_null platform_sdl PkgConfig::VORBISENC)
wine_test_folder(windows 1 jw_app platform_sdl)
target_sources(wine_test_windows PRIVATE ${CMAKE_SOURCE_DIR}/packaging/windows/jadewander.rc)
# Its message box test again with a display (without one it skips), in a prefix of its own.
add_test(NAME wine_message_box_owner COMMAND bash ${jw_tests}/e2e/OnOwnXvfb.sh 1366x768 sh -c
  "rm -rf \"$WINEPREFIX\" && wineboot -i && wineserver -w && \"$0\" \"$1\" --gtest_filter=*MessageBox* && sh \"$2\" \"$WINEPREFIX\""
  ${JW_WINE} $<TARGET_FILE:wine_test_windows> ${CMAKE_SOURCE_DIR}/tests/windows/RemovePrefix.sh)
set_tests_properties(wine_message_box_owner PROPERTIES TIMEOUT 300 LABELS wine ENVIRONMENT
  "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-box;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
wine_test_folder(shell 2 jw_driver platform_sdl)
wine_test_folder(round 3 jw_driver platform_sdl)

# The programs themselves, each from an empty prefix of its own: the whole game headless
# against the Linux driver's run (JW_LINUX_HEADLESS), the real window under Xvfb and the real
# program over damaged sound files. They need the data pack beside the programs
# (packaging/windows/build.sh --package).
set(JW_LINUX_HEADLESS "" CACHE FILEPATH "The Linux headless driver the Wine run is compared with")
if(JW_LINUX_HEADLESS)
  add_test(NAME wine_whole_game COMMAND bash ${jw_tests}/windows/WineWholeGame.sh ${JW_GAME_DIR}
    ${JW_LINUX_HEADLESS} ${CMAKE_BINARY_DIR}/wine-whole-game)
  set_tests_properties(wine_whole_game PROPERTIES LABELS wine TIMEOUT 1200 COST 1000)
endif()
set(JW_WIN_STAGE "" CACHE PATH "The unpacked zip's program folder (Jadewander.exe)")
if(JW_WIN_STAGE)
  add_test(NAME wine_real_window COMMAND bash ${jw_tests}/windows/WineWindow.sh ${JW_WIN_STAGE}
    ${CMAKE_BINARY_DIR}/wine-window)
  set_tests_properties(wine_real_window PROPERTIES LABELS wine TIMEOUT 600 COST 500)
  add_test(NAME wine_damaged_sounds COMMAND bash ${jw_tests}/windows/WineDamagedSounds.sh
    ${JW_WIN_STAGE} ${jw_tests}/testdata/hostile ${CMAKE_BINARY_DIR}/wine-damaged-sounds)
  set_tests_properties(wine_damaged_sounds PROPERTIES LABELS wine TIMEOUT 300 COST 400)
endif()
# The zip itself (no Wine needed; labelled with the Windows tests).
set(JW_WIN_ZIP "" CACHE FILEPATH "The zip that packaging/windows/build.sh --package makes")
if(JW_WIN_ZIP)
  add_test(NAME windows_zip_contents COMMAND bash ${jw_tests}/windows/ZipContents.sh ${JW_WIN_ZIP}
    ${CMAKE_BINARY_DIR}/zip-contents)
  set_tests_properties(windows_zip_contents PROPERTIES LABELS wine TIMEOUT 120)
endif()
