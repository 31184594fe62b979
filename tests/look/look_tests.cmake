# Included by ctest: one look test per language and screen shape the checker knows
# (--list-shapes), so the shapes run side by side on every core.
#   LOOK_CHECK, LOOK_SHAPE_SCRIPT, LOOK_OUT, LOOK_SCRIPTS, LOOK_LANGUAGES (code:Name ...), LOOK_CMAKE and
#   LOOK_WORKING_DIRECTORY are set before.
execute_process(COMMAND ${LOOK_CHECK} --list-shapes OUTPUT_VARIABLE shapes RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    # Fails in place of the look tests, naming why there are none.
    add_test(look.shapes sh -c "echo \"$1\" >&2; exit 1" sh
             "cannot list the screen shapes: ${LOOK_CHECK} --list-shapes failed (${status}); is it built?")
    set_tests_properties(look.shapes PROPERTIES LABELS release)
    return()
endif()
string(STRIP "${shapes}" shapes)
string(REPLACE "\n" ";" shapes "${shapes}")
foreach(pair ${LOOK_LANGUAGES})
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 code)
    list(GET pair 1 language)
    foreach(shape ${shapes})
        add_test(look.${code}.${shape} ${LOOK_CMAKE} -DCHECK=${LOOK_CHECK} -DSHAPE=${shape} -DLANGUAGE=${language}
                 -DOUT=${LOOK_OUT}/${code}/${shape} "-DSCRIPTS=${LOOK_SCRIPTS}" -P ${LOOK_SHAPE_SCRIPT})
        # Longest first: the time goes with the pixels (shapes are named WIDTHxHEIGHT...), and
        # right-to-left screens are drawn once more for the mirror check.
        set(cost 10)
        if(shape MATCHES "^([0-9]+)x([0-9]+)")
            math(EXPR cost "${CMAKE_MATCH_1} * ${CMAKE_MATCH_2} / 100000")
        endif()
        if(code STREQUAL "ar")
            math(EXPR cost "${cost} * 2")
        endif()
        set_tests_properties(look.${code}.${shape} PROPERTIES TIMEOUT 300 LABELS release COST ${cost}
                             WORKING_DIRECTORY ${LOOK_WORKING_DIRECTORY})
    endforeach()
endforeach()
