# Where an installed game puts its programs and data. Read before the targets, because the game
# compiles its data folder in. -DCK_GAMES_LAYOUT=ON is Debian's layout for games: programs in
# <prefix>/games, data in <prefix>/share/games/cratekeeper.
include(GNUInstallDirs)
option(CK_GAMES_LAYOUT "Install into games/ and share/games/ as Debian's games do" OFF)
if(CK_GAMES_LAYOUT)
  set(CK_INSTALL_BINDIR games)
  set(CK_INSTALL_ASSETDIR ${CMAKE_INSTALL_DATADIR}/games/cratekeeper)
else()
  set(CK_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(CK_INSTALL_ASSETDIR ${CMAKE_INSTALL_DATADIR}/cratekeeper)
endif()
# The data folder as the game sees it from its own folder, so an unpacked or moved install works.
cmake_path(ABSOLUTE_PATH CK_INSTALL_BINDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE ck_full_bindir)
cmake_path(ABSOLUTE_PATH CK_INSTALL_ASSETDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE CK_INSTALL_FULL_ASSETDIR)
cmake_path(RELATIVE_PATH CK_INSTALL_FULL_ASSETDIR BASE_DIRECTORY ${ck_full_bindir}
           OUTPUT_VARIABLE CK_ASSETDIR_FROM_BINDIR)
