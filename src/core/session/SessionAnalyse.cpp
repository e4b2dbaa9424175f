// SPDX-License-Identifier: GPL-3.0-or-later
// What the session does with the analyses the plot shows.
#include "capteur/LambdaTravail.h"
#include "langue/Messages.h"
#include "session/Session.h"

namespace vilmaro {

// The status panel reports either outcome. The acquisition controls are redrawn only when the axes
// were actually fitted to data.
bool TSession::AjusteAxes() {
  const bool fait = graphe_.AjusteAuxDonnees();
  vues_.liaison.panneauStatut(Texte(fait ? TMessage::AxesAjustes : TMessage::AjusterSansDonnees));
  if (fait) acquisition_->controles().Redessine();
  return fait;
}

std::optional<int> TSession::PrendLambdaPic() {
  const std::optional<double> l = affichageAnalyse_->lambdaPic();
  if (!l) {
    vues_.liaison.panneauStatut(Texte(TMessage::LambdaSansMaximum));
    return std::nullopt;
  }
  // The cast truncates toward zero, so a peak at 532.9 becomes 532. The range check, the stored
  // working wavelength and the status text all use that truncated value.
  const int v = static_cast<int>(*l);
  if (v < TLambdaTravail::Mini || v > TLambdaTravail::Maxi) {
    vues_.liaison.panneauStatut(
        Texte(TMessage::LambdaHorsLimites, {std::to_string(v), std::to_string(TLambdaTravail::Mini),
                                            std::to_string(TLambdaTravail::Maxi)}));
    return std::nullopt;
  }
  lambdaTravail_.UDChanging(v);
  vues_.liaison.panneauStatut(Texte(TMessage::LambdaTravailChoisie, {std::to_string(v)}));
  return v;
}

} // namespace vilmaro
