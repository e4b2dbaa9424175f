// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrometer's keys in the settings file, with the corrections of bad values.
#include <algorithm>

#include "capteur/ModeleCapteur.h"

namespace vilmaro {

namespace {

const std::string Section = "Spectro";

} // namespace

// The section name given is ignored: the spectrometer always lives in "Spectro".
void Tspectro::load(const std::string& /*Avoie*/, const IFichierReglages& fichier) {
  int modele = fichier.ReadInteger(Section, "Pylex", 0);
  if (modele < 0 || modele >= static_cast<int>(NbreModelesPylex)) modele = 0;
  setPylex(static_cast<Tpylex>(modele));

  // A green point outside the arrays cannot be a green reference.
  const int vert = fichier.ReadInteger(Section, "Vert", 0);
  indiceVert = vert >= 0 && vert <= indiceSpectreMax ? static_cast<indiceSpectre>(vert) : 0;

  const int zero = fichier.ReadInteger(Section, "Zero", 0);
  // A stored dark level that cannot come from the model is dropped (a new dark is needed).
  zeroSpectro = profil().zeroPlausible.contient(zero) ? zero : 0;

  // An unknown generation means nothing to the dialogs that show it: recognise it.
  const int couleur = fichier.ReadInteger(Section, "couleur", 0);
  couleurSpectro = couleur >= 0 && couleur <= static_cast<int>(TcouleurSpectro::csNoirNew)
                       ? static_cast<TcouleurSpectro>(couleur)
                       : TcouleurSpectro::csAuto;

  FnbrePose = fichier.ReadInteger(Section, "n", FnbrePose);
  if (poseUnique()) FnbrePose = 0;
  setPose(fichier.ReadInteger(Section, "m", 11)); // recomputes the count off the ZVT

  // A lamp's scale is kept only when it is one a spectrometer can have: about 0.8 to 1 nm
  // a point, its ends within the CCD's reach.
  FechelleLampe.reset();
  if (const std::string date = fichier.ReadString(Section, "LampeDate", ""); !date.empty()) {
    TechelleLampe e{{fichier.ReadFloat(Section, "LampeA", 0),
                     fichier.ReadFloat(Section, "LampeB", 0),
                     fichier.ReadFloat(Section, "LampeC", 0)},
                    date};
    const auto& [a, b, c] = e.coefficients;
    const double pente0 = b, pente1 = b + 2 * c * (NbrePointsLus - 1);
    if (std::min(pente0, pente1) > 0.3 && std::max(pente0, pente1) < 2 && a > 200 && a < 600)
      FechelleLampe = e;
  }
  setIndiceBeer(static_cast<indiceSpectre>(fichier.ReadInteger(Section, "Beer", 358)));

  isTransmittance = fichier.ReadBool(Section, "transmittance", false);
  debutSpectreZVT = std::clamp(fichier.ReadInteger(Section, "debutZVT", 16), 4, 32);
  finSpectreZVT = std::clamp(fichier.ReadInteger(Section, "finZVT", 484), 320, 484);
}

void Tspectro::store(const std::string& /*Avoie*/, IFichierReglages& fichier) const {
  fichier.WriteInteger(Section, "Pylex", static_cast<int>(Fpylex));
  fichier.WriteInteger(Section, "Vert", indiceVert);
  fichier.WriteInteger(Section, "Zero", zeroSpectro);
  fichier.WriteInteger(Section, "Beer", FindiceBeer);
  fichier.WriteInteger(Section, "n", FnbrePose);
  fichier.WriteInteger(Section, "m", Fpose);
  fichier.WriteBool(Section, "transmittance", isTransmittance);
  fichier.WriteInteger(Section, "couleur", static_cast<int>(couleurSpectro));
  // No date: no lamp's scale (a green reference since).
  fichier.WriteString(Section, "LampeDate", FechelleLampe ? FechelleLampe->date : "");
  if (FechelleLampe) {
    fichier.WriteFloat(Section, "LampeA", FechelleLampe->coefficients[0]);
    fichier.WriteFloat(Section, "LampeB", FechelleLampe->coefficients[1]);
    fichier.WriteFloat(Section, "LampeC", FechelleLampe->coefficients[2]);
  }
  if (poseUnique()) {
    fichier.WriteInteger(Section, "debutZVT", debutSpectreZVT);
    fichier.WriteInteger(Section, "finZVT", finSpectreZVT);
  }
}

} // namespace vilmaro
