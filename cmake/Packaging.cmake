# The Debian package, made by CPack (`cpack -G DEB` in a build tree, or
# scripts/package.sh). Its runtime dependencies are computed from the programs'
# shared libraries by dpkg-shlibdeps (dpkg-dev); only what is loaded at run time
# as a plugin is named here.
set(SEBUTANGKA_MAINTAINER "Sebutangka developers <sebutangka@example.org>" CACHE STRING
    "Maintainer of the Debian package, \"Name <address>\"")
# The release date of Install.cmake's SEBUTANGKA_RELEASE_DATE, as Debian's
# changelog writes it.
set(SEBUTANGKA_RELEASE_DATE_RFC2822 "Sat, 12 Dec 2026 12:00:00 +0000")

# What Debian asks of every package besides the programs: the licence and the
# change log, in /usr/share/doc/<package>.
set(_sebutangka_doc ${PROJECT_BINARY_DIR}/debian)
configure_file(${PROJECT_SOURCE_DIR}/res/debian/copyright.in ${_sebutangka_doc}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/debian/changelog.in ${_sebutangka_doc}/changelog @ONLY)
add_custom_command(
    OUTPUT ${_sebutangka_doc}/changelog.gz
    COMMAND ${SEBUTANGKA_GZIP} -9 -n -k -f ${_sebutangka_doc}/changelog
    DEPENDS ${_sebutangka_doc}/changelog
    COMMENT "Compressing the Debian change log"
    VERBATIM)
add_custom_target(sebutangka_debian_docs ALL DEPENDS ${_sebutangka_doc}/changelog.gz)
install(FILES ${_sebutangka_doc}/copyright ${_sebutangka_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sebutangka)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sebutangka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${SEBUTANGKA_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${SEBUTANGKA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write numbers in Indonesian words and read them aloud")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SEBUTANGKA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SEBUTANGKA_HOMEPAGE}")
# The long description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Sebutangka turns a whole number of up to 36 digits into Indonesian: its
nominal (1.234.567) and its terbilang, the number written out in words
(Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh),
as written on receipts, invoices and cheques.

The window shows both, copies them to the clipboard and reads the words
aloud. The command-line tool terbilang does the same conversion for scripts
and spreadsheets, streaming one number per line.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(TARGET sebutangka)
    # Loaded at run time, so dpkg-shlibdeps cannot see them: the SVG icon
    # engine and image reader (libqt6svg6), and the PulseAudio client library
    # the sound output loads when the first word plays (libpulse0). The X11
    # and offscreen platforms come with libqt6gui6; Wayland and a sound
    # server are recommended. The fonts the window's layout was measured with
    # (Liberation Sans and Mono, metric-compatible with the designed faces)
    # are found by name at run time; the layout also holds with DejaVu, which
    # Qt falls back to.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libpulse0, fonts-liberation2 | fonts-liberation")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, pipewire-pulse | pulseaudio")
endif()

include(CPack)
