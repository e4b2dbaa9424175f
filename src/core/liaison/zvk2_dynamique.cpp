// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/zvk2_dynamique.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "langue/Messages.h"

namespace vilmaro {

bool PointsEntreeZVK2::complets() const {
  // True only when all fourteen addresses are non-null; the test constructor decides presence with
  // it.
  return SetPortOpen && ChangeVitesse && LanceTHREAD && IsRunTHREAD && StopTHREAD && SetPortClose &&
         SendH8 && EmptyBuffer && GetLenH8 && GetH8 && StopAcquiLENTE && GetVersion &&
         LanceGenerateur && StopGenerateur;
}

namespace {

template <typename Fn> bool cherche(void* module, const char* nom, Fn& adresse) {
  // Stores dlsym's result even when it is null; the cast turns the object pointer into the
  // function pointer type Fn.
  adresse = reinterpret_cast<Fn>(::dlsym(module, nom));
  return adresse != nullptr;
}

} // namespace

TPiloteZVK2::TPiloteZVK2(const std::string& dossier) {
  const std::string chemin = dossier + kNomFichier;
  struct stat etat {};
  // Testing the file first tells a missing file apart from one that fails to load.
  if (::stat(chemin.c_str(), &etat) != 0) {
    raison_ = Texte(TMessage::PiloteFichierAbsent, {chemin});
    return;
  }
  // RTLD_NOW resolves every symbol now, so a broken library fails here; RTLD_LOCAL keeps its
  // symbols out of later lookups.
  module_ = ::dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module_ == nullptr) {
    const char* e = ::dlerror();
    // dlerror's text is preferred; the path stands in when it gives none.
    raison_ = Texte(TMessage::PiloteChargementImpossible, {e ? std::string(e) : chemin});
    return;
  }
  PointsEntreeZVK2 p;
  // The chain stops at the first missing name, and p is then discarded.
  const bool tous =
      cherche(module_, "_SetPortOpen", p.SetPortOpen) &&
      cherche(module_, "_ChangeVitesse", p.ChangeVitesse) &&
      cherche(module_, "_LanceTHREAD", p.LanceTHREAD) &&
      cherche(module_, "_IsRunTHREAD", p.IsRunTHREAD) &&
      cherche(module_, "_StopTHREAD", p.StopTHREAD) &&
      cherche(module_, "_SetPortClose", p.SetPortClose) && cherche(module_, "_SendH8", p.SendH8) &&
      cherche(module_, "_EmptyBuffer", p.EmptyBuffer) &&
      cherche(module_, "_GetLenH8", p.GetLenH8) && cherche(module_, "_GetH8", p.GetH8) &&
      cherche(module_, "_StopAcquiLENTE", p.StopAcquiLENTE) &&
      cherche(module_, "_GetVersion", p.GetVersion) &&
      cherche(module_, "_LanceGenerateur", p.LanceGenerateur) &&
      cherche(module_, "_StopGenerateur", p.StopGenerateur);
  if (!tous) {
    raison_ = Texte(TMessage::PilotePointEntreeManquantDans, {chemin});
    ::dlclose(module_);
    // Nulling module_ keeps the destructor from closing the library again; points_ stays all null.
    module_ = nullptr;
    return;
  }
  // points_ is filled only after every lookup succeeded.
  points_ = p;
  present_ = true;
}

TPiloteZVK2::TPiloteZVK2(const PointsEntreeZVK2& points)
    : present_(points.complets()), points_(points) {
  if (!present_) {
    // An incomplete set is cleared whole, so points() never exposes a partial one.
    points_ = PointsEntreeZVK2{};
    raison_ = Texte(TMessage::PilotePointEntreeManquant);
  }
}

TPiloteZVK2::~TPiloteZVK2() {
  // Only a binding made from a path owns a module to unload.
  if (module_ != nullptr) ::dlclose(module_);
}

} // namespace vilmaro
