# The game's words in other languages (GNU gettext). The texts the game shows
# are marked N_("...") where the code writes them, in Hungarian, as the game
# always showed them; they are the message ids. Each language of po/LINGUAS
# (cmake/languages.cmake) has its catalogue po/CODE.po, checked against the
# template made from the code and compiled into
# locale/CODE/LC_MESSAGES/mirvanto.mo in the build folder, where both
# programs find it, and installed under the locale folder.
# Hungarian has an identity catalogue of its own, so that a LANGUAGE list
# such as hu:en stops at Hungarian.
#
# The menu entry and the metainfo are written in English in desktop/; their
# words in every other language the game speaks (po/desktop/CODE.po) are
# merged into the copies that are installed, made in desktop/ of the build
# folder.
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)
find_program(MSGCMP msgcmp REQUIRED)
find_program(MSGEN msgen REQUIRED)

# Its -D settings come before the script (-P po_script, last).
set(po_tool ${CMAKE_COMMAND} -DXGETTEXT=${XGETTEXT} -DMSGFMT=${MSGFMT} -DMSGCMP=${MSGCMP}
    -DMSGEN=${MSGEN})
set(po_script -P ${CMAKE_SOURCE_DIR}/cmake/po-tool.cmake)
set(po_build ${CMAKE_BINARY_DIR}/po)
set(locale_build ${CMAKE_BINARY_DIR}/locale)

# The game's texts, from every source that may show one.
file(GLOB_RECURSE text_sources RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h
    ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
    ${CMAKE_SOURCE_DIR}/gfx/*.cpp ${CMAKE_SOURCE_DIR}/gfx/*.h
    ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.h)
list(SORT text_sources)
string(REPLACE ";" "\n" text_source_lines "${text_sources}")
file(WRITE ${po_build}/POTFILES "${text_source_lines}\n")
set(game_template ${po_build}/${MIRVANTO_TEXT_DOMAIN}.pot)
add_custom_command(
    OUTPUT ${game_template}
    COMMAND ${po_tool} -DSTEP=template -DOUT=${game_template}
        "-DARGS=--language=C++;--from-code=UTF-8;--keyword=N_;--add-comments=TRANSLATORS:;--package-name=${MIRVANTO_TEXT_DOMAIN};--directory=${CMAKE_SOURCE_DIR};--files-from=${po_build}/POTFILES"
        ${po_script}
    DEPENDS ${text_sources} ${po_build}/POTFILES ${CMAKE_SOURCE_DIR}/cmake/po-tool.cmake
    COMMENT "Collecting the game's texts"
    VERBATIM)

# A language that went leaves no catalogue behind, which a test would find.
file(GLOB built_languages LIST_DIRECTORIES true RELATIVE ${locale_build} ${locale_build}/*)
foreach(language ${built_languages})
    if(NOT language IN_LIST MIRVANTO_LANGUAGES AND NOT language STREQUAL MIRVANTO_OWN_LANGUAGE)
        file(REMOVE_RECURSE ${locale_build}/${language})
    endif()
endforeach()
set(catalogue_files)
foreach(language ${MIRVANTO_LANGUAGES} ${MIRVANTO_OWN_LANGUAGE})
    set(mo ${locale_build}/${language}/LC_MESSAGES/${MIRVANTO_TEXT_DOMAIN}.mo)
    if(language STREQUAL MIRVANTO_OWN_LANGUAGE)
        set(step -DSTEP=own)
        set(po)
    else()
        set(step -DSTEP=check -DPO=${CMAKE_SOURCE_DIR}/po/${language}.po)
        set(po ${CMAKE_SOURCE_DIR}/po/${language}.po)
    endif()
    add_custom_command(
        OUTPUT ${mo}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${locale_build}/${language}/LC_MESSAGES
        COMMAND ${po_tool} ${step} -DPOT=${game_template} -DLANGUAGE=${language} -DMO=${mo}
        ${po_script}
        DEPENDS ${po} ${game_template} ${CMAKE_SOURCE_DIR}/cmake/po-tool.cmake
        COMMENT "Checking and compiling the game's catalogue for ${language}"
        VERBATIM)
    list(APPEND catalogue_files ${mo})
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()

# The menu entry and the metainfo, with their translations merged in.
set(desktop_po ${CMAKE_SOURCE_DIR}/po/desktop)
set(desktop_template ${po_build}/desktop.pot)
set(desktop_sources ${CMAKE_SOURCE_DIR}/desktop/${MIRVANTO_APP_ID}.desktop
    ${CMAKE_SOURCE_DIR}/desktop/${MIRVANTO_APP_ID}.metainfo.xml)
add_custom_command(
    OUTPUT ${desktop_template}
    COMMAND ${po_tool} -DSTEP=template -DOUT=${desktop_template}
        "-DARGS=--from-code=UTF-8;--package-name=${MIRVANTO_TEXT_DOMAIN};${desktop_sources}"
        ${po_script}
    DEPENDS ${desktop_sources} ${CMAKE_SOURCE_DIR}/cmake/po-tool.cmake
    COMMENT "Collecting the menu entry's and the metainfo's texts"
    VERBATIM)
set(desktop_own_language en)
set(desktop_languages ${MIRVANTO_OWN_LANGUAGE} ${MIRVANTO_LANGUAGES})
list(REMOVE_ITEM desktop_languages ${desktop_own_language})
set(desktop_checks)
set(desktop_merges)
set(entry ${CMAKE_SOURCE_DIR}/desktop/${MIRVANTO_APP_ID}.desktop)
set(metainfo ${CMAKE_SOURCE_DIR}/desktop/${MIRVANTO_APP_ID}.metainfo.xml)
foreach(language ${desktop_languages})
    if(NOT EXISTS ${desktop_po}/${language}.po)
        message(FATAL_ERROR "po/desktop/${language}.po is missing: the menu entry's and the "
                            "metainfo's words in ${language} (CONTRIBUTING.md, Adding a language)")
    endif()
    set(checked ${po_build}/desktop-${language}.checked)
    add_custom_command(
        OUTPUT ${checked}
        COMMAND ${po_tool} -DSTEP=check -DPO=${desktop_po}/${language}.po -DPOT=${desktop_template}
            -DLANGUAGE=${language} ${po_script}
        COMMAND ${CMAKE_COMMAND} -E touch ${checked}
        DEPENDS ${desktop_po}/${language}.po ${desktop_template}
            ${CMAKE_SOURCE_DIR}/cmake/po-tool.cmake
        COMMENT "Checking the menu entry's and the metainfo's catalogue for ${language}"
        VERBATIM)
    list(APPEND desktop_checks ${checked} ${desktop_po}/${language}.po)
    # One language at a time, each into the copy the one before made.
    set(next_entry ${po_build}/desktop-${language}.desktop)
    set(next_metainfo ${po_build}/desktop-${language}.metainfo.xml)
    list(APPEND desktop_merges
        COMMAND ${MSGFMT} --desktop --template=${entry} -l ${language}
            -o ${next_entry} ${desktop_po}/${language}.po
        COMMAND ${MSGFMT} --xml --template=${metainfo} -l ${language}
            -o ${next_metainfo} ${desktop_po}/${language}.po)
    set(entry ${next_entry})
    set(metainfo ${next_metainfo})
endforeach()
set(MIRVANTO_DESKTOP_ENTRY ${CMAKE_BINARY_DIR}/desktop/${MIRVANTO_APP_ID}.desktop)
set(MIRVANTO_METAINFO ${CMAKE_BINARY_DIR}/desktop/${MIRVANTO_APP_ID}.metainfo.xml)
add_custom_command(
    OUTPUT ${MIRVANTO_DESKTOP_ENTRY} ${MIRVANTO_METAINFO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop
    ${desktop_merges}
    COMMAND ${CMAKE_COMMAND} -E copy ${entry} ${MIRVANTO_DESKTOP_ENTRY}
    COMMAND ${CMAKE_COMMAND} -E copy ${metainfo} ${MIRVANTO_METAINFO}
    DEPENDS ${desktop_sources} ${desktop_checks}
    COMMENT "Merging the translations into the menu entry and the metainfo"
    VERBATIM)

add_custom_target(catalogues ALL DEPENDS ${catalogue_files} ${MIRVANTO_DESKTOP_ENTRY}
    ${MIRVANTO_METAINFO})
