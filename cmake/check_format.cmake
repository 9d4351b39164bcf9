# Fails when a source file differs from what clang-format makes of it (the project's
# .clang-format). Run as: cmake -DCLANG_FORMAT=<program> -DSOURCE_ROOT=<repo> -P check_format.cmake
if(NOT CLANG_FORMAT OR NOT SOURCE_ROOT)
    message(FATAL_ERROR "check_format: pass -DCLANG_FORMAT=<program> -DSOURCE_ROOT=<folder>")
endif()
set(sources)
foreach(folder src tests bench fuzz)
    file(GLOB_RECURSE found "${SOURCE_ROOT}/${folder}/*.h" "${SOURCE_ROOT}/${folder}/*.cpp")
    list(APPEND sources ${found})
endforeach()
# Planted fixtures are data, not code of ours.
list(FILTER sources EXCLUDE REGEX "/tests/data/")
list(SORT sources)
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
                RESULT_VARIABLE result ERROR_VARIABLE complaints)
if(NOT result EQUAL 0)
    message("${complaints}")
    message(FATAL_ERROR "check_format: files differ from clang-format; run "
                        "clang-format -i on them")
endif()
list(LENGTH sources count)
message("check_format: ${count} files as clang-format writes them")
