# cmake --install: the programs (by target name, wherever they are defined), the assets, the
# desktop entry, icons, AppStream metainfo and man pages; and CPack's Debian package.
install(TARGETS cratekeeper RUNTIME DESTINATION ${CK_INSTALL_BINDIR})
if(TARGET cratekeeper-levels)
  install(TARGETS cratekeeper-levels RUNTIME DESTINATION ${CK_INSTALL_BINDIR})
endif()
# The notes on how the art, fonts and stages were made stay in the source tree; the licences go
# with the files they cover.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CK_INSTALL_ASSETDIR}
        PATTERN README.md EXCLUDE PATTERN GENERATED.md EXCLUDE)

set(ck_desktop ${PROJECT_SOURCE_DIR}/desktop)
install(FILES ${ck_desktop}/cratekeeper.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ck_desktop}/icons/cratekeeper.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
file(GLOB ck_icon_sizes LIST_DIRECTORIES true RELATIVE ${ck_desktop}/icons ${ck_desktop}/icons/*x*)
foreach(size IN LISTS ck_icon_sizes)
  install(FILES ${ck_desktop}/icons/${size}/cratekeeper.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

# A software centre shows these screenshots from the web; set the base address before publishing.
set(CK_HOMEPAGE_URL "https://play.google.com/store/apps/details?id=com.cratekeeper.game" CACHE STRING
    "The game's home page, for the AppStream metainfo")
set(CK_SCREENSHOT_URL "https://cratekeeper.example/screenshots" CACHE STRING
    "Where docs/screenshots/*.png are published, for the AppStream metainfo")
configure_file(${ck_desktop}/cratekeeper.metainfo.xml.in ${PROJECT_BINARY_DIR}/com.cratekeeper.game.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/com.cratekeeper.game.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages and the changelog are filled in for this install (data folder, version) and go
# compressed, as man and Debian expect; -n keeps the package the same from build to build.
set(CPACK_PACKAGE_CONTACT "Crate Keeper developers <games@cratekeeper.example>" CACHE STRING
    "Maintainer of the Debian package")
function(ck_install_gzipped source name destination)
  set(filled ${PROJECT_BINARY_DIR}/installed/${name})
  configure_file(${source} ${filled} @ONLY)
  add_custom_command(OUTPUT ${filled}.gz COMMAND gzip -9 -n -f -k ${filled} DEPENDS ${filled} VERBATIM)
  add_custom_target(ck_gzip_${name} ALL DEPENDS ${filled}.gz)
  install(FILES ${filled}.gz DESTINATION ${destination})
endfunction()
foreach(page cratekeeper.6 cratekeeper-levels.6)
  ck_install_gzipped(${PROJECT_SOURCE_DIR}/docs/man/${page} ${page} ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
set(ck_doc ${CMAKE_INSTALL_DATADIR}/doc/cratekeeper)
ck_install_gzipped(${ck_desktop}/changelog.in changelog ${ck_doc})
install(FILES ${ck_desktop}/copyright DESTINATION ${ck_doc})

include(cmake/CkPackage.cmake)
