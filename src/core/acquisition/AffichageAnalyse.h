// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "affichage/Surimpression.h"
#include "analyse/Ajustement.h"

namespace vilmaro {

class TAcquisition;
class TgrapheZVT;

// How the plot shows the analyses of the run, built from the acquisition's fits: the
// overlay (lines, fitted curve, marks, maximum, series, legend), the notice for the
// status bar and the equations for the Beer results panel. The fits are made again
// only when the data they read change (a cheap key of the run, looked at each time
// the plot asks), never at every paint.
class TaffichageAnalyse {
public:
  TaffichageAnalyse(const TAcquisition& acquisition, TgrapheZVT& graphe)
      : acquisition_(acquisition), graphe_(graphe) {}

  // The kinetics' order chosen in the window; none: the best R².
  std::optional<TordreCinetique> ordre() const { return ordre_; }
  void setOrdre(std::optional<TordreCinetique> ordre) { ordre_ = ordre; }

  // The overlay of the data now (brought up to date first).
  const TsurimpressionGraphe& surimpression();
  // The status bar's notice ("Point 4 hors de la droite : refaire l'étalon ?"), empty
  // when there is nothing to say.
  const std::string& avis();
  // The Beer panel's equations, one a line; empty without a calibration.
  const std::string& equations();
  // Called when the notice or the equations change (the window's labels).
  std::function<void(const std::string& avis, const std::string& equations)> changement;

  // The maximum of the spectrum shown, rounded to the nanometre, when there is one.
  std::optional<double> lambdaPic();

  // The lines of the light last read labelled over the plot (the window's "Raies…").
  bool raies() const { return raies_; }
  void setRaies(bool affichees) { raies_ = affichees; }

private:
  void metAJour();
  void construit();

  const TAcquisition& acquisition_;
  TgrapheZVT& graphe_;
  std::optional<TordreCinetique> ordre_;
  bool raies_ = false;
  std::optional<std::uint64_t> cle_;
  TsurimpressionGraphe surimpression_;
  std::string avis_;
  std::string equations_;
};

// A key of everything the analyses and their texts read from the run: the mode, the
// points, the markers, the calibration results, the last spectrum, the stored spectra
// (sampled), the order asked, the number format. Equal keys, same overlay.
std::uint64_t CleAnalyse(const TgrapheZVT& g, int resultatsBeer,
                         std::optional<TordreCinetique> ordre);

// The texts of the overlay, with the plot's number format.
// "A = 0,512·c (L/mol), R² = 0,998" (the line through the origin) and
// "A = 0,501·c + 0,0102 (L/mol), R² = 0,999" (least squares); nom and unite: the typed
// quantity's (the slope's unit follows it; none without one); "R² indéfini" when every
// absorbance is the same.
std::string EquationOrigine(const TanalyseBeer& a, const std::string& nom,
                            const std::string& unite = {});
std::string EquationMoindresCarres(const TanalyseBeer& a, const std::string& nom,
                                   const std::string& unite = {});
// "Point 4 hors de la droite : refaire l'étalon ?", "Points 2 et 4 hors de la droite :
// refaire ces étalons ?", then the points at the ceiling; empty when all is well.
std::string AvisEtalonnage(const TanalyseBeer& a);
// "Ordre 1 : k = 1,23E-3 1/s" and "t½ = 563 s, R² = 0,999"; auto: "(meilleur R²)" added.
std::array<std::string, 2> LegendeCinetique(const TajustementOrdre& o, bool choisiAuto);
// "λmax = 512 nm, A = 0,83"; of an emission spectrum "λmax = 546 nm, I = 74,8 %".
std::string TextePic(const Tpic& p, bool intensite = false);

// The table of maxima of a series: one row per stored spectrum (its time or typed
// value, λmax, A(λmax)), and the same as tab-separated text for the clipboard.
struct TtableauPics {
  std::string erreur; // French, when there is no table to show
  std::array<std::string, 3> entetes;
  std::vector<std::array<std::string, 3>> lignes;
  std::string texte;
};
TtableauPics TableauPics(const TAcquisition& acquisition, TgrapheZVT& graphe);

} // namespace vilmaro
