# SPDX-License-Identifier: GPL-3.0-or-later
# Installation under CMAKE_INSTALL_PREFIX and the Debian package (cpack -G DEB).
#
#   bin/                         vilmaro, vilmaro-cli, pylex-sim
#   share/vilmaro/               the help (VILMARO.html) and the spectrometer utilities
#   share/applications/          vilmaro.desktop (it opens the ".vilmaro" and ".kvx" files)
#   share/mime/packages/         vilmaro.xml, the types of the program's files
#   share/metainfo/              org.example.vilmaro.metainfo.xml, for software centres
#   share/icons/hicolor/...      the icon, 48/128/256 pixels and scalable
#   share/doc/vilmaro/           what to do for a ZVK II (its USB driver library)
#
# The program looks for its data files beside its executable first (a build folder),
# then in ../share/vilmaro/ relative to it.
#
# The USB driver library of the ZVK II is bound from beside the executable
# (bin/libZvkCommX.so). The one built in sim/ only talks to the simulator: installed,
# it would offer the ZVK II and then never reach a real interface, so it stays out;
# the manufacturer's library goes in its place (see the installed note).
include(GNUInstallDirs)

set(VILMARO_DATADIR ${CMAKE_INSTALL_DATADIR}/vilmaro)
set(VILMARO_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vilmaro)

# The simulator lets a teacher rehearse a practical or show the program on a
# projector without the interface, with the serial models.
set(vilmaro_executables pylex-sim)
if(TARGET vilmaro)
  list(PREPEND vilmaro_executables vilmaro vilmaro-cli)
endif()

# Our libraries are static today; a shared one is installed into a private folder
# that the executables' RUNPATH names.
set(vilmaro_shared_libraries)
foreach(library IN ITEMS ${VILMARO_CORE_LIBRARIES} vilmaro_qt vilmaro_ui)
  if(TARGET ${library})
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND vilmaro_shared_libraries ${library})
    endif()
  endif()
endforeach()
if(vilmaro_shared_libraries)
  install(TARGETS ${vilmaro_shared_libraries} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vilmaro)
  file(RELATIVE_PATH vers_lib ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/vilmaro)
  set_target_properties(${vilmaro_executables} PROPERTIES INSTALL_RPATH "$ORIGIN/${vers_lib}")
endif()

install(TARGETS ${vilmaro_executables} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/data/help/VILMARO.html ${PROJECT_SOURCE_DIR}/data/help/VILMARO-en.html
        DESTINATION ${VILMARO_DATADIR})
file(GLOB vilmaro_utilitaires ${PROJECT_SOURCE_DIR}/data/utilitaires/*.hex)
install(FILES ${vilmaro_utilitaires} DESTINATION ${VILMARO_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/pilote-zvk2.txt DESTINATION ${VILMARO_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${VILMARO_DOCDIR})

if(TARGET vilmaro)
  set(desktop ${PROJECT_SOURCE_DIR}/data/desktop)
  install(FILES ${desktop}/vilmaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The desktop's own triggers (update-mime-database, the AppStream cache) read these
  # folders when the package lands; the package runs nothing of its own.
  install(FILES ${desktop}/vilmaro-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME vilmaro.xml)
  install(FILES ${desktop}/org.example.vilmaro.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(taille IN ITEMS 48 128 256)
    install(FILES ${desktop}/vilmaro-${taille}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps
            RENAME vilmaro.png)
  endforeach()
  install(FILES ${desktop}/vilmaro.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# The Debian package: cpack -G DEB in the build folder, after the build. Installing and
# packaging take what is built and never start a build of everything (the tests
# included) first; a target not built stops them with its name.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(VILMARO_MAINTAINER "Équipe Vilmaro <vilmaro@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME vilmaro)
set(CPACK_PACKAGE_VENDOR "Vilmaro")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VILMARO_MAINTAINER}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vilmaro)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_NAME vilmaro)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VILMARO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The help has its own window; a link out of it (and the About box's page) opens, on its
# click, in the desktop's web browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom spectrophotometry with a Pylex interface")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vilmaro drives a Pylex acquisition interface fitted with a CCD spectrometer:
it finds the interface, takes the dark, reference and green readings, shows the
absorbance or transmittance from 400 to 800 nm live, and runs Beer-Lambert
calibrations, kinetics, spectra against time or against a typed value. The data
go to a text file, the clipboard or the Curvalis analysis program.

Vilmaro pilote une interface d'acquisition Pylex équipée d'un spectromètre CCD :
il trouve l'interface, prend le noir, la référence et le filtre vert, affiche en
direct l'absorbance ou la transmittance de 400 à 800 nm, et mène étalonnages
Beer-Lambert, cinétiques, spectres en fonction du temps ou d'une valeur tapée.
Les données partent vers un fichier texte, le presse-papiers ou Curvalis.

Also included: vilmaro-cli, the same program without a window, and pylex-sim,
a simulated interface. / Aussi : vilmaro-cli et l'interface simulée pylex-sim.")
set(CPACK_GENERATOR DEB)
include(CPack)
