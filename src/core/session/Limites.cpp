// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/Limites.h"

#include "acquisition/Acquisition.h"
#include "affichage/Graphe.h"
#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "liaison/EtalonnageReferences.h"
#include "modele/ProfilMode.h"
#include "modele/VoiesNonEA.h"
#include "session/Session.h"

namespace vilmaro {

TLimites Limites(TSession& session) {
  const TLimitesCapteur capteur = LimitesCapteur(session.donnees().spectro());
  const TBalayage& b = session.acquisition().Balayage;
  return {
      capteur.lambdaTravail,
      capteur.pose,
      capteur.filtreVert,
      {TbaseDeTemps::DureeMini, TbaseDeTemps::DureeMaxi},
      {TgrapheZVT::NbreInterMini, static_cast<double>(b.nombreMaxi())},
      {TBalayage::DeltaAbsMini, TBalayage::DeltaAbsMaxi},
  };
}

namespace {

using C = TControleAcq;

std::string refusDemarrage(TSession& session) {
  switch (session.RefusDemarrage()) {
  case TrefusDemarrage::rdModeClavier:
    return Texte(TMessage::CliSaisieParEnter);
  case TrefusDemarrage::rdReferences:
    return Texte(TMessage::CliEtalonnageNonEffectue);
  case TrefusDemarrage::rdDejaLance:
    return Texte(TMessage::CliDejaLancee);
  case TrefusDemarrage::rdAucun:
    break;
  }
  return {};
}

bool demandeInterface(TcommandeSession c) {
  switch (c) {
  case TcommandeSession::Reinitialise:
  case TcommandeSession::Noir:
  case TcommandeSession::Blanc:
  case TcommandeSession::BlancManuel:
  case TcommandeSession::Vert:
  case TcommandeSession::BlancBeer:
  case TcommandeSession::Mesure:
  case TcommandeSession::Spectre:
  case TcommandeSession::Raies:
  case TcommandeSession::EtalonnageRaies:
  case TcommandeSession::Demarre:
  case TcommandeSession::Calcul:
    return true;
  default:
    return false;
  }
}

// The lines are those of the light entering the spectrometer, read above the dark: the one
// place that says in which modes they are sought.
std::string refusRaies(TSession& session) {
  if (!profilMode(session.donnees().ModeAcq).emission()) return Texte(TMessage::RaiesModesSpectre);
  return session.donnees().spectro().getNoirFait() ? std::string() : Texte(TMessage::CliNoirAFaire);
}

// A message when the control is hidden.
std::string siCache(const TControlesAcq& c, C controle, TMessage message) {
  return c.estVisible(controle) ? std::string() : Texte(message);
}

} // namespace

std::string RefusCommande(TSession& session, TcommandeSession commande) {
  if (demandeInterface(commande) && !session.PylexPresent())
    return Texte(TMessage::CliPylexNonConnectee);
  TAcquisition& a = session.acquisition();
  const TControlesAcq& c = a.controles();
  const Tspectro& s = session.donnees().spectro();
  switch (commande) {
  case TcommandeSession::Reinitialise:
  case TcommandeSession::Noir:
  case TcommandeSession::BlancManuel:
  case TcommandeSession::BlancBeer:
    return {};
  case TcommandeSession::Spectre:
    // A source's light is counted from the dark: without one there is no value.
    if (profilMode(session.donnees().ModeAcq).emission() && !s.getNoirFait())
      return Texte(TMessage::CliNoirAFaire);
    return {};
  case TcommandeSession::Raies:
  case TcommandeSession::EtalonnageRaies:
    return refusRaies(session);
  case TcommandeSession::Blanc:
    return RefusReference(s, TLectureSpectro::lsBlanc);
  case TcommandeSession::Vert:
    return RefusReference(s, TLectureSpectro::lsVert);
  case TcommandeSession::LongueurOnde:
    // Without a green reference the working point cannot move: no false success.
    return s.getVertFait() ? std::string() : Texte(TMessage::CliVertAFaire);
  case TcommandeSession::LambdasCinetique:
    // A series more under way would stand beside points it never read.
    if (!profilMode(session.donnees().ModeAcq).cinetique())
      return Texte(TMessage::CliLambdasCinetiqueMode);
    if (a.etatAcq == TetatAcq::eaAttenteResul) return Texte(TMessage::CliAcquisitionEnCours);
    return RefusCommande(session, TcommandeSession::LongueurOnde);
  case TcommandeSession::Mesure:
    return s.blancFait && s.getNoirFait() ? std::string() : Texte(TMessage::CliNoirBlancAFaire);
  case TcommandeSession::Balayage:
    // The box's edits, as the window shows them: under automatic timing the
    // duration's edit holds the absorbance step and there is no number.
    if (!c.estVisible(C::BalayageGB)) return Texte(TMessage::CliPasDeBalayage);
    if (a.etatAcq == TetatAcq::eaAttenteResul) return Texte(TMessage::CliAcquisitionEnCours);
    if (a.Balayage.automatique()) return Texte(TMessage::CliDureeAutomatique);
    return {};
  case TcommandeSession::TempsAuto:
    if (!c.estVisible(C::BalayageGB) || !c.estVisible(C::TempsAutoCB))
      return Texte(TMessage::CliTempsAutoCinetique);
    return c.estActif(C::TempsAutoCB) ? std::string() : Texte(TMessage::CliAcquisitionEnCours);
  case TcommandeSession::Demarre:
    return refusDemarrage(session);
  case TcommandeSession::Stop:
    return siCache(c, C::StopBtn, TMessage::CliPasAcquisition);
  case TcommandeSession::Saisie:
    // With every row taken the last row is edited again (it holds the last point).
    return siCache(c, C::ClavierGB, TMessage::CliPasDeSaisie);
  case TcommandeSession::Defaire:
    return siCache(c, C::UndoBtn, TMessage::CliRienADefaire);
  case TcommandeSession::Raz:
    return siCache(c, C::ResetBtn, TMessage::CliPasDeDonneesAEffacer);
  case TcommandeSession::Repere:
    return siCache(c, C::RepereBtn, TMessage::CliReperesCinetique);
  case TcommandeSession::Calcul:
    if (session.donnees().ModeAcq != TModeAcq::AcqClavier) return Texte(TMessage::CliCalculClavier);
    return siCache(c, C::EnregistreBtn, TMessage::CliCalculImpossible);
  case TcommandeSession::Enregistre:
    return c.estVisible(C::SauverBtn) && c.estActif(C::EnregistrerItem)
               ? std::string()
               : Texte(TMessage::CliPasDeDonneesAEnregistrer);
  case TcommandeSession::Copie:
    return c.estVisible(C::SauverBtn) && c.estActif(C::CopierItem)
               ? std::string()
               : Texte(TMessage::CliPasDeDonneesACopier);
  }
  return {};
}

} // namespace vilmaro
