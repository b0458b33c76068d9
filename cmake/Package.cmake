# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in a build tree (after the build) makes
# quorvelchef_VERSION-1_ARCH.deb from the install component "deb", which a
# plain `cmake --install` leaves out. The layout is Debian's for a game: the
# program in /usr/games, its data in /usr/share/games/quorvelchef (where the
# program looks, relative to itself), the desktop entry, the icons, the
# manual page quorvelchef.6, the AppStream metainfo, and the copyright and
# changelog under /usr/share/doc/quorvelchef.
set(deb_dir ${CMAKE_BINARY_DIR}/deb)
set(install_dir ${PROJECT_SOURCE_DIR}/tools/install)

# The changelog's newest entry, the metainfo's newest release and the manual
# page name the version being packaged.
file(STRINGS ${install_dir}/changelog changelog_top LIMIT_COUNT 1)
file(READ ${install_dir}/com.brindlecove.Quorvelchef.metainfo.xml metainfo)
file(STRINGS ${install_dir}/quorvelchef.6 man_title REGEX "^\\.TH ")
if(NOT changelog_top MATCHES "^quorvelchef \\(${PROJECT_VERSION}-1\\) " OR
   NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"" OR
   NOT man_title MATCHES "\"Quorvelchef ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "tools/install/changelog, the metainfo's <release> and quorvelchef.6's .TH line must "
                      "name version ${PROJECT_VERSION} (a new entry or release for each version)")
endif()

# Manual pages and Debian changelogs are installed compressed, without a
# timestamp in the gzip header (gzip -n), so the package is reproducible.
find_program(GZIP gzip REQUIRED)
set(gzipped "")
foreach(pair "quorvelchef.6|quorvelchef.6.gz" "changelog|changelog.Debian.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${deb_dir}/${to}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${deb_dir}
                     COMMAND ${GZIP} -9nc ${install_dir}/${from} > ${deb_dir}/${to}
                     DEPENDS ${install_dir}/${from} VERBATIM)
  list(APPEND gzipped ${deb_dir}/${to})
endforeach()
add_custom_target(quorvelchef_deb_docs ALL DEPENDS ${gzipped})

set(c COMPONENT deb EXCLUDE_FROM_ALL)
install(TARGETS quorvelchef RUNTIME DESTINATION games ${c})
install(DIRECTORY ${QCHEF_ASSET_DIR}/ DESTINATION share/games/quorvelchef ${c})
install(FILES ${install_dir}/quorvelchef.desktop DESTINATION share/applications ${c})
foreach(size 16 32 48 64 128 256 512)
  set(icon ${QCHEF_ASSET_DIR}/app_icon_${size}.png)
  if(size EQUAL 256)
    set(icon ${QCHEF_ASSET_DIR}/app_icon.png)
  endif()
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME quorvelchef.png ${c})
endforeach()
install(FILES ${deb_dir}/quorvelchef.6.gz DESTINATION share/man/man6 ${c})
install(FILES ${install_dir}/com.brindlecove.Quorvelchef.metainfo.xml DESTINATION share/metainfo ${c})
install(FILES ${install_dir}/copyright ${deb_dir}/changelog.Debian.gz DESTINATION share/doc/quorvelchef ${c})
install(FILES ${install_dir}/lintian-overrides DESTINATION share/lintian/overrides RENAME quorvelchef ${c})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvelchef)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvelchef developers")
set(CPACK_PACKAGE_CONTACT "The Quorvelchef developers <developers@quorvelchef.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL deb)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME quorvelchef)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "children's cooking game of Indian street food
A child picks one of five Indian street-food dishes (dabeli, vada pav,
samosa, pani puri, bhel puri), makes it step by step by dragging tools and
ingredients onto bowls, pans and boards, then eats it bite by bite. There
is no score and no failure; links out of the game stand behind a grown-ups'
gate.")
include(CPack)
