# Runs the content check over texts that hold a character no font has (U+10FFFD, a private-use
# code point): one in a scene's Arabic label, one in a script's Russian text written as an escape.
# It must fail naming each: where the text is, the text and the character. Beside them, texts with
# a check mark (U+2713), which the app's own faces lack and a fallback font has, pass.
#   -DCHECK=modshelf_contentcheck -DSTREAMING=dir -DPACKS=dir -DSCENES=dir -DIMAGES=dir -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(COPY ${SCENES}/ DESTINATION ${WORK}/scenes)
foreach(edit "sample_title.json|ar|\"\\u0645\\u062B\\u0627\\u0644 \\uDBFF\\uDFFD\""
             "sample_body.json|ru|\"\\u2713 \\u0413\\u043E\\u0442\\u043E\\u0432\\u043E\"")
    string(REPLACE "|" ";" edit "${edit}")
    list(GET edit 0 name)
    list(GET edit 1 language)
    list(GET edit 2 value)
    file(READ ${WORK}/scenes/install/texts/${name} json)
    string(JSON json SET "${json}" root label text ${language} "${value}")
    file(WRITE ${WORK}/scenes/install/texts/${name} "${json}")
endforeach()
file(WRITE ${WORK}/app/skins/Notice.h [==[
#pragma once

#include "app/catalog/AppLanguage.h"

namespace app {

// A toast after a failed save.
inline constexpr LocalizedText not_saved{"Not saved \u2713", "Не сохранено \U0010FFFD",
                                         "No se guardó", "Não salvo", "لم يُحفظ"};

}  // namespace app
]==])

execute_process(COMMAND ${CHECK} --streaming ${STREAMING} --packs ${PACKS} --scenes ${WORK}/scenes --images ${IMAGES}
                        --sources ${WORK}/app
    RESULT_VARIABLE rc ERROR_VARIABLE out OUTPUT_VARIABLE out_stdout)
# The check marks have a fallback font, so nothing else is reported.
include(${CMAKE_CURRENT_LIST_DIR}/ExpectReport.cmake)
expect_report("${rc}" "${out}" 3
        "content check: scene install/file_opener_sample.json: /Sample22/Title, label text (ar): \"مثال 􏿽\" has U+10FFFD, a character no font on this machine has"
        "content check: app/skins/Notice.h:8 (not_saved): \"Не сохранено 􏿽\" has U+10FFFD, a character no font on this machine has")
