# Builds files into the program: mirvanto_embed(TARGET FUNCTION FILE...) makes
# a static library whose FUNCTION (a qualified name such as gdi::builtin_faces)
# returns the files, by base name, as a files::BuiltinFiles table.
# It runs at build time, so a build for another machine (the page, another
# architecture) makes it with the build machine's own compiler.
include(${CMAKE_CURRENT_LIST_DIR}/build-tool.cmake)
mirvanto_build_tool(mirvanto-embed ${CMAKE_SOURCE_DIR}/tools/embed/embed.cpp)
set(embed_tool ${mirvanto-embed_COMMAND})

function(mirvanto_embed target function)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${embed_tool} ${out} ${function} ${ARGN}
        DEPENDS mirvanto-embed ${embed_tool} ${ARGN}
        COMMENT "Building ${target} into the program"
        VERBATIM)
    add_library(${target} STATIC ${out})
    target_link_libraries(${target} PUBLIC platform_files)
endfunction()
