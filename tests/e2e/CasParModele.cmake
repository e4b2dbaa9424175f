# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CTest when it starts (TEST_INCLUDE_FILES): one case per model for each case that
# runs on every model, the models being those vilmaro-cli's "models" lists now, so that a
# model added to the program gets its cases without another list to keep.
# Set before: cli_e2e, bin_e2e, python_e2e, dossier_e2e, cas_par_modele_e2e (items
# "prefix|script|timeout|case case ...").
file(WRITE "${dossier_e2e}/modeles_e2e.in" "models\n")
execute_process(
  COMMAND "${cli_e2e}" --settings "${dossier_e2e}/modeles_e2e.ini"
  INPUT_FILE "${dossier_e2e}/modeles_e2e.in"
  OUTPUT_VARIABLE reponse_e2e
  ERROR_QUIET
  TIMEOUT 60)
# The first line is the answer; a sanitizer's report on exit does not spoil it.
string(REGEX REPLACE "\n.*" "" reponse_e2e "${reponse_e2e}")
string(JSON n_e2e ERROR_VARIABLE erreur_e2e LENGTH "${reponse_e2e}" modeles)
if(erreur_e2e OR NOT n_e2e GREATER 0)
  # No case silently missing: a test that fails and says why.
  add_test(e2e_modeles_illisibles "${python_e2e}" -c
           "import sys; sys.exit('vilmaro-cli ne donne pas ses modèles : ${erreur_e2e}')")
  set_tests_properties(e2e_modeles_illisibles PROPERTIES LABELS e2e)
  return()
endif()
math(EXPR dernier_e2e "${n_e2e} - 1")
foreach(i_e2e RANGE ${dernier_e2e})
  string(JSON modele_e2e GET "${reponse_e2e}" modeles ${i_e2e} nom)
  foreach(groupe_e2e IN LISTS cas_par_modele_e2e)
    string(REPLACE "|" ";" parties_e2e "${groupe_e2e}")
    list(GET parties_e2e 0 prefixe_e2e)
    list(GET parties_e2e 1 script_e2e)
    list(GET parties_e2e 2 delai_e2e)
    list(GET parties_e2e 3 noms_e2e)
    string(REPLACE " " ";" noms_e2e "${noms_e2e}")
    foreach(nom_e2e IN LISTS noms_e2e)
      set(test_e2e ${prefixe_e2e}_${nom_e2e}_${modele_e2e})
      add_test(${test_e2e} "${python_e2e}" "${script_e2e}" --bin "${bin_e2e}" ${nom_e2e}
               ${modele_e2e})
      set_tests_properties(${test_e2e} PROPERTIES TIMEOUT ${delai_e2e} LABELS e2e)
    endforeach()
  endforeach()
endforeach()
