# What `cmake --install` puts where, for a player's system or a package.
# Distributions that keep games apart set CMAKE_INSTALL_BINDIR (Debian's
# package: games).
include(GNUInstallDirs)

# One id names the desktop entry, the icon and the metainfo, so that menus,
# task bars and software centres find one from the other.
set(MIRVANTO_APP_ID invalid.mirvanto.Mirvanto)

# The catalogues, and the menu entry and metainfo with their translations.
include(${CMAKE_CURRENT_LIST_DIR}/translations.cmake)

install(TARGETS mirvanto mirvanto-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(desktop_dir ${CMAKE_SOURCE_DIR}/desktop)
install(FILES ${MIRVANTO_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MIRVANTO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
    install(FILES ${desktop_dir}/icons/mirvanto-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${MIRVANTO_APP_ID}.png)
endforeach()
install(FILES ${desktop_dir}/icons/mirvanto.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MIRVANTO_APP_ID}.svg)

# The manual pages carry the release in their footer; the game's is made by
# tools/manpage, from the game's own tables too.
configure_file(man/mirvanto-sim.6.in man/mirvanto-sim.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/man/mirvanto.6 ${CMAKE_BINARY_DIR}/man/mirvanto-sim.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The README a player's system gets: the tree's, without the sections only
# the tree can use (setting it up, installing it, its documentation folder).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
file(READ ${CMAKE_SOURCE_DIR}/README.md readme)
foreach(section "Set-up" "Installing" "Documentation")
    string(FIND "${readme}" "\n## ${section}\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "README.md has no section '${section}' to leave out of the installed copy")
    endif()
    math(EXPR heading "${start} + 1")
    string(SUBSTRING "${readme}" 0 ${heading} before)
    string(SUBSTRING "${readme}" ${heading} -1 rest)
    string(FIND "${rest}" "\n## " next)
    if(next EQUAL -1)
        set(rest "")
    else()
        math(EXPR next "${next} + 1")
        string(SUBSTRING "${rest}" ${next} -1 rest)
    endif()
    set(readme "${before}${rest}")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/doc/README.md.new "${readme}")
file(COPY_FILE ${CMAKE_BINARY_DIR}/doc/README.md.new ${CMAKE_BINARY_DIR}/doc/README.md
     ONLY_IF_DIFFERENT)
install(FILES ${CMAKE_BINARY_DIR}/doc/README.md LICENSE LICENSE.DejaVu CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
