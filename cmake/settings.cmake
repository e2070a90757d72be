# Compiler and linker settings that hold for every target.
include(GNUInstallDirs)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_definitions(_FILE_OFFSET_BITS=64)
add_compile_options(-Wall -Wextra -Wconversion -Wshadow -Werror)
# GCC leaves sign conversions out of -Wconversion in C++; make Clang agree.
add_compile_options(-Wno-sign-conversion)
# Fused multiply-add would make decoded values depend on the processor.
add_compile_options(-ffp-contract=off)

if(PELLANOR_SANITIZERS)
    add_compile_options(-fsanitize=${PELLANOR_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${PELLANOR_SANITIZERS})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
