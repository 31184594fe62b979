# Runs the check built with the broken catalogue over a broken copy of the assets and expects a
# failure that names every mistake.
file(REMOVE_RECURSE ${WORK})
file(COPY ${STREAMING}/ DESTINATION ${WORK}/streaming)
file(COPY ${PACKS}/ DESTINATION ${WORK}/packs)
# Skin 5 replaced by a 128x128 picture, skin 6 by a 64x64 one opaque everywhere; the bonus pack
# given the header UUID of the tools pack.
file(COPY_FILE ${PACKS}/furn/pack_icon.png ${WORK}/streaming/Skmoderart5.png)
execute_process(COMMAND ${PACKICON} icon chair "#202020" "#E0E0E0" 64 ${WORK}/streaming/Skmoderart6.png
    RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
    message(FATAL_ERROR "could not draw the opaque skin")
endif()
file(READ ${WORK}/packs/odntoos/behavior_pack/manifest.json tools)
string(JSON tools_uuid GET "${tools}" header uuid)
file(READ ${WORK}/packs/furn/manifest.json furn)
string(JSON furn SET "${furn}" header uuid "\"${tools_uuid}\"")
file(WRITE ${WORK}/packs/furn/manifest.json "${furn}")

execute_process(COMMAND ${CHECK} --streaming ${WORK}/streaming --packs ${WORK}/packs
    RESULT_VARIABLE rc ERROR_VARIABLE out OUTPUT_VARIABLE out_stdout)
# Nothing else is wrong with the copies, so nothing else is reported.
include(${CMAKE_CURRENT_LIST_DIR}/ExpectReport.cmake)
expect_report("${rc}" "${out}" 8
        "content check: catalogue field ModName2ARA is missing"
        "content check: catalogue field AboutModeArabic3 is empty"
        "content check: catalogue field LoadingBar: \"#19AEBZ\" is not a colour"
        "content check: catalogue field Skin4 names Skmoderart9.png, which is not in ${WORK}/streaming"
        "content check: catalogue field Skin5 (Skmoderart5.png): 128x128, a skin must be a 64x64 PNG"
        "content check: catalogue field Skin6 (Skmoderart6.png): "
        "texels outside every face are not transparent (standard 64x64 layout)"
        "content check: packs furn/manifest.json (header) and odntoos/behavior_pack/manifest.json (header) share the UUID ${tools_uuid}")
