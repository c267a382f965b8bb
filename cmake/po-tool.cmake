# The steps of building the catalogues, run as `cmake -P` so that the tools'
# chatter (xgettext warns of every non-ASCII text, and the game's are
# Hungarian) shows only when a step fails:
#
#   STEP=template  xgettext ARGS (a list) into OUT
#   STEP=check     PO against the template POT: every text in it is
#                  translated, it holds no text that is not, its header names
#                  LANGUAGE, msgfmt --check passes; compiled into MO if given
#   STEP=own       the program's own language: POT with every text as itself,
#                  its header naming LANGUAGE, compiled into MO
cmake_minimum_required(VERSION 3.25)

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what}:\n${out}")
    endif()
endfunction()

if(STEP STREQUAL "template")
    run("xgettext could not make ${OUT}" ${XGETTEXT} ${ARGS} -o ${OUT})
elseif(STEP STREQUAL "check")
    run("${PO} lacks a text the program shows, or leaves one untranslated (fuzzy counts as untranslated)"
        ${MSGCMP} ${PO} ${POT})
    run("${PO} holds a text the program no longer shows"
        ${MSGCMP} --use-untranslated ${POT} ${PO})
    file(STRINGS ${PO} named REGEX "^\"Language: ")
    if(NOT named MATCHES "^\"Language: ${LANGUAGE}\\\\n\"$")
        message(FATAL_ERROR "${PO}: its header must say \"Language: ${LANGUAGE}\\n\", as its name does")
    endif()
    if(NOT MO)
        set(MO /dev/null)
    endif()
    run("${PO} is malformed" ${MSGFMT} --check --check-accelerators=& -o ${MO} ${PO})
elseif(STEP STREQUAL "own")
    run("msgen could not copy ${POT}" ${MSGEN} --no-wrap -o ${MO}.po ${POT})
    file(READ ${MO}.po po)
    string(REPLACE "#, fuzzy\nmsgid \"\"" "msgid \"\"" po "${po}")
    string(REPLACE "\"Language: \\n\"" "\"Language: ${LANGUAGE}\\n\"" po "${po}")
    string(REPLACE "charset=CHARSET" "charset=UTF-8" po "${po}")
    file(WRITE ${MO}.po "${po}")
    run("${MO}.po is malformed" ${MSGFMT} --check -o ${MO} ${MO}.po)
    file(REMOVE ${MO}.po)
else()
    message(FATAL_ERROR "po-tool.cmake: unknown STEP '${STEP}'")
endif()
