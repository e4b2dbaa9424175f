// SPDX-License-Identifier: GPL-3.0-or-later
// The acquisition's keyboard entries: the typed values, the grid's editing, the Beer grid.
#include "acquisition/Acquisition.h"

#include <algorithm>
#include <span>

#include "acquisition/FiltresSaisie.h"
#include "acquisition/TexteResultats.h"
#include "acquisition/VueAcquisition.h"
#include "langue/Messages.h"
#include "modele/ValeurManquante.h"
#include "modele/ZVTUTIL.h"
#include "plateforme/Dialogues.h"

namespace vilmaro {

TresultatSaisie TAcquisition::ValideSaisie(const std::string& texte, bool refocus) {
  TentreeClavier& clavier = donnees_.entreeClavier();
  // The free row comes just after the stored points: with 3 points it is row 5, because rows 0 and
  // 1 are the header.
  const int libre = donnees_.Nbre + PremiereLigneClavier;
  const double v = StrToFloatWin(texte);
  TresultatSaisie r;
  bool mesureRefusee = false; // the entry is right, the reading is not
  const auto refuse = [&](const std::string& message) {
    r = {TissueSaisie::isRefusee, message};
    dialogues_.AfficheErreur(message);
  };
  if (v == ValeurManquante) {
    // Only an entry on the free row marks the current value as missing; editing a past row leaves
    // the stored values alone.
    if (RowEdit == libre) clavier.ValeurCourante = ValeurManquante;
    refuse(Texte(MessageNombreMalEcrit));
  } else if (v < clavier.Mini() || v > clavier.Maxi()) {
    // The message gives the allowed range, for instance "0< C <10", built from Mini, the
    // quantity's name and Maxi.
    refuse(FloatToStrWin(clavier.Mini()) + "< " + clavier.nom + " <" +
           FloatToStrWin(clavier.Maxi()));
  } else if (RowEdit == libre) {
    clavier.ValeurCourante = v;
    // Typed values against measured points: the point is stored, then its measured value is
    // written in column 1 of that row, at index RowEdit − 2.
    if (colonneAbsorbance()) {
      if (AjoutePoint()) {
        const auto n = static_cast<std::size_t>(RowEdit - PremiereLigneClavier);
        vue_.setCelluleClavier(1, RowEdit, FloatToStrWin(spectro().vecteurAff[n]));
        r.issue = TissueSaisie::isEnregistree;
      } else {
        // The refusal repeats the text in panel 1 when it has one, and otherwise the generic
        // "point not added" message.
        r = {TissueSaisie::isRefusee,
             vue_.panneaux()[1].empty() ? Texte(TMessage::PointNonAjoute) : vue_.panneaux()[1]};
        mesureRefusee = true;
      }
    } else if (modeClavier()) {
      // A saturated spectrum is no measurement: refused as a standard without light is,
      // the value typed kept for a retry.
      std::string refus;
      if (!spectro().suivi.spectreLu)
        refus = Texte(MessageAucunSpectre);
      else if (SanteMesure().saturation)
        refus = Texte(TMessage::SanteSaturation);
      if (!refus.empty()) {
        vue_.setPanneau(1, refus);
        r = {TissueSaisie::isRefusee, refus};
        mesureRefusee = true;
      } else {
        vue_.setPanneau(1, "");
        const int avant = donnees_.Nbre;
        AjouteSpectre();
        MajBoutons();
        // A spectrum that was not stored leaves the issue at isSansEffet.
        if (donnees_.Nbre > avant) r.issue = TissueSaisie::isEnregistree;
      }
    }
  } else if (RowEdit >= PremiereLigneClavier && RowEdit <= DerniereLigneClavier) {
    clavier.vecteurAff[static_cast<std::size_t>(RowEdit - PremiereLigneClavier)] = v;
    enregistre_ = false;
    recalculePente();
    vue_.Redessine();
    r.issue = TissueSaisie::isModifiee;
  }
  // Only a refused reading keeps the typed text for a retry; a badly written or out-of-range value
  // leaves the row empty.
  if (refocus) PrepareSaisie(mesureRefusee ? texte : std::string());
  return r;
}

TresultatSaisie TAcquisition::SaisitValeur(const std::string& texte) {
  // The edited row moves to the free row first, so the value can never land on a row the user had
  // selected.
  PrepareSaisie();
  return ValideSaisie(texte, true);
}

void TAcquisition::PrepareSaisie(const std::string& texte) {
  // The row is capped at 33: with 32 points, Nbre + 2 = 34, so the last row, which holds the last
  // point, is edited instead.
  const int ligne = std::min(donnees_.Nbre + PremiereLigneClavier, DerniereLigneClavier);
  vue_.setCelluleClavier(0, ligne, texte);
  if (colonneAbsorbance()) vue_.setCelluleClavier(1, ligne, "");
  RowEdit = ligne;
  vue_.editeCelluleClavier(0, ligne);
}

void TAcquisition::ReprendSaisie() {
  if (modeClavier()) PrepareSaisie();
}

char32_t TAcquisition::ClavierGridKeyPress(char32_t c, int colonne, int ligne) {
  return FiltreClavierGrid(c, colonne, ligne);
}

void TAcquisition::ClavierGridKeyDown(int touche, const std::string& texte) {
  if (touche == static_cast<int>(ToucheEntree)) ValideSaisie(texte, true);
}

bool TAcquisition::ClavierGridSelectCell(int colonne, int ligne) {
  // A click on row 0 opens the quantity dialog and refuses the selection. Otherwise only column 0
  // of rows 2 to 33 can be selected, and selecting one makes it the edited row.
  if (ligne == 0) {
    ClavierGBClick();
    return false;
  }
  if (colonne != 0 || ligne < PremiereLigneClavier || ligne > DerniereLigneClavier) return false;
  RowEdit = ligne;
  return true;
}

std::string TAcquisition::ClavierGridGetEditText(int colonne, int ligne) {
  const int point = ligne - PremiereLigneClavier;
  // Only rows holding stored points have text: column 0 gives the typed value and column 1 the
  // measured one.
  if (point < 0 || point >= donnees_.Nbre || ligne > DerniereLigneClavier) return {};
  const auto n = static_cast<std::size_t>(point);
  if (colonne == 0) return FloatToStrWin(donnees_.entreeClavier().vecteurAff[n]);
  if (colonne == 1) return FloatToStrWin(spectro().vecteurAff[n]);
  return {};
}

void TAcquisition::ClavierGridExit(const std::string& texte) {
  if (!modeClavier()) return;
  // Leaving an empty free row is no entry: only typed text is validated on the way out.
  const bool vide = texte.find_first_not_of(" \t") == std::string::npos;
  if (vide && RowEdit == donnees_.Nbre + PremiereLigneClavier) return;
  // The next value typed goes to the next free row, not over the one just taken
  // (the view leaves the focus where the user sent it). A refused text stays.
  const TissueSaisie issue = ValideSaisie(texte, false).issue;
  if (issue == TissueSaisie::isEnregistree || issue == TissueSaisie::isModifiee) PrepareSaisie();
}

void TAcquisition::ClavierGBClick() {
  SuspendAcq();
  const bool ok = vue_.ExecuteClavier(clavierDlg);
  // Only a dialog accepted with a changed quantity clears the data; a cancelled or unchanged
  // dialog keeps it.
  ReprendAcq(ok && clavierDlg.modifie() ? TrepriseAcq::raEffacement : TrepriseAcq::raConservation);
}

TresultatsBeer TAcquisition::RafraichitBeer() {
  Beer.RafraichitGrille(vue_);
  // The count is clamped to 0..TailleVecteur. The spans refer to Beer's own arrays rather than
  // copies, so they reflect those arrays as they stand.
  const auto n =
      static_cast<std::size_t>(std::clamp(Beer.NbreCalc, 0, static_cast<int>(TailleVecteur)));
  return {std::span<const double>(Beer.ConcCalc.data(), n),
          std::span<const double>(Beer.AbsCalc.data(), n), Beer.Pente};
}

} // namespace vilmaro
