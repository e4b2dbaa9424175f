// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "affichage/Canevas.h"
#include "affichage/EchelleAxe.h"
#include "donnees/DonneesRun.h"

namespace vilmaro {

// The colour of the run's series s on the plot (0: the first, the spectrum channel).
Tcouleur CouleurSerie(std::size_t s);

// The one plot of the system: the spectrum channel against the wavelength, the
// time or the keyboard quantity, with axes, ticks, labels, the recorded curve,
// markers, the Beer-Lambert calibration and the reticle, drawn from a run's data that
// it only reads; it keeps its own axis scales, and the acquisition control keeps its
// drawing options here.
class TgrapheZVT {
public:
  static constexpr std::int32_t NbreInterMini = 3;
  static constexpr std::int32_t NbreInterMaxi = 1024;

  explicit TgrapheZVT(const TdonneesRun& donnees);
  TgrapheZVT(const TgrapheZVT&) = delete;
  TgrapheZVT& operator=(const TgrapheZVT&) = delete;

  std::int32_t NbreInter() const { return FNbreInter; }
  // Stores the value clamped to 3..1024.
  void setNbreInter(std::int32_t n);

  // Redraws the whole plot on Canvas inside LimiteFenetre; the caller clears the background.
  void Draw();
  void TraceCourbes();
  // One mark for the shown value (valeurAff) of channel voie against the abscissa's;
  // only the ordinate has a place on the plot.
  void TraceUnPoint(indiceVoie voie);
  // The cross at (x, y), with the caller's pen mode and width.
  void TraceReticule(double x, double y);
  // Font height 13, 16 or 20 px for H up to 13, up to 16, above; sets the layout units.
  void SetHauteurFonte(std::int32_t H);
  void TraceMotif(std::int32_t xi, std::int32_t yi, Tmotif motif);
  // One calibration point (concentration, absorbance).
  void TracePointBeer(double x, double y);
  // The calibration line through the origin, when avecBeer.
  void TraceDroiteBeer(double pente);
  // The marker's dashed line and its text at the top, beside it.
  void TraceRepere(const Trepere& repere);
  // Where a marker's text goes (none without text or off the scale).
  std::optional<TRect> BoiteRepere(const Trepere& repere);

  // "Ajuster": both axes fitted to the data drawn now, with a margin of a twentieth of
  // their extent (an axis whose data are all of one sign does not cross zero for the
  // margin); false, and the ranges unchanged, when no value is drawn. The channels'
  // ranges stay as they are: SansAjustement returns to them.
  bool AjusteAuxDonnees();
  void SansAjustement();
  bool estAjuste() const { return ajustementX_.has_value(); }

  // The run drawn.
  const TdonneesRun& donnees() const { return donnees_; }
  // The plot's abscissa and ordinate channels.
  const TCourbe& abscisse() const { return donnees_.abscisse(); }
  const TCourbe& ordonnee() const { return donnees_.ordonnee(); }
  // How the last drawing mapped them.
  const TEchelle& echelleX() const { return echelleX_; }
  const TEchelle& echelleY() const { return echelleY_; }
  // The wavelength of each spectrum point, as the last spectrum drawn placed them.
  const Vecteur& lambdas() const { return lambdas_; }

  // Not owned: the plot area's canvas, set by the main window.
  ICanevas* Canvas = nullptr;
  bool oTraceLigne = true;
  bool oTracePoints = false;
  std::int32_t NbreCourbe = 0;
  bool avecAxeX = false;
  bool avecAxeY = false;
  bool grandAxeX = false;
  bool grandAxeY = false;
  TRect LimiteCourbe;
  TRect LimiteFenetre;
  std::int32_t LargCarac = 0;
  std::int32_t HautCarac = 0;
  std::int32_t Marge = 0;
  bool quadrillage = false;
  bool ReticuleTrace = false;
  bool avecBeer = false;
  // Half-size in pixels of point marks and calibration squares (settings and options).
  std::int32_t DimPoint = 4;

private:
  static bool modeSpectre(TModeAcq mode);
  // Pixel of v on channel c, none for a missing value.
  static std::optional<std::int32_t> pixel(const TEchelle& e, double v);
  void metEnPage();
  void axeX();
  void axeY();
  // A polyline through n points; a point without pixel lifts the pen.
  void polyligne(const double* vx, const double* vy, int debut, int fin);

  struct TPlage {
    double mini;
    double maxi;
  };
  const TdonneesRun& donnees_;
  std::optional<TPlage> ajustementX_;
  std::optional<TPlage> ajustementY_;
  TEchelle echelleX_;
  TEchelle echelleY_;
  Vecteur lambdas_{};
  std::int32_t FNbreInter = 0;
};

} // namespace vilmaro
