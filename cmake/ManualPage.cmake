# A section-1 manual page made from a program's --help and --version by help2man, compressed
# as Debian keeps them, built with everything else and installed with the program. Every page
# ends with the licence (copyright.h2m).
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

# A third argument names a help2man include file: sections that --help is too short to carry.
function(rf_manual_page Target Summary)
  set(Page ${CMAKE_CURRENT_BINARY_DIR}/${Target}.1)
  set(Include)
  set(IncludeFile)
  if(ARGC GREATER 2)
    set(IncludeFile ${CMAKE_CURRENT_SOURCE_DIR}/${ARGV2})
    set(Include --include=${IncludeFile})
  endif()
  add_custom_command(
    OUTPUT ${Page}.gz
    COMMAND ${HELP2MAN} --no-info --section=1 --name=${Summary} ${Include}
            --include=${CMAKE_SOURCE_DIR}/cmake/copyright.h2m --output=${Page} $<TARGET_FILE:${Target}>
    COMMAND ${GZIP} -9 -n -f ${Page}
    DEPENDS ${Target} ${IncludeFile} ${CMAKE_SOURCE_DIR}/cmake/copyright.h2m
    COMMENT "Manual page of ${Target}"
    VERBATIM)
  add_custom_target(${Target}-manual-page ALL DEPENDS ${Page}.gz)
  install(FILES ${Page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
