# The typefaces the programs carry, found at configure time: in the folder
# MIRVANTO_FONT_DIR names, or else through fontconfig, which knows them
# wherever a distribution installed them. Whichever way, a face must be a
# regular file (a FIFO would hold the embed step forever) that FreeType
# opens as the family and style asked for: the programs would otherwise
# build, then draw no text.
set(MIRVANTO_FONT_DIR "" CACHE PATH
    "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf (empty: ask fontconfig)")
find_program(MIRVANTO_FC_MATCH fc-match)
set(mirvanto_faces_dir ${CMAKE_CURRENT_LIST_DIR})

set(mirvanto_face_ways
    "Install the DejaVu fonts where fontconfig finds them (on Debian the packages "
    "fonts-dejavu-core and fontconfig, which tools/install-deps.sh installs), or "
    "set -DMIRVANTO_FONT_DIR=FOLDER to the folder that holds DejaVuSans.ttf and "
    "DejaVuSans-Bold.ttf.")
string(CONCAT mirvanto_face_ways ${mirvanto_face_ways})

# mirvanto_check_face(PATH STYLE): stops the configure, saying why, unless
# PATH is a regular file that opens as DejaVu Sans of STYLE.
function(mirvanto_check_face path style)
    set(refused "The built-in face DejaVu Sans ${style}, ${path}, cannot be used")
    execute_process(COMMAND test -f "${path}" RESULT_VARIABLE regular)
    if(NOT regular EQUAL 0)
        message(FATAL_ERROR "${refused}: it is not a regular file. ${mirvanto_face_ways}")
    endif()
    file(READ "${path}" magic LIMIT 4 HEX)
    # TrueType, Apple's TrueType, OpenType and a collection.
    if(NOT magic MATCHES "^(00010000|74727565|4f54544f|74746366)$")
        message(FATAL_ERROR "${refused}: it is no TrueType or OpenType face. ${mirvanto_face_ways}")
    endif()
    # A cross build cannot run what it builds; the check above stands alone.
    if(CMAKE_CROSSCOMPILING OR NOT TARGET PkgConfig::SDL2_TTF)
        return()
    endif()
    try_run(run_result compile_result ${CMAKE_BINARY_DIR}/face-check
        ${mirvanto_faces_dir}/face_check.c
        LINK_LIBRARIES PkgConfig::SDL2_TTF PkgConfig::SDL2
        COMPILE_OUTPUT_VARIABLE compiled
        RUN_OUTPUT_VARIABLE opened
        ARGS "${path}")
    if(NOT compile_result)
        message(FATAL_ERROR "The check of the built-in faces does not build:\n${compiled}")
    endif()
    if(NOT run_result EQUAL 0)
        message(FATAL_ERROR "${refused}: ${opened}. ${mirvanto_face_ways}")
    endif()
    if(NOT opened STREQUAL "DejaVu Sans|${style}")
        message(FATAL_ERROR
            "${refused}: FreeType opens it as '${opened}' (family|style). ${mirvanto_face_ways}")
    endif()
endfunction()

# mirvanto_find_face(VAR FILE STYLE): VAR is the path of the DejaVu Sans face
# FILE, of STYLE; stops the configure with both ways to provide it when
# neither finds it.
function(mirvanto_find_face var file style)
    set(path "")
    if(MIRVANTO_FONT_DIR)
        set(path "${MIRVANTO_FONT_DIR}/${file}")
        set(why "MIRVANTO_FONT_DIR (${MIRVANTO_FONT_DIR}) holds no ${file}")
    elseif(MIRVANTO_FC_MATCH)
        # fc-match always answers, with the nearest face it has: only the
        # exact family, style and file will do.
        execute_process(
            COMMAND ${MIRVANTO_FC_MATCH} -f "%{family[0]}|%{style[0]}|%{file}"
                    "DejaVu Sans:style=${style}"
            OUTPUT_VARIABLE match ERROR_QUIET)
        if(match MATCHES "^DejaVu Sans\\|${style}\\|(.*/${file})$")
            set(path "${CMAKE_MATCH_1}")
        endif()
        if(match)
            set(why "fontconfig's nearest face is '${match}'")
        else()
            set(why "fontconfig's fc-match gave no answer")
        endif()
    else()
        set(why "fontconfig's fc-match is not installed")
    endif()
    if(NOT path OR (NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}"))
        message(FATAL_ERROR
            "The built-in face DejaVu Sans ${style} (${file}) was not found: ${why}. "
            "${mirvanto_face_ways}")
    endif()
    mirvanto_check_face("${path}" "${style}")
    set(${var} "${path}" PARENT_SCOPE)
endfunction()
