# Checks that every source file under SOURCE_DIR includes only its own folder and the layers
# below it. Run as: cmake -DSOURCE_DIR=<src> -P check_layers.cmake
# A folder that is not in the table fails too, so a new folder has to be given its place.

# Layers from the bottom; folders on one line share a level and may not include each other.
set(PANECRAFT_LAYERS
    "model"
    "base"
    "skin"
    "document"
    "interface_file properties designer recovery"
    "file_commands"
    "code_view preview wizard"
    "shell"
    "app"
)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "check_layers: pass -DSOURCE_DIR=<folder>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(level 0)
foreach(line IN LISTS PANECRAFT_LAYERS)
    string(REPLACE " " ";" folders "${line}")
    foreach(folder IN LISTS folders)
        set(rank_${folder} ${level})
    endforeach()
    math(EXPR level "${level} + 1")
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
if(NOT sources)
    message(FATAL_ERROR "check_layers: no sources under ${SOURCE_DIR}")
endif()
set(violations 0)
foreach(source IN LISTS sources)
    string(REGEX REPLACE "/.*" "" own "${source}")
    if(NOT DEFINED rank_${own})
        message("${source}: the folder '${own}' has no layer")
        math(EXPR violations "${violations} + 1")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
    foreach(include IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"/]+)/.*$" "\\1" target "${include}")
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${include}")
        if(target STREQUAL own)
            continue()
        endif()
        if(NOT DEFINED rank_${target})
            message("${source}: includes ${header} from '${target}', which has no layer")
            math(EXPR violations "${violations} + 1")
        elseif(NOT rank_${target} LESS rank_${own})
            message("${source}: includes ${header}, which is not below '${own}'")
            math(EXPR violations "${violations} + 1")
        endif()
    endforeach()
endforeach()

if(violations GREATER 0)
    message(FATAL_ERROR "check_layers: ${violations} include(s) against the layers")
endif()
message("check_layers: every include goes down")
