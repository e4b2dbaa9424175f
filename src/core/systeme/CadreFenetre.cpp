#include "systeme/CadreFenetre.h"

namespace vilmaro {

std::string ConseilCourt(const std::string& conseil) {
  const auto barre = conseil.find('|');
  return barre == std::string::npos ? conseil : conseil.substr(0, barre);
}

std::string ConseilLong(const std::string& conseil) {
  const auto barre = conseil.find('|');
  return barre == std::string::npos ? conseil : conseil.substr(barre + 1);
}

std::string LegendeConseil(const std::string& conseil) {
  const std::string texte = ConseilLong(conseil);
  return texte.empty() ? Texte(kLegendeSansConseil) : texte;
}

int TaillePoliceFenetre(int hauteurExterieure, int hauteurClient) {
  return hauteurExterieure - hauteurClient > 27 ? 10 : 8;
}

std::string AncreAide(int contexte) {
  return "contexte-" + std::to_string(contexte);
}

} // namespace vilmaro
