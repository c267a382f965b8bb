# mirvanto-sim alone, for another architecture (make test-arches): against
# that architecture's Debian libraries, unpacked into MIRVANTO_SYSROOT by
# tools/cross-sim.sh, with that architecture's cross compiler. The
# libraries are named directly rather than through pkg-config, whose files
# would ask for the -dev package of every library they were built with.
set(MIRVANTO_SYSROOT "" CACHE PATH "Debian's packages of the target architecture, unpacked")
if(NOT EXISTS "${MIRVANTO_SYSROOT}/usr/include/SDL2/SDL.h")
    message(FATAL_ERROR "MIRVANTO_SYSROOT (${MIRVANTO_SYSROOT}) holds no SDL2: "
                        "tools/cross-sim.sh makes it")
endif()
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-multiarch
    OUTPUT_VARIABLE multiarch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(sysroot_libs ${MIRVANTO_SYSROOT}/usr/lib/${multiarch})
# What the libraries themselves link, found where the linker looks for it
# (PulseAudio's own library, which SDL's links, is in a folder of its own).
add_link_options(
    -Wl,-rpath-link,${sysroot_libs}:${MIRVANTO_SYSROOT}/lib/${multiarch}:${sysroot_libs}/pulseaudio)

function(sysroot_library target)
    set(libs)
    foreach(name ${ARGN})
        if(NOT EXISTS ${sysroot_libs}/lib${name}.so)
            message(FATAL_ERROR "${sysroot_libs}/lib${name}.so is missing")
        endif()
        list(APPEND libs ${sysroot_libs}/lib${name}.so)
    endforeach()
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES
            "${MIRVANTO_SYSROOT}/usr/include;${MIRVANTO_SYSROOT}/usr/include/${multiarch};${MIRVANTO_SYSROOT}/usr/include/SDL2"
        INTERFACE_COMPILE_DEFINITIONS _REENTRANT
        INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
sysroot_library(PkgConfig::SDL2 SDL2)
sysroot_library(PkgConfig::SDL2_TTF SDL2_ttf SDL2)
sysroot_library(PkgConfig::PNG png16)
