# `cpack -G DEB` in the build directory: one package with both programs, its dependencies
# worked out by dpkg-shlibdeps from the installed executables.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME recursive-figures)
set(CPACK_PACKAGE_VENDOR "The Recursive Figures authors")
set(CPACK_PACKAGE_CONTACT "The Recursive Figures authors <authors@recursive.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draws a Sierpinski triangle, a random tree and a dragon polyline")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small desktop program that draws three recursive line figures, each on its own page
of one window, and figure-render, which draws a page's figure off-screen and writes the
picture or the segment list.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://recursive.example.org/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its platform plugins at run time, so no library names them; nor the fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-urw-base35")
set(CPACK_STRIP_FILES ON)
include(CPack)
