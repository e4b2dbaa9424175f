// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "capteur/FinLecture.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

class TLiaisonPylex;
class Tspectro;

// The references in their order: the blank needs the dark, the green reference the
// dark and the blank. Why the reading cannot start now (empty when it can): the
// calibration dialog's buttons and the CLI's commands follow it.
std::string RefusReference(const Tspectro& spectro, TLectureSpectro lecture);

// Which buttons of the calibration dialog are enabled.
struct EtatBoutonsEtalon {
  bool noir = true;
  bool reference = true;
  bool vert = true;
  bool fermer = true;
  bool manuel = true;
  bool operator==(const EtatBoutonsEtalon&) const = default;
};

// The calibration dialog as its logic sees it.
class VueEtalonnage {
public:
  virtual ~VueEtalonnage() = default;
  virtual void redessine() = 0;
  virtual void boutons(const EtatBoutonsEtalon& etat) = 0;
  // The exposure spin edit and the exposure count.
  virtual void exposition(int pose, int nbrePose) = 0;
  // Ticks the blank's "Fait" and makes it bold at once.
  virtual void blancCoche() = 0;
  virtual void sablier(bool actif) = 0;
  // A modal message, centred.
  virtual void message(const std::string& texte) = 0;
};

// The logic of the calibration dialog: its buttons start the dark, blank, green
// and manual readings; the end of each reading refreshes it (MaJ) and reads its
// closing flag sortie.
class TEtalonnage {
public:
  // Longest wait of the close query for the reading under way, after which it is
  // abandoned (an interface that stopped answering cannot hold the dialog).
  static constexpr std::uint32_t kTicksFermeture = 91;

  TEtalonnage(TLiaisonPylex& liaison, VueEtalonnage& vue);

  // The opener: abandons any reading and clears sortie.
  void ouverture();
  // Each activation of the dialog.
  void activation();
  // The references' readings; fin (when given) hears how the reading ended, its
  // relaunches with it. The manual blank reads at the exposure pose.
  void LitBlanc(FnFinLecture fin = {});
  void LitNoir(FnFinLecture fin = {});
  void LitVert(FnFinLecture fin = {});
  void LitBlancManuel(int pose, FnFinLecture fin = {});
  // The sensor's settings: the exposure (shown back with its count), the green
  // filter's wavelength, the sensor's generation, transmittance or absorbance.
  void ChoisitPose(int pose);
  void ChoisitFiltreVert(int nm);
  void ChoisitGeneration(TcouleurSpectro generation);
  void ChoisitTransmittance(bool transmittance);

  // The dialog's widget handlers forward to the verbs; item: the radio group's index.
  void BlancBtnClick(FnFinLecture fin = {}) { LitBlanc(std::move(fin)); }
  void NoirBtnClick(FnFinLecture fin = {}) { LitNoir(std::move(fin)); }
  void VertBtnClick(FnFinLecture fin = {}) { LitVert(std::move(fin)); }
  void BlancManuelBtnClick(int pose, FnFinLecture fin = {}) {
    LitBlancManuel(pose, std::move(fin));
  }
  void poseSEChange(int pose) { ChoisitPose(pose); }
  void filtreVertSEChange(int nm) { ChoisitFiltreVert(nm); }
  void CouleurSpectroRGClick(int item);
  void AbsTransRGClick(int item) { ChoisitTransmittance(item > 0); }
  void MaJ();
  // "&Fermer": abandons the reading under way (then the dialog closes).
  void FermerClick();
  // The close query and the close: sets sortie, waits for the reading under
  // way (bounded), and allows the close.
  bool fermeture();

  // Limits of the exposure spin edit on the current model.
  int poseMin() const;
  int poseMax() const;

  bool vertEnCours = false;
  bool noirEnCours = false;
  bool sortie = false;

private:
  void appliqueBoutons();
  // Every button off while a reading runs.
  void desactiveBtn();

  TLiaisonPylex& liaison_;
  VueEtalonnage& vue_;
  EtatBoutonsEtalon etat_;
};

} // namespace vilmaro
