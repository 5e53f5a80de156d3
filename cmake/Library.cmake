# What `cmake --install` puts in place for programs that use the library
# (src/capi), in two install components that the Debian packages follow:
#   lib  lib/libsebutangka.so.1 (and .so.1.0.0)                 libsebutangka1
#   dev  include/sebutangka.h, include/sebutangka/{terbilang,amount}.h
#        (the C++ ones for the static library only),
#        lib/libsebutangka.so, lib/libsebutangka.a,
#        lib/pkgconfig/sebutangka.pc and sebutangka-static.pc,
#        lib/cmake/Sebutangka/ (find_package(Sebutangka))       libsebutangka-dev
include(CMakePackageConfigHelpers)

set(_sebutangka_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Sebutangka)
set(_sebutangka_library_out ${PROJECT_BINARY_DIR}/library)

install(TARGETS sebutangka_shared sebutangka_static EXPORT SebutangkaTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT lib NAMELINK_COMPONENT dev
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/src/capi/sebutangka.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
# The core's C++ headers, for the static library only: the shared library
# exports the core's C++ in a node of this release alone (SEBUTANGKA_PRIVATE_*),
# so a program using it would refuse to start after any update. Installed,
# they stop the compile unless the static library's flags define
# SEBUTANGKA_STATIC (pkg-config sebutangka-static, Sebutangka::sebutangka_static).
set(_sebutangka_cxx_guard [=[
#ifndef SEBUTANGKA_STATIC
#error "The C++ interface of Sebutangka comes with the static library only: build with `pkg-config --cflags --libs sebutangka-static` or link Sebutangka::sebutangka_static (it defines SEBUTANGKA_STATIC). The shared library's stable interface is the C one, <sebutangka.h>."
#endif
]=])
foreach(header terbilang.h amount.h problems.h vocabulary.h)
    set(_sebutangka_source ${PROJECT_SOURCE_DIR}/src/core/${header})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sebutangka_source})
    file(READ ${_sebutangka_source} _sebutangka_body)
    file(WRITE ${_sebutangka_library_out}/include/sebutangka/${header}.new
        "// Installed with Sebutangka's static library.\n${_sebutangka_cxx_guard}\n${_sebutangka_body}")
    file(COPY_FILE ${_sebutangka_library_out}/include/sebutangka/${header}.new
        ${_sebutangka_library_out}/include/sebutangka/${header} ONLY_IF_DIFFERENT)
    install(FILES ${_sebutangka_library_out}/include/sebutangka/${header}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sebutangka COMPONENT dev)
endforeach()

# pkg-config: paths relative to the prefix, so the files hold wherever the
# tree is installed (`cmake --install --prefix` included).
set(SEBUTANGKA_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
set(SEBUTANGKA_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
foreach(pc sebutangka sebutangka-static)
    configure_file(${PROJECT_SOURCE_DIR}/res/library/${pc}.pc.in ${_sebutangka_library_out}/${pc}.pc.in @ONLY)
    # The prefix is the one installed to, known only at install time.
    install(CODE "
        set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
        file(READ \"${_sebutangka_library_out}/${pc}.pc.in\" text)
        string(REGEX REPLACE \"^prefix=[^\\n]*\" \"prefix=\${prefix}\" text \"\${text}\")
        file(WRITE \"${_sebutangka_library_out}/${pc}.pc\" \"\${text}\")
        " COMPONENT dev)
    install(FILES ${_sebutangka_library_out}/${pc}.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()

install(EXPORT SebutangkaTargets NAMESPACE Sebutangka:: DESTINATION ${_sebutangka_cmake_dir}
    COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/res/library/SebutangkaConfig.cmake.in
    ${_sebutangka_library_out}/SebutangkaConfig.cmake INSTALL_DESTINATION ${_sebutangka_cmake_dir})
write_basic_package_version_file(${_sebutangka_library_out}/SebutangkaConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${_sebutangka_library_out}/SebutangkaConfig.cmake
    ${_sebutangka_library_out}/SebutangkaConfigVersion.cmake
    DESTINATION ${_sebutangka_cmake_dir} COMPONENT dev)
