# Installed layout: the programs in bin/, their PDF module and decoding helper in lib/zenov2
# (they look for them in ../lib/zenov2), their shipped files in share/zenov2 (they look for
# them in ../share/zenov2), and what a desktop needs to list and open them.
set(ZENOV2_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(ZENOV2_APP_ID org.zenov2.Zenov2)

install(TARGETS zenov2 zenov2-render RUNTIME DESTINATION bin)
install(TARGETS zenov2-pdf LIBRARY DESTINATION lib/zenov2)
install(TARGETS zenov2-decode zenov2-draw-pdf RUNTIME DESTINATION lib/zenov2)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/zenov2)
install(FILES ${ZENOV2_WMM_FILES} DESTINATION share/zenov2)
install(FILES ${ZENOV2_PACKAGING}/${ZENOV2_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${ZENOV2_PACKAGING}/${ZENOV2_APP_ID}.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${ZENOV2_PACKAGING}/${ZENOV2_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${ZENOV2_PACKAGING}/zenov2-mime.xml DESTINATION share/mime/packages
        RENAME zenov2.xml)
# File managers show a work file as its plan with the lines drawn.
install(FILES ${ZENOV2_PACKAGING}/zenov2.thumbnailer DESTINATION share/thumbnailers)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zenov2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ゼノラ: direction lines and a compass rose over a floor plan")
set(CPACK_PACKAGE_CONTACT "zenov2 developers <zenov2@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries come from the binaries; the rest is what they load at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-sqlite, qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation")
include(CPack)
