// What the session does with the analyses the plot shows.
#include "capteur/LambdaTravail.h"
#include "session/Session.h"

namespace vilmaro {

std::optional<int> TSession::PrendLambdaPic() {
  const std::optional<double> l = affichageAnalyse_->lambdaPic();
  if (!l) {
    vues_.liaison.panneauStatut("Pas de maximum sur le graphe");
    return std::nullopt;
  }
  const int v = static_cast<int>(*l);
  if (v < TLambdaTravail::Mini || v > TLambdaTravail::Maxi) {
    vues_.liaison.panneauStatut("λmax = " + std::to_string(v) + " nm hors de " +
                                std::to_string(TLambdaTravail::Mini) + " à " +
                                std::to_string(TLambdaTravail::Maxi) +
                                " nm : longueur d'onde de travail inchangée");
    return std::nullopt;
  }
  lambdaTravail_.UDChanging(v);
  vues_.liaison.panneauStatut("Longueur d'onde de travail : " + std::to_string(v) + " nm (λmax)");
  return v;
}

} // namespace vilmaro
