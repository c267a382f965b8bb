# The page's build: the libraries the drawing layer needs, made for the
# browser by tools/web-deps.sh from Debian's sources, stand in for the
# system's under the names the platform targets link. The page has no
# installed fonts to match and writes no files, so neither fontconfig nor
# libpng comes along.
set(MIRVANTO_WEB_DEPS "${CMAKE_BINARY_DIR}/../web-libs" CACHE PATH
    "The page's libraries: the link tools/web-deps.sh makes")
get_filename_component(web_deps "${MIRVANTO_WEB_DEPS}" ABSOLUTE)
foreach(lib SDL2 SDL2_ttf harfbuzz freetype)
    if(NOT EXISTS "${web_deps}/lib/lib${lib}.a")
        message(FATAL_ERROR "${web_deps}/lib/lib${lib}.a is missing: run tools/web-deps.sh "
                            "(make web does)")
    endif()
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include/SDL2;${web_deps}/include"
    INTERFACE_LINK_LIBRARIES "${web_deps}/lib/libSDL2.a")
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2_TTF PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include/SDL2;${web_deps}/include"
    INTERFACE_LINK_LIBRARIES
        "${web_deps}/lib/libSDL2_ttf.a;${web_deps}/lib/libharfbuzz.a;${web_deps}/lib/libfreetype.a;${web_deps}/lib/libSDL2.a")
