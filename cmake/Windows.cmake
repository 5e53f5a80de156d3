# The Windows build's resources and what its zip holds (scripts/build-windows.sh
# installs the component "windows" into the zip's folder):
#   Sebutangka.exe                     the window (src/winwindow)
#   terbilang.exe, sebutangka.dll      the tool and the C library, each with
#                                      a version resource
#   include/sebutangka.h               the C interface
#   lib/libsebutangka.dll.a            the import library for MinGW
#   lib/sebutangka.lib, sebutangka.def the import library for MSVC (dlltool,
#                                      from the names of sebutangka.symbols)
#   README.txt, LICENSE.txt            with CR LF line ends
set(SEBUTANGKA_DEVELOPER "Sebutangka developers" CACHE STRING "Who makes the program")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE SEBUTANGKA_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)

# sebutangka_version_resource(TARGET FILE DESCRIPTION TYPE): the version
# resource of the program or library TARGET, built as FILE; TYPE is VFT_APP
# or VFT_DLL.
function(sebutangka_version_resource target file description type)
    set(SEBUTANGKA_RC_FILE ${file})
    set(SEBUTANGKA_RC_DESCRIPTION ${description})
    set(SEBUTANGKA_RC_TYPE ${type})
    get_filename_component(SEBUTANGKA_RC_NAME ${file} NAME_WE)
    set(rc ${PROJECT_BINARY_DIR}/windows/${SEBUTANGKA_RC_NAME}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/res/windows/version.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()

sebutangka_version_resource(terbilang_cli terbilang.exe
    "terbilang: angka dan jumlah uang ke terbilang bahasa Indonesia" VFT_APP)
sebutangka_version_resource(sebutangka_window Sebutangka.exe
    "Sebutangka: angka ke terbilang bahasa Indonesia, ditampilkan dan dibacakan" VFT_APP)
sebutangka_version_resource(sebutangka_shared sebutangka.dll
    "Sebutangka: pustaka C angka ke terbilang bahasa Indonesia" VFT_DLL)

# The import library for MSVC, from the same module definition the DLL is
# linked with.
set(_sebutangka_msvc_lib ${PROJECT_BINARY_DIR}/windows/sebutangka.lib)
# dlltool names the members after the output's path: a relative one keeps
# the build folder out of the file.
add_custom_command(OUTPUT ${_sebutangka_msvc_lib}
    COMMAND ${CMAKE_DLLTOOL} --deterministic-libraries -m i386:x86-64 -d ${SEBUTANGKA_DEF}
        -D sebutangka.dll -l sebutangka.lib
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/windows
    DEPENDS ${SEBUTANGKA_DEF} VERBATIM)
add_custom_target(sebutangka_msvc_lib ALL DEPENDS ${_sebutangka_msvc_lib})

# The texts, with Windows' line ends.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/windows/LICENSE.txt @ONLY
    NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/res/windows/README.txt.in
    ${PROJECT_BINARY_DIR}/windows/README.txt @ONLY NEWLINE_STYLE CRLF)

install(TARGETS sebutangka_window terbilang_cli sebutangka_shared COMPONENT windows
    RUNTIME DESTINATION . ARCHIVE DESTINATION lib)
install(FILES ${PROJECT_SOURCE_DIR}/src/capi/sebutangka.h DESTINATION include COMPONENT windows)
install(FILES ${_sebutangka_msvc_lib} ${SEBUTANGKA_DEF} DESTINATION lib COMPONENT windows)
install(FILES ${PROJECT_BINARY_DIR}/windows/README.txt ${PROJECT_BINARY_DIR}/windows/LICENSE.txt
    DESTINATION . COMPONENT windows)
