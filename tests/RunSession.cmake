# Runs one session script with fresh persistent and gallery folders; fails on a non-zero exit.
# EXTRA: one further flag of the executable ("--java=jvm").
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/gallery)
execute_process(COMMAND ${MODSHELF} --headless --script ${SESSION} --data ${WORK}/data --gallery ${WORK}/gallery ${EXTRA}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "session ${SESSION} exited with ${result}")
endif()
