# Install rules: cmake --install BUILD --prefix PREFIX
#   PREFIX/bin/corvelo                      the program
#   PREFIX/lib/corvelo/libcorvelo_window.so the window code, loaded when a window is shown
#   PREFIX/lib/corvelo/libcorvelo_archives.so zip and rar, loaded when an archive is met
#   PREFIX/share/corvelo/                   the data the program reads (found by
#                                           foundation/file_routines.h beside PREFIX/bin)
#   PREFIX/share/applications/corvelo.desktop, PREFIX/share/icons/hicolor/*/apps/corvelo.*
# An installed program writes nothing under PREFIX: its own files go to the user's data folder.

install(TARGETS corvelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS corvelo_window corvelo_archives_module LIBRARY DESTINATION ${CORVELO_INSTALL_LIBDIR})

# The data folder exists even when nothing below is present: it marks the installed layout.
install(DIRECTORY DESTINATION ${CORVELO_INSTALL_DATADIR})
# The dictionaries of dictionary mode, when they were generated.
install(DIRECTORY ${CORVELO_DICTIONARY_DIR}/ DESTINATION ${CORVELO_INSTALL_DATADIR}/dicionarios OPTIONAL)
# A glyph resource file placed beside the built program.
install(FILES ${CMAKE_BINARY_DIR}/corvelo.glifos DESTINATION ${CORVELO_INSTALL_DATADIR} OPTIONAL)

# The menu entry names the installed program by its full path, so that it works for a prefix
# outside PATH; it is written at install time, when the prefix is known.
set(CORVELO_DESKTOP_TEMPLATE ${CMAKE_SOURCE_DIR}/data/desktop/corvelo.desktop.in)
install(CODE "
  set(CORVELO_BIN_DIR \"${CMAKE_INSTALL_BINDIR}\")
  set(CORVELO_DATA_DIR \"${CMAKE_INSTALL_DATADIR}\")
  set(CORVELO_DESKTOP_TEMPLATE \"${CORVELO_DESKTOP_TEMPLATE}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/install_desktop_entry.cmake\")
")
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/corvelo.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/corvelo-48.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME corvelo.png)
