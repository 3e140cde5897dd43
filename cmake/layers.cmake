# The program's layers, as the build sees them. Each layer's library has an
# include root of its own, in the build folder, holding links to its own
# folder (or files) of the source tree and nothing else; a library sees its
# own root and, through what it links, the roots of the layers below it. An
# include of a layer above, or beside, is then not found and stops the build:
# `#include "estimate/figure_text/figure_mask.h"` in the arithmetic, or
# `#include "ui/Unit1.h"` in the platform. No layer exports the repository's
# root, and the engine and the error base link no Qt, so Qt's headers are
# not found there either.
#
# airintake_layer(TARGET PATH...): TARGET's include root holds each PATH (a
# folder or a header, relative to the repository's root) at that same path,
# so the code includes every header by its full path from the root.
#
# A header that no source file of its own layer includes would escape that
# check; so, when the tests are built, every header under each PATH (a
# folder's own, not its subfolders', which are layers of their own) is also
# compiled alone, with its layer's include roots only, as TARGET_headers.
function(airintake_layer target)
    set(root ${PROJECT_BINARY_DIR}/layers/${target})
    set(headers)
    foreach(path IN LISTS ARGN)
        set(source ${PROJECT_SOURCE_DIR}/${path})
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "airintake_layer(${target}): no ${path} in the source tree")
        endif()
        get_filename_component(parent ${root}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${source} ${root}/${path} SYMBOLIC)
        if(IS_DIRECTORY ${source})
            file(GLOB folder_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
                ${source}/*.h)
            list(APPEND headers ${folder_headers})
        else()
            list(APPEND headers ${path})
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)

    # A header a layer of its own holds (ui/platform/decimal_separator.h in
    # the platform's folder) is checked there, once.
    get_property(checked GLOBAL PROPERTY AIRINTAKE_CHECKED_HEADERS)
    if(checked)
        list(REMOVE_ITEM headers ${checked})
    endif()
    if(NOT AIRINTAKE_BUILD_TESTS OR NOT headers)
        return()
    endif()
    set_property(GLOBAL APPEND PROPERTY AIRINTAKE_CHECKED_HEADERS ${headers})
    set(checks)
    foreach(header IN LISTS headers)
        set(check ${PROJECT_BINARY_DIR}/layer_checks/${target}/${header}.cpp)
        file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n")
        list(APPEND checks ${check})
    endforeach()
    add_library(${target}_headers OBJECT ${checks})
    target_link_libraries(${target}_headers PRIVATE ${target} airintake_warnings)
endfunction()
