# The Debian package (scripts/package-deb): the install above, with dependencies worked out from
# the programs' shared libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cratekeeper)
set(CPACK_PACKAGE_VENDOR "Crate Keeper developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "box-pushing puzzle game with 1000 stages")
set(CPACK_PACKAGE_DESCRIPTION
    "Walk the keeper around a warehouse and push every crate onto a goal.\n"
    "Crates can only be pushed, one at a time, never pulled. There are 1000 stages\n"
    "of rising difficulty, each with a three-star move target, and an undo, a wall\n"
    "bomb, a teleport and a hint to spend. Packs of levels in the common\n"
    "box-pushing text notation play too. The level tools (solver, generator,\n"
    "verifier) come in the package.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CK_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game loads the mixer at run time rather than linking it, so the shared libraries cannot show
# it: named here, from the version whose functions the game calls (Mix_MusicDuration).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
