# Installs the man page made for the prefix of this install (cmake --install --prefix, or CPack's),
# which may differ from the prefix the build was configured with.
# The install rule sets MODSHELF_MANPAGE (the generator), MODSHELF_MAN_TEMPLATE, MODSHELF_MAN_VALUES
# and the build's CMAKE_INSTALL_DATADIR and CMAKE_INSTALL_MANDIR as MODSHELF_MAN_DATADIR and
# MODSHELF_MAN_MANDIR.
foreach(dir DATADIR MANDIR)
    if(IS_ABSOLUTE "${MODSHELF_MAN_${dir}}")
        set(${dir} "${MODSHELF_MAN_${dir}}")
    else()
        set(${dir} "${CMAKE_INSTALL_PREFIX}/${MODSHELF_MAN_${dir}}")
    endif()
endforeach()
set(page "${MANDIR}/man1/modshelf.1")
set(staged "$ENV{DESTDIR}${page}")
message(STATUS "Installing: ${staged}.gz")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${MANDIR}/man1")
execute_process(COMMAND "${MODSHELF_MANPAGE}" "${MODSHELF_MAN_TEMPLATE}" "${staged}" ${MODSHELF_MAN_VALUES}
                        "DATA_DIR=${DATADIR}/modshelf" "MODULES_DIR=${CMAKE_INSTALL_PREFIX}/lib/modshelf"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nf "${staged}" COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${staged}.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${page}.gz")
