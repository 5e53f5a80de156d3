# What `cmake --install` puts on the machine: the two programs, and what a
# Linux desktop needs to show the window in its menu (desktop entry, icons,
# AppStream metainfo) plus the manual pages.
#
#   bin/sebutangka, bin/terbilang
#   share/applications/id.sebutangka.Sebutangka.desktop
#   share/icons/hicolor/{scalable,16x16..256x256}/apps/id.sebutangka.Sebutangka.{svg,png}
#   share/metainfo/id.sebutangka.Sebutangka.metainfo.xml
#   share/man/man1/{terbilang,sebutangka}.1.gz
include(GNUInstallDirs)

# The application id: names the desktop entry, the icon and the metainfo, and
# is what the window announces as its desktop file name.
set(SEBUTANGKA_APP_ID id.sebutangka.Sebutangka)

set(SEBUTANGKA_LICENSE "MIT" CACHE STRING "SPDX licence of the program (metainfo, Debian copyright)")
set(SEBUTANGKA_DEVELOPER "Sebutangka developers" CACHE STRING "Who makes the program")
set(SEBUTANGKA_HOMEPAGE "https://github.com/sebutangka/sebutangka" CACHE STRING
    "Project home page")
set(SEBUTANGKA_SCREENSHOT_URL
    "https://raw.githubusercontent.com/sebutangka/sebutangka/v${PROJECT_VERSION}/docs/screenshot.png"
    CACHE STRING "Where software centres fetch the window's screenshot (docs/screenshot.png of the release)")
# Date of the release PROJECT_VERSION names; change both together.
set(SEBUTANGKA_RELEASE_DATE "2026-12-13")

set(_sebutangka_res ${PROJECT_SOURCE_DIR}/res)
set(_sebutangka_out ${PROJECT_BINARY_DIR}/desktop)

# --- Icons: the SVG as drawn, and PNGs rendered from it at build time.
find_program(SEBUTANGKA_RSVG_CONVERT rsvg-convert)
if(NOT SEBUTANGKA_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert not found: it draws the icon's PNG sizes "
                        "(Debian package librsvg2-bin; bash scripts/deps.sh run installs it)")
endif()

# Sizes of the PNG icons, in pixels: what menus, docks, task bars and
# software centres ask the hicolor theme for.
set(SEBUTANGKA_ICON_SIZES 16 22 24 32 48 64 128 256)

set(_sebutangka_svg ${_sebutangka_res}/icons/sebutangka.svg)
set(_sebutangka_generated)
foreach(size IN LISTS SEBUTANGKA_ICON_SIZES)
    set(png ${_sebutangka_out}/icons/${size}x${size}/${SEBUTANGKA_APP_ID}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_sebutangka_out}/icons/${size}x${size}
        COMMAND ${SEBUTANGKA_RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio
                --output=${png} ${_sebutangka_svg}
        DEPENDS ${_sebutangka_svg}
        COMMENT "Drawing the ${size}x${size} icon"
        VERBATIM)
    list(APPEND _sebutangka_generated ${png})
endforeach()

# --- Manual pages, gzipped without a time stamp so the package is reproducible.
find_program(SEBUTANGKA_GZIP gzip REQUIRED)
foreach(page terbilang sebutangka)
    set(gz ${_sebutangka_out}/man/${page}.1.gz)
    add_custom_command(
        OUTPUT ${gz}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/${page}.1
                ${_sebutangka_out}/man/${page}.1
        COMMAND ${SEBUTANGKA_GZIP} -9 -n -f ${_sebutangka_out}/man/${page}.1
        DEPENDS ${PROJECT_SOURCE_DIR}/docs/${page}.1
        COMMENT "Compressing the manual page ${page}(1)"
        VERBATIM)
    list(APPEND _sebutangka_generated ${gz})
endforeach()

add_custom_target(sebutangka_desktop_files ALL DEPENDS ${_sebutangka_generated})

# --- AppStream metainfo, with the version of the CMake project.
configure_file(${_sebutangka_res}/${SEBUTANGKA_APP_ID}.metainfo.xml.in
               ${_sebutangka_out}/${SEBUTANGKA_APP_ID}.metainfo.xml @ONLY)

# --- Install rules.
# bin/terbilang: installed by src/cli.
install(FILES ${_sebutangka_out}/man/terbilang.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(TARGETS sebutangka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_sebutangka_res}/${SEBUTANGKA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_sebutangka_out}/${SEBUTANGKA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_sebutangka_svg}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SEBUTANGKA_APP_ID}.svg)
foreach(size IN LISTS SEBUTANGKA_ICON_SIZES)
    install(FILES ${_sebutangka_out}/icons/${size}x${size}/${SEBUTANGKA_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${_sebutangka_out}/man/sebutangka.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# --- A check of the desktop files as built, run with the other tests.
if(SEBUTANGKA_TESTS)
    add_test(NAME desktop_files
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/app/check_desktop_files.sh
                     ${_sebutangka_res}/${SEBUTANGKA_APP_ID}.desktop
                     ${_sebutangka_out}/${SEBUTANGKA_APP_ID}.metainfo.xml
                     $<TARGET_FILE:terbilang_cli> ${PROJECT_VERSION}
                     ${PROJECT_SOURCE_DIR}/docs/terbilang.1 ${PROJECT_SOURCE_DIR}/docs/sebutangka.1)
endif()
