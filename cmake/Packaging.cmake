# The Debian packages, made by CPack (`cpack -G DEB` in a build tree, or
# scripts/package.sh), one for each install component:
#   app  sebutangka         the window, the tool, their desktop files and manuals
#   lib  libsebutangka1     the shared library libsebutangka.so.1
#   dev  libsebutangka-dev  headers, the .so link, the static library, the
#                           pkg-config and CMake files (cmake/Library.cmake)
#   python  python3-sebutangka  the Python module (python/), on the shared
#                           library (scripts/package.sh builds it so)
#   calc libreoffice-sebutangka  the Calc extension for every user (src/calc),
#                           where LibreOffice's SDK built it
# A further package is one more component: its install rules name it, it is
# added to CPACK_COMPONENTS_ALL with its name, section, description and
# dependencies below, and sebutangka_package_docs() gives it its copyright and
# change log. Runtime dependencies on other packages are computed from the
# binaries by dpkg-shlibdeps (dpkg-dev); only what is loaded at run time as a
# plugin, and the packages of this source, are named here.
set(SEBUTANGKA_MAINTAINER "Sebutangka developers <sebutangka@example.org>" CACHE STRING
    "Maintainer of the Debian package, \"Name <address>\"")
# The release date of Install.cmake's SEBUTANGKA_RELEASE_DATE, as Debian's
# changelog writes it.
set(SEBUTANGKA_RELEASE_DATE_RFC2822 "Sun, 13 Dec 2026 22:00:00 +0000")

# What Debian asks of every package besides the programs: the licence and the
# change log, in /usr/share/doc/<package>.
set(_sebutangka_doc ${PROJECT_BINARY_DIR}/debian)
# The licence's text and holders come from LICENSE at the root, as in every
# package: its first line is the licence's name, its Copyright line the
# holders, the rest the text, indented as a Debian copyright file wants it.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE _sebutangka_license_lines)
list(POP_FRONT _sebutangka_license_lines)
set(SEBUTANGKA_LICENSE_TEXT "")
foreach(line IN LISTS _sebutangka_license_lines)
    if(line MATCHES "^Copyright \\(c\\) (.*)$")
        set(SEBUTANGKA_COPYRIGHT_HOLDERS "${CMAKE_MATCH_1}")
    elseif(line STREQUAL "" AND SEBUTANGKA_LICENSE_TEXT STREQUAL "")
    elseif(line STREQUAL "")
        string(APPEND SEBUTANGKA_LICENSE_TEXT " .\n")
    else()
        string(APPEND SEBUTANGKA_LICENSE_TEXT " ${line}\n")
    endif()
endforeach()
string(REGEX REPLACE "( \\.\n)+$" "" SEBUTANGKA_LICENSE_TEXT "${SEBUTANGKA_LICENSE_TEXT}")
string(REGEX REPLACE "\n$" "" SEBUTANGKA_LICENSE_TEXT "${SEBUTANGKA_LICENSE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/res/debian/copyright.in ${_sebutangka_doc}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/debian/changelog.in ${_sebutangka_doc}/changelog @ONLY)
add_custom_command(
    OUTPUT ${_sebutangka_doc}/changelog.gz
    COMMAND ${SEBUTANGKA_GZIP} -9 -n -k -f ${_sebutangka_doc}/changelog
    DEPENDS ${_sebutangka_doc}/changelog
    COMMENT "Compressing the Debian change log"
    VERBATIM)
add_custom_target(sebutangka_debian_docs ALL DEPENDS ${_sebutangka_doc}/changelog.gz)

# sebutangka_package_docs(COMPONENT PACKAGE): the copyright and change log
# every Debian package carries in /usr/share/doc/PACKAGE.
function(sebutangka_package_docs component package)
    install(FILES ${_sebutangka_doc}/copyright ${_sebutangka_doc}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sebutangka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${SEBUTANGKA_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${SEBUTANGKA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Each package's description starts with its own synopsis line; CPack adds a
# common one in front unless the summary is left at its default, this.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app lib dev)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SEBUTANGKA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SEBUTANGKA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The packages of this source need each other at exactly this version.
set(_sebutangka_library_depends "libsebutangka1 (= ${PROJECT_VERSION})")

# What every package's description says first.
set(_sebutangka_about
    "Sebutangka turns a whole number of up to 36 digits, or an amount as
Indonesians write it (Rp 1.500.000,50), into Indonesian: its nominal
(1.234.567) and its terbilang, the number written out in words (Satu Juta
Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh), as written on
receipts, invoices and cheques.")

# --- sebutangka: the programs. CPack puts the summary above the long
# description as the synopsis.
sebutangka_package_docs(app sebutangka)
set(CPACK_DEBIAN_APP_PACKAGE_NAME sebutangka)
set(CPACK_DEBIAN_APP_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_APP_DESCRIPTION
    "write numbers in Indonesian words and read them aloud
${_sebutangka_about}

The window shows both, copies them to the clipboard and reads the words
aloud. The command-line tool terbilang does the same conversion for scripts
and spreadsheets, streaming one number per line.")
# Loaded at run time, so dpkg-shlibdeps cannot see them: the SVG icon engine
# and image reader (libqt6svg6), and the PulseAudio client library the sound
# output loads when the first word plays (libpulse0). The X11 and offscreen
# platforms come with libqt6gui6; Wayland and a sound server are recommended.
# The fonts the window's layout was measured with (Liberation Sans and Mono,
# metric-compatible with the designed faces) are found by name at run time;
# the layout also holds with DejaVu, which Qt falls back to.
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS
    "${_sebutangka_library_depends}, libqt6svg6, libpulse0, fonts-liberation2 | fonts-liberation")
# dpkg-shlibdeps finds the programs' libsebutangka.so.1 in the build tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/src/capi)
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS "qt6-wayland, pipewire-pulse | pulseaudio")

# --- libsebutangka1: the shared library, with its shlibs and symbols files
# (the symbols file is the checked-in listing of its interface) and the
# ldconfig trigger. CPack also writes postinst and postrm scripts calling
# ldconfig, which the trigger makes needless; scripts/package.sh takes them
# out of the package.
sebutangka_package_docs(lib libsebutangka1)
set(CPACK_DEBIAN_LIB_PACKAGE_NAME libsebutangka1)
set(CPACK_DEBIAN_LIB_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_LIB_DESCRIPTION
    "Indonesian words for numbers and amounts - shared library
${_sebutangka_about}

This package holds the shared library libsebutangka.so.1, which the
programs and other software use through its C interface.")
configure_file(${PROJECT_SOURCE_DIR}/src/capi/sebutangka.symbols ${_sebutangka_doc}/lib/symbols COPYONLY)
file(WRITE ${_sebutangka_doc}/lib/shlibs
    "libsebutangka ${PROJECT_VERSION_MAJOR} libsebutangka1 (>= ${PROJECT_VERSION})\n")
file(WRITE ${_sebutangka_doc}/lib/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_EXTRA
    ${_sebutangka_doc}/lib/shlibs ${_sebutangka_doc}/lib/symbols ${_sebutangka_doc}/lib/triggers)

# --- libsebutangka-dev: what building against the library needs.
sebutangka_package_docs(dev libsebutangka-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libsebutangka-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "Indonesian words for numbers and amounts - development files
${_sebutangka_about}

This package holds what building against the library needs: the C header
sebutangka.h, the C++ headers of the core under sebutangka/ (for the
static library only), the static library, and the files for pkg-config
(sebutangka, sebutangka-static) and CMake (find_package(Sebutangka)).")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${_sebutangka_library_depends}")

# --- python3-sebutangka: the Python module, for the python3 it was built
# for (the extension's file name carries that version).
if(TARGET sebutangka_python)
    list(APPEND CPACK_COMPONENTS_ALL python)
    sebutangka_package_docs(python python3-sebutangka)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-sebutangka)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
    set(CPACK_COMPONENT_PYTHON_DESCRIPTION
        "Indonesian words for numbers and amounts - Python 3 module
${_sebutangka_about}

This package holds the Python 3 module sebutangka: words(), nominal() and
recordings() of an amount given as a str, an int (exact, up to 36 digits)
or a decimal.Decimal.")
    set(_sebutangka_python "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR})")
    math(EXPR _sebutangka_python_next "${Python3_VERSION_MINOR} + 1")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "${_sebutangka_library_depends}, ${_sebutangka_python}, \
python3 (<< ${Python3_VERSION_MAJOR}.${_sebutangka_python_next})")
endif()

# --- libreoffice-sebutangka: the Calc functions, the extension unpacked where
# LibreOffice finds bundled extensions for every user (src/calc). The
# component has the core linked in and needs only the office's own UNO
# runtime, which lives in LibreOffice's program folder where dpkg-shlibdeps
# does not look; the office packages bring it.
if(TARGET sebutangka_oxt)
    list(APPEND CPACK_COMPONENTS_ALL calc)
    sebutangka_package_docs(calc libreoffice-sebutangka)
    set(CPACK_DEBIAN_CALC_PACKAGE_NAME libreoffice-sebutangka)
    set(CPACK_DEBIAN_CALC_PACKAGE_SECTION editors)
    set(CPACK_COMPONENT_CALC_DESCRIPTION
        "Indonesian words for numbers and amounts - LibreOffice Calc functions
${_sebutangka_about}
This package adds the functions TERBILANG, TERBILANG.NOMINAL and
TERBILANG.MASALAH to LibreOffice Calc for every user of the machine.")
    set(CPACK_DEBIAN_CALC_PACKAGE_SHLIBDEPS OFF)
    set(CPACK_DEBIAN_CALC_PACKAGE_DEPENDS
        "libreoffice-calc | libreoffice-calc-nogui, libc6 (>= 2.34), libstdc++6 (>= 12)")
endif()

include(CPack)
