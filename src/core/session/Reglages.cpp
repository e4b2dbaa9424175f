// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/Reglages.h"

#include <algorithm>
#include <cmath>

#include "acquisition/Balayage.h"
#include "acquisition/ModeAcqDlg.h"
#include "affichage/Graphe.h"
#include "capteur/ConstantesCapteur.h"
#include "modele/ProfilMode.h"
#include "plateforme/FichierReglages.h"

namespace vilmaro {

namespace {

// An enumeration stored as an integer: a value outside its range gives the default.
template <typename E>
E litEnum(const IFichierReglages& f, const char* section, const char* cle, E defaut, E dernier) {
  const int v = f.ReadInteger(section, cle, static_cast<int>(defaut));
  return v >= 0 && v <= static_cast<int>(dernier) ? static_cast<E>(v) : defaut;
}

} // namespace

void ChargeReglages(const IFichierReglages& f, const TvaleursReglages& v) {
  TgrapheZVT& g = v.graphe;
  TdonneesRun& d = v.donnees;
  Tspectro& spectro = d.spectro();

  lambdaFiltreVert = std::clamp(f.ReadInteger("Filtre", "Vert", lambdaFiltreVertDefaut),
                                lambdaFiltreVertMini, lambdaFiltreVertMaxi);
  v.fenetre.setAvecReticule(f.ReadBool("Reticule", "Actif", true));
  // Superseded by the spectrum model's own key below.
  spectro.setPylex(
      litEnum(f, "Pylex", "Type", Tpylex::oZVT2, static_cast<Tpylex>(NbreModelesPylex - 1)));
  v.NumCom = f.ReadInteger("COM", "Num", 1);
  v.nomConstante = f.ReadString("Constante", "Nom", "");
  v.uniteConstante = f.ReadString("Constante", "Unité", "");
  v.commentaire = f.ReadString("Constante", "Comm", "");
  g.avecBeer = f.ReadBool("Affichage", "Beer", true);
  g.quadrillage = f.ReadBool("Affichage", "Grille", false);
  // Any mode of the table comes back; an index it does not hold gives the first.
  d.ModeAcq = modeDIndice(f.ReadInteger("Acquisition", "Mode", 0)).value_or(profilsModes()[0].mode);

  TbaseDeTemps& base = d.baseDeTemps();
  base.setDureeBalayage(f.ReadFloat("Balayage", "Durée", 120));
  g.setNbreInter(f.ReadInteger("Balayage", "Nombre", 40));
  base.Deltat = base.DureeBalayage() / g.NbreInter();

  // The options dialog's limits: a size far outside them only makes marks that
  // cover the plot or cannot be drawn.
  g.DimPoint = std::clamp(f.ReadInteger("Affichage", "DimPoint", g.DimPoint),
                          TmodeAcqDlg::DimPointMini, TmodeAcqDlg::DimPointMaxi);

  d.entreeClavier().load("Clavier", f);
  spectro.load("Spectro", f);

  IFenetreReglages& fenetre = v.fenetre;
  fenetre.setEtatFenetre(
      litEnum(f, "Window", "State", TetatFenetre::efNormal, TetatFenetre::efMaximise));
  TgeometrieFenetre geo = fenetre.geometrie();
  geo.hauteur = f.ReadInteger("Window", "Height", geo.hauteur);
  geo.largeur = f.ReadInteger("Window", "Width", geo.largeur);
  geo.haut = f.ReadInteger("Window", "Top", geo.haut);
  geo.gauche = f.ReadInteger("Window", "Left", geo.gauche);
  fenetre.setGeometrie(geo);

  // The bounds of the edit, so that the file cannot hold a step the window refuses.
  v.langue = LitChoixLangue(f.ReadString(kSectionLangue, kCleLangue, ""));
  const double deltaAbs = f.ReadFloat("Balayage", "deltaAbsMax", 0.1);
  v.deltaAbsMax = std::isfinite(deltaAbs)
                      ? std::clamp(deltaAbs, TBalayage::DeltaAbsMini, TBalayage::DeltaAbsMaxi)
                      : 0.1;
}

void SauveReglages(IFichierReglages& f, const TvaleursReglages& v) {
  TgrapheZVT& g = v.graphe;
  const TdonneesRun& d = v.donnees;
  f.WriteInteger("Filtre", "Vert", lambdaFiltreVert);
  f.WriteInteger("COM", "Num", v.NumCom);
  f.WriteBool("Reticule", "Actif", v.fenetre.avecReticule());
  f.WriteBool("Affichage", "Beer", g.avecBeer);
  f.WriteString("Constante", "Comm", v.commentaire);
  f.WriteString("Constante", "Nom", v.nomConstante);
  f.WriteString("Constante", "Unité", v.uniteConstante);
  f.WriteInteger("Acquisition", "Mode", static_cast<int>(d.ModeAcq));
  f.WriteFloat("Balayage", "Durée", d.baseDeTemps().DureeBalayage());
  f.WriteInteger("Balayage", "Nombre", NombreDuBalayage(g));
  f.WriteBool("Affichage", "Grille", g.quadrillage);
  f.WriteInteger("Affichage", "DimPoint", g.DimPoint);
  const TgeometrieFenetre geo = v.fenetre.geometrie();
  f.WriteInteger("Window", "State", static_cast<int>(v.fenetre.etatFenetre()));
  f.WriteInteger("Window", "Height", geo.hauteur);
  f.WriteInteger("Window", "Width", geo.largeur);
  f.WriteInteger("Window", "Top", geo.haut);
  f.WriteInteger("Window", "Left", geo.gauche);
  f.WriteFloat("Balayage", "deltaAbsMax", v.deltaAbsMax);
  // Written once chosen, so that a file that never had it stays as it was.
  if (v.langue != TchoixLangue::Automatique || f.ValueExists(kSectionLangue, kCleLangue))
    f.WriteString(kSectionLangue, kCleLangue, TexteChoixLangue(v.langue));
  d.spectro().store("Spectro", f);
  d.entreeClavier().store("Clavier", f);
}

} // namespace vilmaro
