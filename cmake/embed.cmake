# Builds files into the program: mirvanto_embed(TARGET FUNCTION FILE...) makes
# a static library whose FUNCTION (a qualified name such as gdi::builtin_faces)
# returns the files, by base name, as a files::BuiltinFiles table.
add_executable(mirvanto-embed ${CMAKE_SOURCE_DIR}/tools/embed/embed.cpp)

function(mirvanto_embed target function)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp)
    add_custom_command(
        OUTPUT ${out}
        COMMAND mirvanto-embed ${out} ${function} ${ARGN}
        DEPENDS mirvanto-embed ${ARGN}
        COMMENT "Building ${target} into the program"
        VERBATIM)
    add_library(${target} STATIC ${out})
    target_link_libraries(${target} PUBLIC platform_files)
endfunction()
