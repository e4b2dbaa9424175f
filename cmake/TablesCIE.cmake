# SPDX-License-Identifier: GPL-3.0-or-later
# Turns colord's CIE tables (the 1931 2° observer and the D65 illuminant, CGATS text)
# into a C++ source, so that the program carries them and reads no file when it runs.
#   cmake -DCMF=... -DD65=... -DSORTIE=... -P TablesCIE.cmake
function(lit_table fichier prefixe)
  file(READ ${fichier} texte)
  string(REGEX MATCH "SPECTRAL_START_NM[ \t]+([0-9.]+)" _ "${texte}")
  set(debut ${CMAKE_MATCH_1})
  string(REGEX MATCH "SPECTRAL_END_NM[ \t]+([0-9.]+)" _ "${texte}")
  set(fin ${CMAKE_MATCH_1})
  string(REGEX MATCH "SPECTRAL_BANDS[ \t]+([0-9]+)" _ "${texte}")
  set(bandes ${CMAKE_MATCH_1})
  string(REGEX MATCH "BEGIN_DATA\n(.*)END_DATA\n" _ "${texte}")
  if(NOT debut OR NOT fin OR NOT bandes OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "${fichier} : table spectrale illisible")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" donnees)
  string(REPLACE "\n" ";" lignes "${donnees}")
  set(n 0)
  foreach(ligne IN LISTS lignes)
    string(STRIP "${ligne}" ligne)
    string(REGEX REPLACE "[ \t]+" ", " valeurs "${ligne}")
    string(REGEX MATCHALL "," virgules "${valeurs}")
    list(LENGTH virgules nv)
    math(EXPR nv "${nv} + 1")
    if(NOT nv EQUAL bandes)
      message(FATAL_ERROR "${fichier} : ${nv} valeurs au lieu de ${bandes}")
    endif()
    set(${prefixe}_${n} "${valeurs}" PARENT_SCOPE)
    math(EXPR n "${n} + 1")
  endforeach()
  set(${prefixe}_debut ${debut} PARENT_SCOPE)
  set(${prefixe}_fin ${fin} PARENT_SCOPE)
  set(${prefixe}_bandes ${bandes} PARENT_SCOPE)
  set(${prefixe}_series ${n} PARENT_SCOPE)
endfunction()

lit_table(${CMF} cmf)
lit_table(${D65} d65)
if(NOT cmf_series EQUAL 3 OR NOT d65_series EQUAL 1)
  message(FATAL_ERROR "tables CIE : 3 fonctions et 1 illuminant attendus")
endif()

file(WRITE ${SORTIE}.tmp "// Generated from ${CMF} and ${D65} by cmake/TablesCIE.cmake.
#include \"analyse/TablesCIE.h\"

namespace vilmaro::cie {
namespace {
constexpr double kX[] = {${cmf_0}};
constexpr double kY[] = {${cmf_1}};
constexpr double kZ[] = {${cmf_2}};
constexpr double kD65[] = {${d65_0}};
} // namespace

const TtableSpectrale observateurX{${cmf_debut}, ${cmf_fin}, kX};
const TtableSpectrale observateurY{${cmf_debut}, ${cmf_fin}, kY};
const TtableSpectrale observateurZ{${cmf_debut}, ${cmf_fin}, kZ};
const TtableSpectrale illuminantD65{${d65_debut}, ${d65_fin}, kD65};

} // namespace vilmaro::cie
")
file(COPY_FILE ${SORTIE}.tmp ${SORTIE} ONLY_IF_DIFFERENT)
file(REMOVE ${SORTIE}.tmp)
