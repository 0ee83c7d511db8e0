# `cpack` in a build folder makes huedrop_<version>_<arch>.deb, which installs under /usr
# (scripts/package). Its dependencies are the shared libraries' packages, found by dpkg-shlibdeps
# (dpkg-dev), and the font of the labels, which the game finds through fontconfig at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME huedrop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Huedrop maintainers <maintainers@users.noreply.c-seed-6b9d2454.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual one-finger game of a tower of coloured blocks")
# The long description in lines of at most 80 characters, as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "A character bounces on top of a tower of coloured blocks, and the tower and"
       "the character change colour at every landing. A tap drives the character"
       "through the next block, a held finger through block after block: a block of"
       "the character's own colour breaks, any other colour ends the run. Reaching"
       "the platform under the tower wins the level, and every level's tower is a"
       "little taller than the last.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
