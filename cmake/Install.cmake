# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where, and the Debian package `cpack -G DEB`
# makes of it: the two programs in bin/, the desktop entry, the icon (SVG and
# the PNG sizes of the hicolor theme), the AppStream metadata, the man pages,
# the built-in material library in share/cragwend/, and the documentation and
# example projects under share/doc/cragwend/.
include(GNUInstallDirs)

set(_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(_gen ${CMAKE_BINARY_DIR}/packaging)
set(CRAGWEND_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/cragwend)

if(TARGET cragwend-run)
  install(TARGETS cragwend-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET cragwend)
  install(TARGETS cragwend RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${_pkg}/cragwend.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications
          RENAME io.github.cragwend.Cragwend.desktop)
  install(FILES ${_pkg}/cragwend.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

  # The PNG sizes are drawn from the SVG when the program is built.
  set(_icon_sizes 16 22 24 32 48 64 128 256)
  add_executable(cragwend_render_icon ${_pkg}/render_icon.cpp)
  target_link_libraries(cragwend_render_icon PRIVATE Qt6::Gui Qt6::Svg)
  set(_pngs "")
  foreach(side IN LISTS _icon_sizes)
    list(APPEND _pngs ${_gen}/icons/${side}x${side}/apps/cragwend.png)
  endforeach()
  add_custom_command(OUTPUT ${_pngs}
    COMMAND cragwend_render_icon ${_pkg}/cragwend.svg ${_gen}/icons ${_icon_sizes}
    DEPENDS cragwend_render_icon ${_pkg}/cragwend.svg
    COMMENT "Drawing the program's icon at its PNG sizes")
  add_custom_target(cragwend_icons ALL DEPENDS ${_pngs})
  install(DIRECTORY ${_gen}/icons/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
endif()

# Man pages and metadata carry the version. cragwend-run(1) is made from the
# runner's --help texts. Man pages and the change log are installed
# compressed as Debian keeps them: gzip at its best, with no time stamp.
set(CRAGWEND_APPSTREAM_ID io.github.cragwend.Cragwend)
configure_file(${_pkg}/cragwend.metainfo.xml ${_gen}/${CRAGWEND_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${_gen}/${CRAGWEND_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
find_program(CRAGWEND_GZIP gzip REQUIRED)
configure_file(${_pkg}/cragwend.1 ${_gen}/man/cragwend.1 @ONLY)
set(_compressed "")
if(TARGET cragwend-run)
  add_custom_command(OUTPUT ${_gen}/man/cragwend-run.1
    COMMAND ${CMAKE_COMMAND} -DRUN=$<TARGET_FILE:cragwend-run> -DVERSION=${PROJECT_VERSION}
            -DOUT=${_gen}/man/cragwend-run.1 -P ${CMAKE_SOURCE_DIR}/cmake/HelpToMan.cmake
    DEPENDS cragwend-run ${CMAKE_SOURCE_DIR}/cmake/HelpToMan.cmake
    COMMENT "Writing cragwend-run(1) from its --help")
  set(_pages cragwend.1 cragwend-run.1)
else()
  set(_pages cragwend.1)
endif()
foreach(page IN LISTS _pages)
  add_custom_command(OUTPUT ${_gen}/man/${page}.gz
    COMMAND ${CRAGWEND_GZIP} -9nf -k ${_gen}/man/${page}
    DEPENDS ${_gen}/man/${page})
  list(APPEND _compressed ${_gen}/man/${page}.gz)
  install(FILES ${_gen}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The package's change log in Debian's form (it points to CHANGELOG.md).
configure_file(${_pkg}/changelog ${_gen}/changelog @ONLY)
add_custom_command(OUTPUT ${_gen}/changelog.gz
  COMMAND ${CRAGWEND_GZIP} -9nf -k ${_gen}/changelog
  DEPENDS ${_gen}/changelog)
list(APPEND _compressed ${_gen}/changelog.gz)
add_custom_target(cragwend_compressed_docs ALL DEPENDS ${_compressed})
install(FILES ${_gen}/changelog.gz DESTINATION ${CRAGWEND_DOC_DIR})

# The built-in material library, which both programs read.
install(FILES ${CMAKE_SOURCE_DIR}/share/cragwend/materials.json DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/cragwend)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CRAGWEND_DOC_DIR})
install(FILES ${_pkg}/copyright DESTINATION ${CRAGWEND_DOC_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CRAGWEND_DOC_DIR}/docs)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CRAGWEND_DOC_DIR}/examples
        FILES_MATCHING PATTERN "*.rox" PATTERN "*.cragwend.json" PATTERN "observed.csv" PATTERN "space.json"
        PATTERN "*.sbatch")
# A .rox file opens in the program from a file manager: its type.
install(FILES ${_pkg}/cragwend-mime.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages RENAME cragwend.xml)

# ---- the Debian package ---------------------------------------------------------
set(CPACK_PACKAGE_NAME cragwend)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Cragwend developers")
set(CPACK_PACKAGE_CONTACT "Cragwend developers <cragwend@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rockfall simulation on a 2-D slope profile, with catch net design")
set(CPACK_PACKAGE_DESCRIPTION
    "Cragwend simulates rocks falling down a two-dimensional slope profile: the\n"
    "engineer enters or imports the profile, gives its segments their surface\n"
    "properties, picks a rock shape, places catch nets and analysis points and\n"
    "reads where the rocks stop and how fast and energetic they are. The\n"
    "package holds the program cragwend and the command-line runner\n"
    "cragwend-run.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (Qt, dxflib, the C++ runtime) are
# found by dpkg-shlibdeps; Qt's platform plugins are loaded at run time and
# named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET cragwend)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
endif()
include(CPack)
