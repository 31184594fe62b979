# Runs the look check of one language on every screen shape the checker knows, each in a process
# of its own, and fails naming the shapes that fall short.
#   -DCHECK=modshelf_look_check -DLANGUAGE=English -DOUT=dir -DSCRIPTS=a.session;b.session
execute_process(COMMAND ${CHECK} --list-shapes OUTPUT_VARIABLE shapes RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot list the shapes: ${CHECK} --list-shapes failed")
endif()
string(STRIP "${shapes}" shapes)
string(REPLACE "\n" ";" shapes "${shapes}")
set(scripts "")
foreach(s ${SCRIPTS})
    list(APPEND scripts --script ${s})
endforeach()
set(failed "")
foreach(shape ${shapes})
    file(REMOVE_RECURSE ${OUT}/${shape}-data ${OUT}/${shape}-gallery)
    execute_process(COMMAND ${CHECK} --shape ${shape} --language ${LANGUAGE}
                            --shots ${OUT}/${shape} ${scripts} --data ${OUT}/${shape}-data --gallery ${OUT}/${shape}-gallery
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(APPEND failed ${shape})
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "the look falls short on: ${failed}")
endif()
