# Installs the build into a fresh temporary prefix and checks the tree it leaves.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder to install into> -P check_install_tree.cmake
#
# The expected tree, one row per installed file: "path|kind", the path relative to the prefix.
# Kinds: exe (an executable file), file (present and not empty), png:N (a PNG of N by N pixels),
# desktop (a launcher entry whose Exec takes files with %F).
set(expected_tree
    "bin/panecraft|exe"
    "share/applications/example.quilloria.panecraft.desktop|desktop"
    "share/metainfo/example.quilloria.panecraft.metainfo.xml|file"
    "share/icons/hicolor/scalable/apps/example.quilloria.panecraft.svg|file"
    "share/icons/hicolor/16x16/apps/example.quilloria.panecraft.png|png:16"
    "share/icons/hicolor/22x22/apps/example.quilloria.panecraft.png|png:22"
    "share/icons/hicolor/24x24/apps/example.quilloria.panecraft.png|png:24"
    "share/icons/hicolor/32x32/apps/example.quilloria.panecraft.png|png:32"
    "share/icons/hicolor/48x48/apps/example.quilloria.panecraft.png|png:48"
    "share/icons/hicolor/64x64/apps/example.quilloria.panecraft.png|png:64"
    "share/icons/hicolor/128x128/apps/example.quilloria.panecraft.png|png:128"
    "share/icons/hicolor/256x256/apps/example.quilloria.panecraft.png|png:256"
    "share/icons/hicolor/512x512/apps/example.quilloria.panecraft.png|png:512"
    "share/panecraft/Sample.xml|file"
    "share/panecraft/Templates/About/Simple About.xml|file"
    "share/panecraft/Templates/About/Simple About.gif|file"
    "share/panecraft/Templates/About/About with Credits.xml|file"
    "share/panecraft/Templates/Options/Simple Options.xml|file"
    "share/panecraft/Templates/Options/Simple Options.gif|file"
    "share/panecraft/Templates/Update/Check for Updates.xml|file"
    "share/panecraft/Templates/Update/Check for Updates.gif|file"
)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status})")
endif()

set(faults)
foreach(row IN LISTS expected_tree)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 relative)
    list(GET fields 1 kind)
    set(path "${PREFIX}/${relative}")
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
        list(APPEND faults "${relative}: missing")
        continue()
    endif()
    file(SIZE "${path}" size)
    if(size EQUAL 0)
        list(APPEND faults "${relative}: empty")
    endif()
    if(kind STREQUAL "exe")
        file(READ "${path}" magic LIMIT 4 HEX)
        execute_process(COMMAND test -x "${path}" RESULT_VARIABLE notExecutable)
        if(NOT magic STREQUAL "7f454c46" OR notExecutable)
            list(APPEND faults "${relative}: not an executable program")
        endif()
    elseif(kind STREQUAL "desktop")
        file(STRINGS "${path}" exec REGEX "^Exec=")
        if(NOT exec MATCHES "%F")
            list(APPEND faults "${relative}: Exec does not take files with %F (${exec})")
        endif()
    elseif(kind MATCHES "^png:([0-9]+)$")
        set(side ${CMAKE_MATCH_1})
        # The PNG signature, then the IHDR chunk: width and height as 32-bit big-endian numbers.
        file(READ "${path}" signature LIMIT 8 HEX)
        file(READ "${path}" header OFFSET 16 LIMIT 8 HEX)
        string(SUBSTRING "${header}" 0 8 widthHex)
        string(SUBSTRING "${header}" 8 8 heightHex)
        math(EXPR width "0x${widthHex}")
        math(EXPR height "0x${heightHex}")
        if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL side
           OR NOT height EQUAL side)
            list(APPEND faults "${relative}: not a ${side}x${side} PNG (${width}x${height})")
        endif()
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "the installed tree differs:\n  ${text}")
endif()
message(STATUS "installed tree as expected (${PREFIX})")
