#include "qt/ImageGraphe.h"

#include <QBuffer>

#include "affichage/CanevasSvg.h"
#include "affichage/VueGraphe.h"
#include "export/EcritureFichier.h"
#include "qt/CanevasQt.h"

std::optional<TformatImage> FormatImageDe(const std::string& chemin) {
  const std::string extension = vilmaro::ExtensionMinuscule(chemin);
  if (extension == "png") return TformatImage::Png;
  if (extension == "svg") return TformatImage::Svg;
  return std::nullopt;
}

QImage ImageGraphe(vilmaro::TvueGraphe& vue, int largeur, int hauteur) {
  QImage image(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.fill(Qt::white);
  {
    TCanevasQt canevas(&image);
    vue.DessineImage(canevas, largeur, hauteur);
  }
  return image;
}

bool EnregistreGraphe(vilmaro::TvueGraphe& vue, const std::string& chemin, int largeur, int hauteur,
                      std::string& erreur) {
  erreur.clear();
  const auto format = FormatImageDe(chemin);
  if (!format) {
    erreur = "Format d'image inconnu : « " + chemin + " » (.png ou .svg)";
    return false;
  }
  if (largeur < TailleImageMini || hauteur < TailleImageMini || largeur > TailleImageMaxi ||
      hauteur > TailleImageMaxi) {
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
    const QImage image = ImageGraphe(vue, largeur, hauteur);
    QByteArray png;
    QBuffer tampon(&png);
    if (image.isNull() || !tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, "PNG")) {
      erreur = "Image du graphe impossible à créer (" + std::to_string(largeur) + " × " +
               std::to_string(hauteur) + ")";
      return false;
    }
    octets.assign(png.constData(), static_cast<std::size_t>(png.size()));
  }
  return vilmaro::EcritFichierAtomique(chemin, octets, erreur);
}
