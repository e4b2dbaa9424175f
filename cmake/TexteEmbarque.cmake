# SPDX-License-Identifier: GPL-3.0-or-later
# vilmaro_texte_embarque(<target> <file> <symbol>): the text of a data file of the source
# tree compiled into <target> as `extern const char <symbol>[]`, so that the program, the
# simulator and the tests read one file and none looks for it at run time. Changing the
# file configures again.
function(vilmaro_texte_embarque cible fichier symbole)
  file(READ ${fichier} texte)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fichier})
  set(sortie ${CMAKE_CURRENT_BINARY_DIR}/${symbole}.cpp)
  set(contenu "// Generated from ${fichier}: do not edit.\nextern const char ${symbole}[];\nconst char ${symbole}[] = R\"texte(${texte})texte\";\n")
  file(CONFIGURE OUTPUT ${sortie} CONTENT "${contenu}" @ONLY)
  target_sources(${cible} PRIVATE ${sortie})
endfunction()
