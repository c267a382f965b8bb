# The page's faces: each of FACES cut down to the glyphs the game can show,
# into OUT, with pyftsubset (PYFTSUBSET): printable ASCII, Latin-1 and
# Latin Extended-A, and every character of the catalogues CATALOGUES. The
# outlines, their hinting, metrics and kerning stay as they were, so that
# every glyph kept draws to the same pixels as from the whole face.
#   cmake -DPYFTSUBSET=... -DOUT=DIR "-DFACES=a;b" "-DCATALOGUES=c;d" -P cmake/subset_faces.cmake
set(text "")
foreach(catalogue IN LISTS CATALOGUES)
    file(READ "${catalogue}" content)
    string(APPEND text "${content}")
endforeach()
file(MAKE_DIRECTORY "${OUT}")
file(WRITE "${OUT}/catalogues.txt" "${text}")
foreach(face IN LISTS FACES)
    get_filename_component(name "${face}" NAME)
    execute_process(
        COMMAND "${PYFTSUBSET}" "${face}" "--output-file=${OUT}/${name}"
            "--text-file=${OUT}/catalogues.txt" --unicodes=U+0020-007E,U+00A0-017F
            --layout-features=* --glyph-names --symbol-cmap --legacy-cmap --notdef-glyph
            --notdef-outline --recommended-glyphs --name-IDs=* --name-legacy --name-languages=*
        RESULT_VARIABLE status
        ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "pyftsubset could not cut ${face} down: ${errors}")
    endif()
endforeach()
