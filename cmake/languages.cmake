# The languages the game speaks besides its own: po/LINGUAS, the one list,
# each line a code and, after a #, the language's name in English:
#
#   en  # English
#
# From it come MIRVANTO_LANGUAGES (the codes) and, for --help and the manual
# pages, MIRVANTO_LANGUAGE_NAMES ("English", "English and German") and
# MIRVANTO_LANGUAGE_CODES ("en", "en or de"), also in languages.h; the texts
# that cannot be made from it are checked against it (tests/docs).
set(linguas ${CMAKE_SOURCE_DIR}/po/LINGUAS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${linguas})
file(STRINGS ${linguas} lines REGEX "^[ \t]*[^# \t]")
set(MIRVANTO_LANGUAGES)
set(names)
foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*([A-Za-z][A-Za-z0-9_@]*)[ \t]+#[ \t]*([^ \t].*[^ \t]|[^ \t])[ \t]*$")
        message(FATAL_ERROR "po/LINGUAS: \"${line}\" is not a code and, after a #, the "
                            "language's name in English (en  # English)")
    endif()
    list(APPEND MIRVANTO_LANGUAGES ${CMAKE_MATCH_1})
    list(APPEND names ${CMAKE_MATCH_2})
endforeach()

# "a", "a and b", "a, b and c"; with `last` for "and".
function(spoken_list out last)
    set(items ${ARGN})
    list(LENGTH items count)
    if(count LESS 2)
        set(${out} "${items}" PARENT_SCOPE)
        return()
    endif()
    list(POP_BACK items final)
    list(JOIN items ", " text)
    set(${out} "${text} ${last} ${final}" PARENT_SCOPE)
endfunction()
spoken_list(MIRVANTO_LANGUAGE_NAMES and ${names})
spoken_list(MIRVANTO_LANGUAGE_CODES or ${MIRVANTO_LANGUAGES})
configure_file(${CMAKE_SOURCE_DIR}/cmake/languages.h.in ${CMAKE_BINARY_DIR}/release/languages.h
    @ONLY)
