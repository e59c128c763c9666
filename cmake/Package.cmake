# The Debian package (scripts/package builds it):
#   korvex_<version>_amd64.deb with the program and korvex-dbsetup under
#   /usr/bin, the shared files under /usr/share/korvex, the desktop entry, its
#   icon and the AppStream metainfo. The libraries it links give its
#   dependencies; the programs it runs are named here.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kr.co.korvex.Korvex.desktop DESTINATION share/applications)
# The metainfo's release is the project's version and day (CMakeLists.txt).
configure_file(${CMAKE_SOURCE_DIR}/packaging/kr.co.korvex.Korvex.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/kr.co.korvex.Korvex.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/kr.co.korvex.Korvex.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kr.co.korvex.Korvex.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Korvex <korvex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stock, sales, purchases and accounts of a small trading firm")
set(CPACK_PACKAGE_DESCRIPTION "Korvex (벼루솔) keeps the stock, purchases, sales, orders, receivables,
cash, statements and tax invoices of a small Korean trading firm on one
MariaDB database shared by the firm's workstations.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The private server, the dump of the backup, the certificates of the
# network set-up, the Korean fonts of every printed page.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "mariadb-server, mariadb-client, openssl, fonts-nanum")
# The report data source, and the standard dialogs in Korean.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "odbc-mariadb, unixodbc, qt6-translations-l10n")
# Without the build's debug information.
set(CPACK_STRIP_FILES ON)
include(CPack)
