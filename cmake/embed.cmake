# Builds files into the program: mirvanto_embed(TARGET FUNCTION FILE...) makes
# a static library whose FUNCTION (a qualified name such as gdi::builtin_faces)
# returns the files, by base name, as a files::BuiltinFiles table.
# It runs at build time, so the page's build makes it with the machine's own
# compiler; the file is not named as its target, or make would take the one
# for the other and build it again every time.
if(EMSCRIPTEN)
    set(embed_tool ${CMAKE_BINARY_DIR}/host-tools/mirvanto-embed)
    add_custom_command(
        OUTPUT ${embed_tool}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host-tools
        COMMAND c++ -std=c++20 -O1 -o ${embed_tool} ${CMAKE_SOURCE_DIR}/tools/embed/embed.cpp
        DEPENDS ${CMAKE_SOURCE_DIR}/tools/embed/embed.cpp
        COMMENT "Building the embedding tool for this machine"
        VERBATIM)
    add_custom_target(mirvanto-embed DEPENDS ${embed_tool})
else()
    add_executable(mirvanto-embed ${CMAKE_SOURCE_DIR}/tools/embed/embed.cpp)
    set(embed_tool mirvanto-embed)
endif()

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
