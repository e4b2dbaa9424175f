#include "langue/Messages.h"

#include <array>

// Marks a source for Qt's lupdate, which reads it as QT_TRANSLATE_NOOP (see
// translations/CMakeLists.txt); the core's build sees the text alone.
#define TEXTE_CORE(contexte, texte) texte

namespace vilmaro {

namespace {

struct TDefinition {
  TMessage nom;
  std::string_view identifiant;
  std::string_view source;
};

#define MESSAGE(nom, texte)                                                                        \
  TDefinition {                                                                                    \
    TMessage::nom, #nom, texte                                                                     \
  }

constexpr std::array kMessages{
    MESSAGE(SuppressionAcquisition,
            TEXTE_CORE("Messages", "Suppression de l'acquisition courante")),
    MESSAGE(QuitterSansEnregistrer,
            TEXTE_CORE("Messages", "Données non enregistrées : quitter quand même ?")),
    MESSAGE(CurvalisAbsentSauverFichier,
            TEXTE_CORE("Messages", "Curvalis n'est pas installé : « Sauver » enregistre les "
                                   "données dans un fichier.")),
    MESSAGE(ResultatsCopies, TEXTE_CORE("Messages", "Résultats copiés")),
    MESSAGE(LangueAuProchainDemarrage,
            TEXTE_CORE("Messages", "La langue choisie s'appliquera au prochain démarrage.")),
};

#undef MESSAGE

static_assert(kMessages.size() == static_cast<std::size_t>(TMessage::Nombre_),
              "one definition per message");

constexpr bool dansLOrdre() {
  for (std::size_t i = 0; i < kMessages.size(); ++i)
    if (static_cast<std::size_t>(kMessages[i].nom) != i) return false;
  return true;
}
static_assert(dansLOrdre(), "the definitions follow the enumeration's order");

TTraducteur& traducteur() {
  static TTraducteur t;
  return t;
}

} // namespace

std::string_view NomMessage(TMessage m) {
  return kMessages.at(static_cast<std::size_t>(m)).identifiant;
}

std::string_view SourceMessage(TMessage m) {
  return kMessages.at(static_cast<std::size_t>(m)).source;
}

void InstalleTraducteur(TTraducteur t) {
  traducteur() = std::move(t);
}

std::string Texte(TMessage m, std::initializer_list<std::string_view> valeurs) {
  const std::string_view source = SourceMessage(m);
  const std::string modele = traducteur() ? traducteur()(source) : std::string(source);
  std::string texte;
  texte.reserve(modele.size());
  for (std::size_t i = 0; i < modele.size(); ++i) {
    const char c = modele[i];
    if (c == '%' && i + 1 < modele.size() && modele[i + 1] >= '1' && modele[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(modele[i + 1] - '1');
      if (n < valeurs.size()) {
        texte += *(valeurs.begin() + n);
        ++i;
        continue;
      }
    }
    texte += c;
  }
  return texte;
}

} // namespace vilmaro
