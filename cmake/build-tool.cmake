# mirvanto_build_tool(NAME SOURCE [INCLUDES folders...]): a one-file program
# that runs during the build (it may include the tree's headers and those of
# the folders named, and links no library), made for
# the machine that builds. Natively it is a target of the build; when the
# build is for another machine (another architecture, as in Debian's cross
# builds, or the page) the build machine's own compiler makes it:
# MIRVANTO_BUILD_CXX, from CXX_FOR_BUILD where that is set, otherwise c++.
# Sets NAME_COMMAND, what a custom command runs and depends on.
if(DEFINED ENV{CXX_FOR_BUILD})
    set(build_cxx_default $ENV{CXX_FOR_BUILD})
else()
    set(build_cxx_default c++)
endif()
set(MIRVANTO_BUILD_CXX ${build_cxx_default} CACHE STRING
    "The build machine's C++ compiler, for the tools run during a cross build")

function(mirvanto_build_tool name source)
    cmake_parse_arguments(TOOL "" "" "INCLUDES" ${ARGN})
    if(NOT CMAKE_CROSSCOMPILING)
        add_executable(${name} ${source})
        target_include_directories(${name} PRIVATE ${TOOL_INCLUDES})
        set(${name}_COMMAND ${name} PARENT_SCOPE)
        return()
    endif()
    list(TRANSFORM TOOL_INCLUDES PREPEND -I)
    set(tool ${CMAKE_BINARY_DIR}/build-tools/${name})
    add_custom_command(
        OUTPUT ${tool}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/build-tools
        COMMAND ${MIRVANTO_BUILD_CXX} -std=c++20 -O1 -fwrapv -I${CMAKE_SOURCE_DIR} ${TOOL_INCLUDES} -MD -MF
                ${tool}.d -o ${tool} ${source}
        DEPENDS ${source}
        DEPFILE ${tool}.d
        COMMENT "Building ${name} for the build machine"
        VERBATIM)
    add_custom_target(${name} DEPENDS ${tool})
    set(${name}_COMMAND ${tool} PARENT_SCOPE)
endfunction()
