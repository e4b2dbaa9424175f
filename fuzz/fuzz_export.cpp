// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever bytes "Ouvrir…" is given, the readers of the exports never crash and take
// linear time; a file they accept, written again, reads back to the same run and the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "export/LectureExport.h"
#include "modele/FormatNombre.h"

using namespace vilmaro;

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  if (taille == 0) return 0;
  // The first byte: the system separator, which the markers' positions follow.
  setSeparateurDecimal((donnees[0] & 1) ? ',' : '.');
  const std::string octets(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
  const TResultatLecture r = LitExport(octets);
  verifie(r.lu.has_value() == r.erreur.empty());
  if (r.lu) {
    verifie(r.erreur.empty());
    const std::string ecrit = OctetsExportLu(*r.lu);
    const TResultatLecture relu = LitExport(ecrit);
    verifie(relu.lu.has_value());
    verifie(relu.lu->genre == r.lu->genre && relu.lu->ModeAcq == r.lu->ModeAcq);
    verifie(OctetsExportLu(*relu.lu) == ecrit);
  } else {
    verifie(r.erreur.starts_with("Ligne "));
  }
  setSeparateurDecimal('.');
  return 0;
}
