# Runs a session against a copy of the streaming assets with the files in REMOVE taken out.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/gallery)
file(COPY ${ASSETS}/ DESTINATION ${WORK}/streaming)
foreach(name ${REMOVE})
    file(REMOVE ${WORK}/streaming/${name})
endforeach()
execute_process(COMMAND ${MODSHELF} --headless --script ${SESSION} --data ${WORK}/data --gallery ${WORK}/gallery
                        --assets ${WORK}/streaming
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "session ${SESSION} exited with ${result}")
endif()
