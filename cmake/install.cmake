# Installation under a prefix (cmake --install build --prefix DIR) and the Debian package
# (cpack -G DEB in build/). The programs find their files from where they are installed:
#   bin/velimar-app, bin/vexa-content-server
#   lib/velimar-app/libvq-views.so             the web view and media player, opened on use
#   share/velimar-app/                         pictures, fonts, shipped settings, icons
#   share/velimar-app/content-server/          the sample content and its media
#   share/applications, share/icons/hicolor, share/metainfo   the desktop's entries
include(GNUInstallDirs)

set(VQ_APP_ID br.com.vexa.VelimarQuostra)
set(VQ_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/velimar-app)
set(VQ_INSTALL_VIEWS ${CMAKE_INSTALL_LIBDIR}/velimar-app)

install(TARGETS velimar-app RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vq_views LIBRARY DESTINATION ${VQ_INSTALL_VIEWS})
install(DIRECTORY ${CMAKE_BINARY_DIR}/resources/ DESTINATION ${VQ_INSTALL_DATA}
  PATTERN .stamp EXCLUDE)
if(TARGET vexa-content-server)
  install(TARGETS vexa-content-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/server/sample/
    DESTINATION ${VQ_INSTALL_DATA}/content-server/sample)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/sample-media/
    DESTINATION ${VQ_INSTALL_DATA}/content-server/media PATTERN stamp EXCLUDE)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/install/${VQ_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/install/${VQ_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${VQ_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${VQ_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_BINARY_DIR}/resources/icons/velimar-app-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${VQ_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/resources/icons/velimar-app.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VQ_APP_ID}.svg)

# Where the programs look, relative to their own folder.
file(RELATIVE_PATH VQ_BIN_TO_DATA /${CMAKE_INSTALL_BINDIR} /${VQ_INSTALL_DATA})
file(RELATIVE_PATH VQ_BIN_TO_VIEWS /${CMAKE_INSTALL_BINDIR} /${VQ_INSTALL_VIEWS})
target_compile_definitions(vq_platform_qt PRIVATE VQ_BIN_TO_DATA="${VQ_BIN_TO_DATA}"
  VQ_BIN_TO_VIEWS="${VQ_BIN_TO_VIEWS}")
if(TARGET vexa-content-server)
  target_compile_definitions(vexa-content-server PRIVATE VQ_BIN_TO_DATA="${VQ_BIN_TO_DATA}")
endif()
target_compile_definitions(velimar-app PRIVATE VQ_APP_ID="${VQ_APP_ID}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velimar-app)
set(CPACK_PACKAGE_VENDOR Vexa)
set(CPACK_PACKAGE_CONTACT "Vexa <app@vexa.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Aplicativo oficial de Velimar Quostra")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found by name at run time, not linked: the fonts texts fall back to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-color-emoji, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
