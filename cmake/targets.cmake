# A target's sources are the files of its folders, so adding a file or a format folder needs no edit here.

# pellanor_sources(<variable> <folder>...): every source and header below the folders.
function(pellanor_sources variable)
    set(patterns "")
    foreach(folder IN LISTS ARGN)
        list(APPEND patterns ${folder}/*.cpp ${folder}/*.h)
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${files} PARENT_SCOPE)
endfunction()

# pellanor_exports(<target>): a shared library exports only what its code exports on purpose.
function(pellanor_exports target)
    set(map ${PROJECT_SOURCE_DIR}/cmake/exports.map)
    target_link_options(${target} PRIVATE LINKER:--version-script=${map})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()

# pellanor_library(<name> STATIC|OBJECT|SHARED [FOLDERS <folder>...] [LINKS <target>...])
function(pellanor_library name kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FOLDERS;LINKS")
    if(NOT arg_FOLDERS)
        set(arg_FOLDERS .)
    endif()
    pellanor_sources(sources ${arg_FOLDERS})
    add_library(${name} ${kind} ${sources})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>)
    if(kind STREQUAL "SHARED")
        target_link_libraries(${name} PRIVATE ${arg_LINKS})
        pellanor_exports(${name})
    else()
        target_link_libraries(${name} PUBLIC ${arg_LINKS})
    endif()
endfunction()

# pellanor_test(<name> [FOLDERS <folder>...] [LINKS <target>...]): one GoogleTest program.
function(pellanor_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LINKS")
    if(NOT arg_FOLDERS)
        set(arg_FOLDERS .)
    endif()
    pellanor_sources(sources ${arg_FOLDERS})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_LINKS} test_support GTest::gmock GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
