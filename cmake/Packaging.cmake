# Installation into a prefix (cmake --install) and the Debian package (cpack).
# An installed copy finds its data in ../share/zorbula beside its program
# folder, which is how it knows it is installed.
include(GNUInstallDirs)
set(ZORBULA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zorbula)
set(ZORBULA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zorbula)
set(DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS zorbula RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${RUNTIME_FILES} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Zorbula.wav
              ${DESKTOP_DIR}/zorbula-autostart.desktop
        DESTINATION ${ZORBULA_DATA_DIR})
install(FILES ${DESKTOP_DIR}/zorbula.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DESKTOP_DIR}/org.example.Zorbula.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DESKTOP_DIR}/copyright DESTINATION ${ZORBULA_DOC_DIR})
# An installed copy takes its catalogs from the prefix's share/locale.
foreach(mo ${CATALOGS})
  get_filename_component(dir ${mo} DIRECTORY)
  get_filename_component(dir ${dir} DIRECTORY)
  get_filename_component(lang ${dir} NAME)
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()

# The icon at every size of the hicolor theme, drawn by our own code; the
# manual page and the change log compressed reproducibly, as Debian wants them.
add_custom_command(OUTPUT ${PACKAGING_OUT}/icons.stamp
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${PACKAGING_OUT}/hicolor
                   COMMAND make_icons ${PACKAGING_OUT}/hicolor
                   COMMAND ${CMAKE_COMMAND} -E touch ${PACKAGING_OUT}/icons.stamp
                   DEPENDS make_icons)
foreach(doc zorbula.1 zorbula.de.1 changelog)
  add_custom_command(OUTPUT ${PACKAGING_OUT}/${doc}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_OUT}
                     COMMAND gzip -9n -c ${DESKTOP_DIR}/${doc} > ${PACKAGING_OUT}/${doc}.gz
                     DEPENDS ${DESKTOP_DIR}/${doc})
endforeach()
add_custom_target(packaging_files ALL
                  DEPENDS ${PACKAGING_OUT}/icons.stamp ${PACKAGING_OUT}/zorbula.1.gz
                          ${PACKAGING_OUT}/zorbula.de.1.gz ${PACKAGING_OUT}/changelog.gz)
install(DIRECTORY ${PACKAGING_OUT}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PACKAGING_OUT}/zorbula.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACKAGING_OUT}/zorbula.de.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1
        RENAME zorbula.1.gz)
install(FILES ${PACKAGING_OUT}/changelog.gz DESTINATION ${ZORBULA_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorbula)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zorbula maintainers <zorbula@zorbula.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tiny desktop clock with an alarm")
set(CPACK_PACKAGE_DESCRIPTION
    "Zorbula shows the time in bitmap digits in a small window without a title\n\
bar that floats above the other windows, with the date, the alarm time and an\n\
optional analog face. It offers six display styles, a Mini layout and a place\n\
in the panel's system tray. A daily alarm plays a WAV file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Libraries the program loads only when they are first needed, which the
# linker-based dependencies cannot see: the fonts of menus and dialogs and
# the sound of the alarm are part of the clock, the update and its signature
# check are an extra.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxft2, libcanberra0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libcanberra-pulse, sound-theme-freedesktop, xdg-utils, libcurl4, libsodium23")
include(CPack)
