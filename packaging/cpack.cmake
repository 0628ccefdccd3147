# Packaging of Tevaro with CPack: a Debian package on Linux.
# Included from the top-level CMakeLists.txt after the install rules.
#
#   cmake --build build && (cd build && cpack -G DEB)
#   -> build/tevaro_1.00.0002-1_amd64.deb
#
# The package installs under /usr, whatever CMAKE_INSTALL_PREFIX says.

# The package version is the one the program shows (TEVARO_VERSION_TEXT, set
# from the project version in the top-level CMakeLists.txt).
set(CPACK_PACKAGE_NAME "tevaro")
set(CPACK_PACKAGE_VENDOR "Tevaro")
set(CPACK_PACKAGE_CONTACT "Tevaro <info@tevaro.de>")
set(CPACK_PACKAGE_VERSION "${TEVARO_VERSION_TEXT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tevaro.de")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "heat sink calculator for power semiconductors")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tevaro")
set(CPACK_PACKAGE_EXECUTABLES "tevaro" "Tevaro")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# Strip the program in the package; the build tree keeps its debug information.
set(CPACK_STRIP_FILES ON)

# Source archives (package_source) without the Git data and build folders.
set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-[^/]*/" "/_CPack_Packages/")

if(UNIX AND NOT APPLE)
    set(TEVARO_PACKAGE_GENERATOR "DEB")

    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # tevaro_<version>-<release>_<arch>.deb
    set(CPACK_DEBIAN_PACKAGE_RELEASE "1")
    set(CPACK_DEBIAN_PACKAGE_SECTION "science")
    set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
    # The long description; CPack puts CPACK_PACKAGE_DESCRIPTION_SUMMARY in
    # front of it as the synopsis line. A lone "." separates paragraphs.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Tevaro works out the largest thermal resistance the heat sink of a power
semiconductor may have, together with the heat sink's temperature rise and its
maximum temperature. It takes the maximum junction temperature, the
junction-to-case and case-to-heat-sink thermal resistances, the power loss and
the ambient temperature. The program speaks German.
.
Tevaro berechnet den größten zulässigen Wärmewiderstand des Kühlkörpers eines
Leistungshalbleiters sowie die Übertemperatur und die maximale Temperatur des
Kühlkörpers aus Sperrschichttemperatur, Wärmewiderständen, Verlustleistung und
Umgebungstemperatur.")

    # The shared libraries the program links (Qt 6, the C++ runtime, libc) are
    # found by dpkg-shlibdeps from the dpkg-dev package.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The window asks fontconfig for these font families by name; no tool can
    # see that in the binary, so they are listed by hand and merged with what
    # dpkg-shlibdeps finds.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")

    # Control files with the permissions dpkg and lintian expect.
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

    # The changelog every Debian package carries, for this one release.
    execute_process(COMMAND date -u -R -d "${TEVARO_RELEASE_DATE}" OUTPUT_VARIABLE TEVARO_RELEASE_DATE_RFC2822
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    tevaro_configure_gzipped("${PROJECT_SOURCE_DIR}/packaging/linux/changelog.Debian.in"
                             "${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz")
    install(FILES "${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tevaro")
    # What lintian is told to pass over, each with the reason beside it.
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/linux/lintian-overrides"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME tevaro)
else()
    set(TEVARO_PACKAGE_GENERATOR "ZIP")
endif()
# Kept apart: include(CPack) leaves CPACK_GENERATOR set to the source generator.
set(CPACK_GENERATOR "${TEVARO_PACKAGE_GENERATOR}")

include(CPack)
