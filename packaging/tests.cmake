# Tests of what Tevaro installs on a Linux desktop: the desktop entry, the
# AppStream metainfo and the Debian package.
# Included from the top-level CMakeLists.txt inside the tests block, after the
# install rules and packaging/cpack.cmake.
#
# The checkers come from Debian packages that scripts/dev.sh installs. When one
# is missing the test is still there and fails, naming the package, so a
# machine without it cannot pass by running fewer tests.

if(NOT (UNIX AND NOT APPLE))
    return()
endif()

set(_tevaro_linux_dir "${PROJECT_SOURCE_DIR}/packaging/linux")

# A test that only reports a missing program and fails.
function(tevaro_missing_tool_test name program debian_package)
    add_test(NAME ${name}
             COMMAND sh -c "echo '${program} not found: install the Debian package ${debian_package}'; exit 1")
endfunction()

# The desktop entry: no errors, no warnings, and no hints either (a hint is,
# for example, an entry that would show up twice in the application menu).
find_program(TEVARO_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(TEVARO_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_valid
             COMMAND ${TEVARO_DESKTOP_FILE_VALIDATE} "${_tevaro_linux_dir}/${TEVARO_APP_ID}.desktop")
    set_tests_properties(desktop_entry_valid PROPERTIES
        FAIL_REGULAR_EXPRESSION "(error|warning|hint): ")
else()
    tevaro_missing_tool_test(desktop_entry_valid desktop-file-validate desktop-file-utils)
endif()

# The metainfo: appstreamcli fails on errors and warnings. Offline, so that
# the URLs are not fetched.
find_program(TEVARO_APPSTREAMCLI appstreamcli)
if(TEVARO_APPSTREAMCLI)
    add_test(NAME metainfo_valid
             COMMAND ${TEVARO_APPSTREAMCLI} validate --no-net
                     "${TEVARO_METAINFO}")
else()
    tevaro_missing_tool_test(metainfo_valid appstreamcli appstream)
endif()

# The Debian package, made by cpack from this build tree (the program must be
# built): lintian, the library dependencies, the installed tree validated, and
# the packaged program started.
if(TEVARO_PACKAGE_GENERATOR STREQUAL "DEB")
    add_test(NAME deb_package
             COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/check_deb.sh"
                     "${CMAKE_CPACK_COMMAND}" "${PROJECT_BINARY_DIR}/CPackConfig.cmake"
                     $<TARGET_FILE:tevaro> "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
    set_tests_properties(deb_package PROPERTIES TIMEOUT 300)
else()
    add_test(NAME deb_package
             COMMAND sh -c "echo 'packaging/cpack.cmake did not set up the DEB generator'; exit 1")
endif()

unset(_tevaro_linux_dir)
