// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ImageGraphe.h"

#include <QBuffer>

#include <algorithm>

#include "affichage/CanevasEchelle.h"
#include "affichage/CanevasSvg.h"
#include "affichage/VueGraphe.h"
#include "export/EcritureFichier.h"
#include "qt/CanevasQt.h"

std::optional<TformatImage> FormatImageDe(const std::string& chemin) {
  // The extension is lowercased, so "Graphe.PNG" gives Png; any other extension, or none, gives
  // nullopt.
  const std::string extension = vilmaro::ExtensionMinuscule(chemin);
  if (extension == "png") return TformatImage::Png;
  if (extension == "svg") return TformatImage::Svg;
  return std::nullopt;
}

QImage ImageGraphe(vilmaro::TvueGraphe& vue, int largeur, int hauteur, int echelle) {
  // A scale below 1 is taken as 1.
  echelle = std::max(1, echelle);
  QImage image(largeur * echelle, hauteur * echelle, QImage::Format_ARGB32_Premultiplied);
  // A size Qt cannot allocate, or a zero or negative size, gives a null image, returned unfilled
  // so callers can test isNull.
  if (image.isNull()) return image;
  image.fill(Qt::white);
  {
    TCanevasQt canevas(&image);
    // The view lays out at largeur × hauteur and the wrapper scales the drawing up: 400 × 300 at
    // scale 2 fills an 800 × 600 image.
    vilmaro::TCanevasEchelle agrandi(canevas, echelle);
    vue.DessineImage(agrandi, largeur, hauteur);
  }
  return image;
}

bool EnregistreGraphe(vilmaro::TvueGraphe& vue, const std::string& chemin, int largeur, int hauteur,
                      std::string& erreur, int echelle) {
  erreur.clear();
  echelle = std::max(1, echelle);
  const auto format = FormatImageDe(chemin);
  if (!format) {
    erreur = "Format d'image inconnu : « " + chemin + " » (.png ou .svg)";
    return false;
  }
  // Only PNG pixels are scaled, so an SVG is checked at its nominal size: 5000 pixels wide at
  // scale 2 gives 10000, over 8192, refused as PNG but accepted as SVG.
  const int facteur = *format == TformatImage::Png ? echelle : 1;
  if (largeur < TailleImageMini || hauteur < TailleImageMini ||
      largeur * facteur > TailleImageMaxi || hauteur * facteur > TailleImageMaxi) {
    erreur = "Taille d'image hors limites : " + std::to_string(TailleImageMini) + " à " +
             std::to_string(TailleImageMaxi) + " pixels de côté";
    return false;
  }
  std::string octets;
  if (*format == TformatImage::Svg) {
    vilmaro::TCanevasSvg canevas(largeur, hauteur);
    vue.DessineImage(canevas, largeur, hauteur);
    octets = canevas.document();
  } else {
    const QImage image = ImageGraphe(vue, largeur, hauteur, facteur);
    QByteArray png;
    QBuffer tampon(&png);
    // A null image, a buffer that will not open and a failed PNG encoding all give the same
    // message, with the pixel size that was tried.
    if (image.isNull() || !tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, "PNG")) {
      erreur = "Image du graphe impossible à créer (" + std::to_string(largeur * facteur) + " × " +
               std::to_string(hauteur * facteur) + ")";
      return false;
    }
    octets.assign(png.constData(), static_cast<std::size_t>(png.size()));
  }
  // Both branches leave the whole file in octets, written in one go at the end.
  return vilmaro::EcritFichierAtomique(chemin, octets, erreur);
}
