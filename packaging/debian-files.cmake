# Run by CPack after it installed the package's files into its staging folder, before it packs them:
# what Debian's rules want beyond a plain installation. Manual pages are gzip-compressed, and the
# package's changelog lies beside its copyright as changelog.gz, both with `gzip -9n` (no name or
# time in the header: the same bytes at every build).
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1")
file(GLOB_RECURSE copyright "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/ferolin/copyright")
if(NOT pages OR NOT copyright)
  message(FATAL_ERROR "No manual pages or copyright below ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
get_filename_component(doc "${copyright}" DIRECTORY)
file(COPY_FILE "${CPACK_FEROLIN_CHANGELOG}" "${doc}/changelog")
execute_process(COMMAND gzip -9nf "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
