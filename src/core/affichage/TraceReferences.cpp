// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage/TraceReferences.h"

#include <cmath>

#include "capteur/ModeleCapteur.h"
#include "capteur/ProfilBlancType.h"
#include "langue/Messages.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

constexpr int kHauteurTexte = 13; // the dialogs' plot font, 8 points
// The spectrum rows hold 500 values, indices 0 to 499. aX = largeur / 500 spreads them over the
// whole width, so point 250 falls in the middle.
constexpr int kNbrePoints = 500;

// A row of values drawn as one polyline from point 0 to 499.
template <typename Valeur>
void courbe(ICanevas& c, double aX, int hauteur, double aY, Tcouleur couleur, Valeur valeur) {
  c.setCouleurPlume(couleur);
  for (int i = 0; i < kNbrePoints; ++i) {
    const int x = arrondiPixel(i * aX);
    // With aY negative, value 0 lands on the bottom row and full scale on row 0. For example,
    // hauteur 200, full scale 4000 and value 1000 give aY = -0.05 and y = 200 - 50 = 150.
    const int y = hauteur + arrondiPixel(valeur(i) * aY);
    if (i == 0)
      c.deplacerVers(x, y);
    else
      c.tracerVers(x, y);
  }
}

// Room a marker's label takes at the plots' font.
constexpr int kLargeurEtiquette = 52;

// A full-height line with its label 4 pixels to the right, both in the colour; a
// label that would leave the plot goes to the left of its line.
void marque(ICanevas& c, int x, int largeur, int hauteur, int yTexte, Tcouleur couleur,
            const char* texte) {
  c.setCouleurPlume(couleur);
  c.segment(x, 0, x, hauteur);
  c.setCouleurFonte(couleur);
  // For example, with largeur 400 and x 360, 360 + 4 + 52 = 416 > 400, so the label is
  // right-aligned and ends at 356.
  if (x + 4 + kLargeurEtiquette > largeur) {
    c.setAlignementTexte(TalignementTexte::taDroite);
    c.ecrireTexte(x - 4, yTexte, texte);
    // Left alignment is put back because prepare set it and the later labels assume it.
    c.setAlignementTexte(TalignementTexte::taGauche);
  } else {
    c.ecrireTexte(x + 4, yTexte, texte);
  }
}

void marquesLambda(ICanevas& c, double aX, int largeur, int hauteur, const Tspectro& s) {
  // Both markers sit at the spectro's indices, scaled like the curves, with their labels near the
  // top at y 8.
  marque(c, arrondiPixel(s.getIndiceBleu() * aX), largeur, hauteur, 8, clBleuMarque, "400 nm");
  marque(c, arrondiPixel(s.getIndiceRouge() * aX), largeur, hauteur, 8, clRougeMarque, "800 nm");
}

void prepare(ICanevas& c, Tcouleur fond, int largeur, int hauteur) {
  // Pen, brush and font state left by earlier drawing is reset, so each plot starts in copy mode
  // with a 1-pixel solid pen.
  c.setModePlume(TmodePlume::pmCopie);
  c.setEpaisseurPlume(1);
  c.setStylePlume(TstylePlume::psSolide);
  c.setCouleurBrosse(fond);
  c.remplirRectangle(TRect{0, 0, largeur, hauteur});
  c.setHauteurFonte(kHauteurTexte);
  c.setFondTexteTransparent();
  c.setAlignementTexte(TalignementTexte::taGauche);
}

} // namespace

int arrondiPixel(double x) {
  // NaN and infinities give 0. nearbyint follows the current rounding mode, half to even by
  // default, so 2.5 gives 2 and 3.5 gives 4.
  if (!std::isfinite(x)) return 0;
  // Kept far from the canvas's integer limits.
  if (x > 1e6) return 1000000;
  if (x < -1e6) return -1000000;
  return static_cast<int>(std::nearbyint(x));
}

std::int32_t pleineEchelleBrute(Tpylex modele) {
  return profilModele(modele).pleineEchelle;
}

void TraceBrutEtalon(ICanevas& c, int largeur, int hauteur, const Tspectro& s, bool vertEnCours) {
  // An empty canvas draws nothing and never builds a scale from a zero size.
  if (largeur <= 0 || hauteur <= 0) return;
  prepare(c, clNoir, largeur, hauteur);
  const double aY = -static_cast<double>(hauteur) / pleineEchelleBrute(s.pylex());
  const double aX = static_cast<double>(largeur) / kNbrePoints;
  const auto rangee = [&](TcodeSpectre code) {
    const RangeeSpectre& r = s.rangee(code);
    return [&r](int i) { return static_cast<double>(r[static_cast<std::size_t>(i)]); };
  };

  const RangeeSpectre& brut = s.rangee(TcodeSpectre::csBrut);
  // The green reading is drawn only when its raw row holds a nonzero count at the middle point.
  if (vertEnCours && brut[250] != 0)
    courbe(c, aX, hauteur, aY, clVertTrace, rangee(TcodeSpectre::csBrut));
  courbe(c, aX, hauteur, aY, clBlanc, rangee(TcodeSpectre::csBlanc));
  c.setCouleurPlume(clBlanc);
  c.segment(0, hauteur / 2, largeur, hauteur / 2);

  const ProfilBlanc& profil = profilBlancType()[static_cast<std::size_t>(
      ligneProfilBlanc(s.pylex(), s.couleurSpectro, s.deltatCCD))];
  // The profile is scaled by -hauteur, so its values are fractions of the plot's height: 0.5 meets
  // the white half-height line.
  courbe(c, aX, hauteur, -static_cast<double>(hauteur), clJauneTrace,
         [&profil](int i) { return profil[static_cast<std::size_t>(i)]; });
  courbe(c, aX, hauteur, aY, clGrisTrace, rangee(TcodeSpectre::csNoir));

  marque(c, arrondiPixel(s.indiceVert * aX), largeur, hauteur, 8, clVertTrace,
         Texte(TMessage::MarqueLambdaVert).c_str());
  marquesLambda(c, aX, largeur, hauteur, s);

  // The dark level uses the same raw scale as the curves, so it crosses the dark curve's height.
  const int yNoir = hauteur + arrondiPixel(s.zeroSpectro * aY);
  c.setCouleurPlume(clGrisTrace);
  c.segment(0, yNoir, largeur, yNoir);
}

void TraceLambda(ICanevas& c, int largeur, int hauteur, const Tspectro& s, Tcouleur couleurCourbe) {
  if (largeur <= 0 || hauteur <= 0) return;
  prepare(c, clBlanc, largeur, hauteur);
  const double aX = static_cast<double>(largeur) / kNbrePoints;
  if (s.rangee(TcodeSpectre::csBrut)[250] != 0) {
    // A full transmittance scale is 100 and a full absorbance scale is 2. With hauteur 200,
    // absorbance 1 gives y = 200 - 100 = 100.
    const double aY = -static_cast<double>(hauteur) / (s.isTransmittance ? 100 : 2);
    courbe(c, aX, hauteur, aY, couleurCourbe, [&s](int i) {
      const double v = s.getAbsorbance(static_cast<indiceSpectre>(i));
      // Missing values become 0, so they sit on the bottom line and the polyline stays unbroken.
      return v == ValeurManquante ? 0.0 : v;
    });
  }
  const RangeeSpectre& blanc = s.rangee(TcodeSpectre::csBlanc);
  // The blank is drawn only when its middle point is nonzero, on the model's raw full scale.
  if (blanc[250] != 0) {
    const double aY = -static_cast<double>(hauteur) / pleineEchelleBrute(s.pylex());
    courbe(c, aX, hauteur, aY, clArgent,
           [&blanc](int i) { return static_cast<double>(blanc[static_cast<std::size_t>(i)]); });
  }
  // The working wavelength's label sits 24 pixels above the bottom, away from the 400 nm and 800
  // nm labels at the top.
  marque(c, arrondiPixel(s.indiceBeer() * aX), largeur, hauteur, hauteur - 24, clNoir,
         Texte(TMessage::MarqueLambdaMesure).c_str());
  marquesLambda(c, aX, largeur, hauteur, s);
}

} // namespace vilmaro
