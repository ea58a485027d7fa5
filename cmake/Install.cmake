# Installing the program (cmake --install) and its Debian package (make package).
# The shipped data goes to share/quarzandiro: an installed program copies it into
# the user's own data folder at its first start.
include(GNUInstallDirs)

install(TARGETS quarzandiro quarzandiro-cli RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/quarzandiro)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quarzandiro.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quarzandiro.png DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarzandiro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quarzandiro")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestione Miscele di Calcestruzzo")
set(CPACK_PACKAGE_DESCRIPTION
  "Records of truck-mixer loads, Mix Design SSA tables, delivery documents printed on user-designed templates and yearly lists for ready-mixed concrete plants. Italian user interface and manual.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quarzandiro <quarzandiro@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Prints ask for Arial and Courier New: the metric-compatible Liberation fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
