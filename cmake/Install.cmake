# Where everything goes on `cmake --install` (any prefix, and DESTDIR):
#   games/qorvan2, games/qorstage                  the game and the stage tool
#   share/qorvan2/Data/*.qor, share/qorvan2/help/  the stage packs and help page
#   share/applications/<id>.desktop                the menu entry
#   share/mime/packages/<id>.xml                   the stage and answer file types
#   share/metainfo/<id>.metainfo.xml               the software centre's entry
#   share/icons/hicolor/<n>x<n>/apps/<id>.png, scalable/apps/<id>.svg
#   share/man/man6/qorvan2.6.gz, share/man/man6/qorstage.6.gz
# The game finds share/qorvan2 from its own place, games/ beside share/.

set(QOR_ICON_DIR ${PROJECT_BINARY_DIR}/packaging/hicolor)
set(QOR_MAN_DIR ${PROJECT_BINARY_DIR}/packaging/man)
set(pkg ${PROJECT_SOURCE_DIR}/packaging)

add_subdirectory(${pkg} ${PROJECT_BINARY_DIR}/packaging)

# The stage and answer file types serve the game and the stage tool alike.
install(FILES ${pkg}/${QOR_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${QOR_APP_ID}.xml)

install(TARGETS qorvan2 RUNTIME DESTINATION ${QOR_INSTALL_GAMESDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Data/ DESTINATION ${QOR_DATA_INSTALL_DIR}/Data
        FILES_MATCHING PATTERN "*.qor")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${QOR_DATA_INSTALL_DIR}/help)
install(FILES ${pkg}/${QOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/${QOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${pkg}/screenshots/ DESTINATION ${QOR_DATA_INSTALL_DIR}/screenshots
        FILES_MATCHING PATTERN "*.png")
install(DIRECTORY ${QOR_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        PATTERN ".stamp" EXCLUDE)
install(FILES ${QOR_MAN_DIR}/qorvan2.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(TARGETS qorstage RUNTIME DESTINATION ${QOR_INSTALL_GAMESDIR})
install(FILES ${QOR_MAN_DIR}/qorstage.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
