# Runs one session script with fresh persistent and gallery folders; fails on a non-zero exit.
# EXTRA: one further flag of the executable ("--java=jvm").
# GALLERY_FILE: a plain file of that name is put in the gallery folder (where an album would go).
# TEMPLATE, TEXTS, LANGUAGE: the session is the template with each @key@ replaced by the text of
# that key for LANGUAGE in the JSON table TEXTS ({"en": {"key": "text", ...}, ...}).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/gallery)
if(DEFINED GALLERY_FILE)
    file(WRITE "${WORK}/gallery/${GALLERY_FILE}" "")
endif()
if(DEFINED TEMPLATE)
    file(READ ${TEXTS} table)
    string(JSON count LENGTH "${table}" ${LANGUAGE})
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON key MEMBER "${table}" ${LANGUAGE} ${i})
        string(JSON ${key} GET "${table}" ${LANGUAGE} ${key})
    endforeach()
    set(SESSION ${WORK}/session.session)
    configure_file(${TEMPLATE} ${SESSION} @ONLY)
endif()
execute_process(COMMAND ${MODSHELF} --headless --script ${SESSION} --data ${WORK}/data --gallery ${WORK}/gallery ${EXTRA}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "session ${SESSION} exited with ${result}")
endif()
