# Installs the programs, the libraries, their public headers and the CMake package "Pellanor".
include(CMakePackageConfigHelpers)

set(include_dir ${CMAKE_INSTALL_INCLUDEDIR}/pellanor)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Pellanor)

set(libraries Quorrel06 Zephrix Morbel106)
set(programs quorrel)
set(header_patterns protocol/plugin.h base/morbel.h converter/zephran.h converter/matrix/*.h converter/fields/*.h)
if(PELLANOR_GUI)
    list(APPEND libraries ZephrixDialogs)
    list(APPEND programs Tolvern)
    list(APPEND header_patterns converter/dialogs/*.h)
endif()

# The installed tree can be moved as a whole.
file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(${programs} PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
set_target_properties(${libraries} PROPERTIES INSTALL_RPATH "$ORIGIN" INTERFACE_COMPILE_FEATURES cxx_std_20)
install(TARGETS ${libraries} ${programs} EXPORT Pellanor INCLUDES DESTINATION ${include_dir})

# The public headers are those above and whatever they include.
list(TRANSFORM header_patterns PREPEND src/)
file(GLOB pending CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${header_patterns})
set(installed "")
while(pending)
    list(POP_FRONT pending header)
    if(NOT header IN_LIST installed)
        list(APPEND installed ${header})
        cmake_path(GET header PARENT_PATH folder)
        install(FILES src/${header} DESTINATION ${include_dir}/${folder})
        file(STRINGS src/${header} includes REGEX "^#include \"")
        list(TRANSFORM includes REPLACE "^#include \"([^\"]+)\".*" "\\1")
        list(APPEND pending ${includes})
    endif()
endwhile()

install(EXPORT Pellanor NAMESPACE Pellanor:: FILE PellanorTargets.cmake DESTINATION ${package_dir})
configure_file(cmake/PellanorConfig.cmake.in PellanorConfig.cmake @ONLY)
write_basic_package_version_file(PellanorConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PellanorConfig.cmake ${PROJECT_BINARY_DIR}/PellanorConfigVersion.cmake
        DESTINATION ${package_dir})
