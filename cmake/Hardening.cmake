# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): checked
# string and memory functions where the optimiser can see the buffers' sizes, stack canaries,
# and the relocations read-only and bound at start. PIE is g++'s default on Debian already.
# None of it touches the arithmetic, so -ffp-contract=off and the pixels stay as they are.
#
# The sanitizer and fuzzer builds leave it out: their runtimes intercept the same functions
# that fortify replaces, and what they check is the unhardened code.
add_library(rf-hardening INTERFACE)
if(NOT (RF_SANITIZE OR RF_FUZZ OR RF_SANITIZE_THREAD))
  # glibc warns that fortify needs optimisation, and does nothing without it.
  target_compile_definitions(rf-hardening INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  target_compile_options(rf-hardening INTERFACE -fstack-protector-strong)
  target_link_options(rf-hardening INTERFACE LINKER:-z,relro,-z,now)
endif()
# Every target made after this point uses it: the libraries as much as the programs, since
# their code is what ends up in the programs.
link_libraries(rf-hardening)
