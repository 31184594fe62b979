# Runs the look check of one language on one screen shape, with storage of its own; the
# screenshots stay in OUT.
#   -DCHECK=modshelf_look_check -DSHAPE=1080x1920 -DLANGUAGE=English -DOUT=dir -DSCRIPTS=a.session;b.session
set(scripts "")
foreach(s ${SCRIPTS})
    list(APPEND scripts --script ${s})
endforeach()
file(REMOVE_RECURSE ${OUT}-data ${OUT}-gallery)
execute_process(COMMAND ${CHECK} --shape ${SHAPE} --language ${LANGUAGE} --shots ${OUT} ${scripts}
                        --data ${OUT}-data --gallery ${OUT}-gallery
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the look falls short on ${SHAPE} in ${LANGUAGE}")
endif()
