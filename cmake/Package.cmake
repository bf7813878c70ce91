# `cpack -G DEB` in the build directory: one package with both programs, its dependencies
# worked out by dpkg-shlibdeps from the installed executables.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME recursive-figures)
set(CPACK_PACKAGE_VENDOR "The Recursive Figures authors")
set(CPACK_PACKAGE_CONTACT "The Recursive Figures authors <authors@recursive.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draws a Sierpinski triangle, a random tree and a dragon polyline")
# Debian keeps the lines of a description within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small desktop program that draws three recursive line figures, each on its
own page of one window: a Sierpinski triangle, a random binary tree and a
dragon polyline. Also figure-render, which draws a page's figure off-screen
and writes the picture or the segment list.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://recursive.example.org/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its platform plugins at run time, so no library names them; nor the fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-urw-base35")
set(CPACK_STRIP_FILES ON)
include(CPack)

# strip keeps the .comment section, the compilers' names and versions, which nothing reads at
# run time. A stripped install (cpack, or cmake --install --strip) drops it too; the build's
# own programs keep theirs.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(Program $<TARGET_FILE_NAME:recursive-figures> $<TARGET_FILE_NAME:figure-render>)
      execute_process(
        COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${Program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# What Debian asks of every package's documentation folder: the licence in the machine-readable
# form, with the terms taken from LICENSE, and the changelog, compressed as dpkg would. With a
# version that has no Debian revision the package is a native one, whose changelog is
# changelog.gz (changelog.Debian.gz belongs to packages of someone else's upstream source).
set(RF_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
file(READ ${CMAKE_SOURCE_DIR}/LICENSE RF_LICENSE)
string(FIND "${RF_LICENSE}" "Permission is hereby granted" RF_TERMS_START)
if(RF_TERMS_START EQUAL -1)
  message(FATAL_ERROR "LICENSE does not hold the MIT terms that the copyright file quotes")
endif()
string(SUBSTRING "${RF_LICENSE}" ${RF_TERMS_START} -1 RF_LICENSE_TERMS)
string(STRIP "${RF_LICENSE_TERMS}" RF_LICENSE_TERMS)
# A licence's text in the copyright file is indented by one space, its empty lines written " .".
string(REPLACE "\n\n" "\n.\n" RF_LICENSE_TERMS "${RF_LICENSE_TERMS}")
string(REPLACE "\n" "\n " RF_LICENSE_TERMS " ${RF_LICENSE_TERMS}")
configure_file(${CMAKE_SOURCE_DIR}/package/copyright.in ${CMAKE_BINARY_DIR}/package/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND ${GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/package/changelog > ${CMAKE_BINARY_DIR}/package/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/package/changelog
  COMMENT "The package's changelog")
add_custom_target(package-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION ${RF_PACKAGE_DOC_DIR})
