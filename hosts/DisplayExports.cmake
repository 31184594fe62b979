# Writes the dynamic list of what the executable shares with the drawing module: the symbols the
# module leaves undefined (the engine, the services, the app) and the inline ones both define,
# whose statics must be one for the two.
#   cmake -DNM=nm -DMODULE=libmodshelf_display.so -DOUT=list -P DisplayExports.cmake
execute_process(COMMAND ${NM} -D ${MODULE} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot list the symbols of ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(list "{\n")
foreach(line ${lines})
    # "address type name" or, for undefined ones, "type name"; names may carry @version.
    if(line MATCHES "^ *([0-9a-f]+ )?([UuVvWw]) ([^@ ]+)")
        string(APPEND list "  ${CMAKE_MATCH_3};\n")
    endif()
endforeach()
string(APPEND list "};\n")
file(WRITE ${OUT}.new "${list}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
