# Installation rules for Tevaro.
# Included from the top-level CMakeLists.txt after the executable target "tevaro" exists.

include(GNUInstallDirs)

# Writes TEMPLATE with the variables it names filled in, gzipped without a
# time stamp, to OUTPUT.gz; both at configure time.
function(tevaro_configure_gzipped template output)
    string(REGEX REPLACE "\\.gz$" "" plain "${output}")
    configure_file("${template}" "${plain}" @ONLY)
    execute_process(COMMAND gzip -n -9 -c "${plain}" OUTPUT_FILE "${output}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(TEVARO_ART_DIR     "${PROJECT_SOURCE_DIR}/art")
set(TEVARO_LINUX_DIR   "${PROJECT_SOURCE_DIR}/packaging/linux")

# The metainfo and the Windows resources carry the version and the
# application id; both are written into the build tree from templates.
set(TEVARO_METAINFO "${PROJECT_BINARY_DIR}/packaging/${TEVARO_APP_ID}.metainfo.xml")
configure_file("${TEVARO_LINUX_DIR}/${TEVARO_APP_ID}.metainfo.xml.in" "${TEVARO_METAINFO}" @ONLY)

if(WIN32)
    # Application icon and version information for Explorer.
    configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/tevaro.rc.in"
                   "${PROJECT_BINARY_DIR}/packaging/tevaro.rc" @ONLY)
    target_sources(tevaro PRIVATE "${PROJECT_BINARY_DIR}/packaging/tevaro.rc")
endif()

install(TARGETS tevaro
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

if(UNIX AND NOT APPLE)
    install(FILES "${TEVARO_LINUX_DIR}/${TEVARO_APP_ID}.desktop"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${TEVARO_METAINFO}"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
    install(FILES "${TEVARO_LINUX_DIR}/copyright"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tevaro")
    # The manual page, with the version and release date, compressed as
    # Debian keeps manual pages (gzip -9, no time stamp in the header).
    tevaro_configure_gzipped("${TEVARO_LINUX_DIR}/tevaro.1.in" "${PROJECT_BINARY_DIR}/packaging/tevaro.1.gz")
    install(FILES "${PROJECT_BINARY_DIR}/packaging/tevaro.1.gz"
            DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

    # The icon in every size that art/render.sh draws (icon-N.png: those that
    # menus, docks and software centres ask for), and scalable.
    file(GLOB _tevaro_icons CONFIGURE_DEPENDS "${TEVARO_ART_DIR}/icon-*.png")
    foreach(icon IN LISTS _tevaro_icons)
        string(REGEX REPLACE "^.*/icon-([0-9]+)\\.png$" "\\1" size "${icon}")
        install(FILES "${icon}"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
                RENAME "${TEVARO_APP_ID}.png")
    endforeach()
    install(FILES "${TEVARO_ART_DIR}/icon.svg"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
            RENAME "${TEVARO_APP_ID}.svg")
endif()
