// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

class TdonneesRun;
class TgrapheZVT;
class TbaseDeTemps;
class TControlesAcq;

// The time scan of the kinetics and spectrum-series modes: duration, number of
// intervals and the interval between two points, kept consistent with each other
// and within their limits, with the box "Balayage" that shows and edits them. The
// duration and the interval live in the time base, the number in the graph.
//
// Every operation that recomputes the scan returns true; the acquisition control
// then sets the mode state up again (InitModeAcq).
class TBalayage {
public:
  static constexpr double DeltatMini = 3;
  static constexpr double DeltatMaxi = 600;
  static constexpr int NbreMaxiSerie = 32; // spectra in a series
  static constexpr double DeltaAbsMini = 0.01;
  static constexpr double DeltaAbsMaxi = 0.2;
  static constexpr double PasDeltaAbs = 0.01;
  static constexpr double FacteurSpin = 2.15;

  TBalayage(TdonneesRun& donnees, TgrapheZVT& graphe, TControlesAcq& vue);

  // "automatique" is checked.
  bool automatique() const;

  // The three steps (which: 0 or 1 derive the number, 2 the duration).
  void CalculeBalayage(int which);
  // After the number changed.
  bool MajNombre();
  // After the duration (which = 0) or the interval (which = 1) changed.
  bool MajDuree(int which);
  // Rounds the interval, derives the rest and shows it.
  bool MajDeltat();

  // Spin buttons.
  bool DureeSpinUpClick();
  bool DureeSpinDownClick();
  bool NombreUpClick();
  bool NombreDownClick();
  bool DeltatSpinUpClick();
  bool DeltatSpinDownClick();

  // An edit's text applied: on Enter (entree) or on leaving the edit.
  bool AppliqueDuree(bool entree, const std::string& texte);
  bool AppliqueNombre(bool entree, const std::string& texte);
  bool AppliqueDeltat(bool entree, const std::string& texte);

  // The box's labels, hints and rows for the current "automatique".
  void TextesPanneau();
  // The number through its setter again and the three edits (kinetics and series).
  void AfficheValeurs();
  // A time mode entered after "Spectre": the scan's own number back.
  void ReprendNombre();
  // Schedule of fixed timing: entry i of the time base := i x interval, from the
  // first point not yet taken.
  void RemplitEchelle();

  double duree() const;
  double deltat() const;
  int nombre() const;
  // The most intervals the current mode takes (a series: one spectrum each).
  int nombreMaxi() const;
  // The largest absorbance step chosen (brought within its limits); under automatic
  // timing the duration's edit, which holds it, shows it.
  void ChoisitDeltaAbs(double v);

  // Largest absorbance step between two points under automatic timing.
  double deltaAbsMax = 0.1;

private:
  bool enSerie() const;
  void setNombre(double n);
  void setDuree(double d);
  void setDeltaAbsMax(double v);
  std::string texteDuree() const;
  bool changeDeltaAbs(double pas);

  TdonneesRun& donnees_;
  TgrapheZVT& graphe_;
  TbaseDeTemps& base_;
  TControlesAcq& vue_;
};

// Round half to even of x, as an integer kept far from overflow.
int ArrondiEntier(double x);

// The scan's number of intervals. "Spectre" takes the graph's for its 500
// points; the scan's is then its duration over its interval, which that mode
// leaves alone.
int NombreDuBalayage(const TgrapheZVT& graphe);

} // namespace vilmaro
