# Installing on Linux: the programs in bin/, the data pack in share/jadewander/ (the programs
# find it from their own folder), a desktop entry, an icon, AppStream metadata, and the game's
# licence with the notices of the libraries it links in share/doc/jadewander/.
if(WIN32)
  return()
endif()
include(GNUInstallDirs)
install(TARGETS jadewander jadewander-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(JW_DATAPACK)
  install(DIRECTORY ${JW_GAME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/jadewander
          PATTERN "jadewander" EXCLUDE PATTERN "jadewander-headless" EXCLUDE
          PATTERN "*.log" EXCLUDE)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/io.jadewander.Jadewander.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/io.jadewander.Jadewander.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The notices as Debian ships them with each library (the copyright file of its package, the
# same text the Windows zip takes from the source package).
set(jw_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/jadewander)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${jw_doc_dir})
foreach(notice "SDL2 libsdl2-dev" "zlib zlib1g-dev" "libpng libpng-dev"
        "libjpeg-turbo libjpeg62-turbo-dev" "libogg libogg-dev" "libvorbis libvorbis-dev")
  separate_arguments(notice)
  list(GET notice 0 name)
  list(GET notice 1 package)
  set(copyright /usr/share/doc/${package}/copyright)
  if(EXISTS ${copyright})
    install(FILES ${copyright} DESTINATION ${jw_doc_dir}/licences RENAME ${name}.txt)
  else()
    message(WARNING "The notice of ${name} is not installed: no ${copyright}")
  endif()
endforeach()

# The icon is made from the generated pack.
if(JW_DATAPACK)
  add_executable(jw_icon ${CMAKE_SOURCE_DIR}/packaging/MakeIcon.cpp)
  target_link_libraries(jw_icon PRIVATE platform_core)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon/jadewander.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
    COMMAND jw_icon ${JW_GAME_DIR} ${CMAKE_BINARY_DIR}/icon/jadewander.png
    DEPENDS jw_icon datapack VERBATIM)
  add_custom_target(jw_desktop_icon ALL DEPENDS ${CMAKE_BINARY_DIR}/icon/jadewander.png)
  install(FILES ${CMAKE_BINARY_DIR}/icon/jadewander.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
          RENAME io.jadewander.Jadewander.png)
endif()

if(JW_TESTS AND JW_DATAPACK)
  add_test(NAME install_into_a_prefix_and_start
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/InstallRun.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install_into_a_prefix_and_start PROPERTIES TIMEOUT 600)
endif()
