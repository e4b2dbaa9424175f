// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/DetectionPylex.h"

#include <functional>
#include <string_view>

#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "systeme/CodePage.h"

namespace vilmaro {

namespace {

// Bound of the wait for the ZVT utility's single answer line.
constexpr std::uint32_t kTicksUtilZVT = 24;
// Bound of the wait for an emptied output buffer, per utility line.
constexpr std::uint32_t kTicksSortieLigne = 18;

bool contient(const std::string& texte, const char* motif) {
  return texte.find(motif) != std::string::npos;
}

// The interface's 8-bit text, as the program's UTF-8.
std::string texteInterface(const std::string& octets) {
  // Converts the interface's text to UTF-8, reading its bytes as Windows-1252.
  return VersUtf8(octets, TEncodage::Windows1252);
}

bool surUSB(const Tspectro& spectro) {
  return spectro.profil().voie == TvoiePylex::usb;
}

} // namespace

// A value outside the model table gives the generic name here and an empty item below.
std::string nomPylex(Tpylex modele) {
  return static_cast<std::size_t>(modele) < NbreModelesPylex ? profilModele(modele).nom : "Pylex";
}

std::string itemChoixPylex(Tpylex modele) {
  return static_cast<std::size_t>(modele) < NbreModelesPylex ? Texte(profilModele(modele).itemChoix)
                                                             : "";
}

int vitessePylex(Tpylex modele) {
  return profilModele(modele).vitesse;
}

TDetectionPylex::TDetectionPylex(TLiaisonPylex& liaison, TCorrespondancePorts& ports,
                                 const TPiloteZVK2& pilote, IRecepteurMessages& fenetre,
                                 TUtilitairesPylex utilitaires)
    : liaison_(liaison), ports_(ports), pilote_(pilote), fenetre_(fenetre),
      utilitaires_(std::move(utilitaires)) {
  // The link calls this when the line is lost; the destructor unregisters it and detaches the
  // owned USB link, so the link never reaches a destroyed object.
  liaison_.surPerteVoie([this] {
    // The interface is gone: the absent panel offers the next detection.
    PylexPresent = false;
    liaison_.port().fermer();
    if (surUSB(liaison_.spectro()) && zvk2_) zvk2_->Close();
    afficheAbsent();
  });
}

TDetectionPylex::~TDetectionPylex() {
  liaison_.surPerteVoie(nullptr);
  liaison_.setZVK2(nullptr);
}

void TDetectionPylex::DetectePylex() {
  VueLiaison& vue = liaison_.vue();
  IPortSerie& port = liaison_.port();
  const TprofilModele& profil = liaison_.spectro().profil();
  vue.sablier(true);
  vue.panneauStatut(Texte(TMessage::VerificationPresence));
  // The speed is taken from the model before any probe, because SondePort opens each port at
  // vitesse_.
  vitesse_ = profil.vitesse;
  bool trouve = false;
  if (profil.voie == TvoiePylex::usb) {
    trouve = sondeUSB();
  } else {
    // Renumbers the devices first, so a device plugged in since the last detection is probed.
    ports_.actualise();
    const auto existe = [&](int n) { return n != 0 && port.existe(ports_.chemin(n)); };
    // The port found last time is tried first, then 1..50 skipping it. An abandonment stops the
    // scan between two ports, and number 0 is never probed.
    if (existe(NumCom)) trouve = SondePort(NumCom);
    for (int n = 1; !trouve && !detectionAbandonnee() && n <= TCorrespondancePorts::kNumeroScanMax;
         ++n)
      if (n != NumCom && existe(n)) trouve = SondePort(n);
  }
  // On abandonment PylexPresent keeps its previous value and no panel is shown.
  if (detectionAbandonnee()) {
    // An interface that answered meanwhile was never told anything but its question.
    port.fermer();
    vue.sablier(false);
    return;
  }
  PylexPresent = trouve;
  if (trouve) {
    PylexTrouvee();
  } else {
    port.fermer();
    afficheAbsent();
  }
  vue.sablier(false);
}

void TDetectionPylex::afficheAbsent() {
  const Tspectro& spectro = liaison_.spectro();
  // A serial link is named by the last probed number's path, or "COMn" when that number has no
  // path.
  const std::string voie = surUSB(spectro) ? "USB" : ports_.nom(numeroVoie_);
  liaison_.vue().afficheAbsent(
      Texte(TMessage::PylexNonConnectee, {nomPylex(spectro.pylex()), voie}));
}

bool TDetectionPylex::SondePort(int n) {
  IPortSerie& port = liaison_.port();
  // Set before opening, so even a port that fails to open is the one named by the absent panel.
  numeroVoie_ = n;
  if (!port.ouvrir(ports_.chemin(n), vitesse_)) {
    liaison_.vue().panneauStatut(Texte(TMessage::ErreurVoieSerie));
    port.fermer();
    return false;
  }
  // Input is flushed and the text cleared, so bytes from an earlier port or session are not read
  // as the answer.
  port.viderEntree();
  liaison_.videTexte();
  liaison_.attacheTexte();
  const bool trouve = identifie();
  // Closing on failure lets the next probe open another path on the same port object.
  if (!trouve) port.fermer();
  return trouve;
}

bool TDetectionPylex::echange(const std::string& commande, int lignes, std::uint32_t ticks) {
  liaison_.ecritPylex(commande);
  liaison_.videTexte();
  // chaineLue then holds the lines that arrived during this wait.
  const bool recu = liaison_.attendLignes(lignes, ticks);
  // A port that failed during the exchange does not answer.
  return recu && liaison_.port().estOuvert();
}

namespace {

// The identification's exchanges on the link's open line.
class EchangeDetection : public IEchangeIdentification {
public:
  using Echange = std::function<bool(const std::string&, int, std::uint32_t)>;
  // Adapts the link to the interface the profiles' identification functions use; each exchange
  // goes through TDetectionPylex::echange, so the checks on the open port apply.
  EchangeDetection(TLiaisonPylex& liaison, Echange echange)
      : liaison_(liaison), echange_(std::move(echange)) {}
  bool echange(std::string_view commande, int lignes, std::uint32_t ticks) override {
    return echange_(std::string(commande), lignes, ticks);
  }
  const std::string& reponse() const override { return liaison_.chaineLue(); }
  void viderEntree() override { liaison_.port().viderEntree(); }
  bool voieOuverte() const override { return liaison_.port().estOuvert(); }

private:
  TLiaisonPylex& liaison_;
  Echange echange_;
};

} // namespace

bool TDetectionPylex::identifie() {
  Tspectro& spectro = liaison_.spectro();
  const FnIdentifie identification = spectro.profil().identifie;
  // A model that no serial line carries.
  if (identification == nullptr) return false;
  EchangeDetection e(liaison_,
                     [this](const std::string& commande, int lignes, std::uint32_t ticks) {
                       return echange(commande, lignes, ticks);
                     });
  const Tidentification r = identification(e);
  // isPylexLab changes only when the identification reports a variant.
  if (r.variante) spectro.isPylexLab = *r.variante;
  // Stored even when the model was not found.
  VersionPylex = texteInterface(r.version);
  return r.trouve;
}

bool TDetectionPylex::sondeUSB() {
  if (!pilote_.present()) return false;
  // The USB link is created once, registered with the link and reused by later detections.
  if (!zvk2_) {
    zvk2_ = std::make_unique<TZVK2>(pilote_, liaison_.pompe(), fenetre_);
    liaison_.setZVK2(zvk2_.get());
  }
  bool trouve = false;
  if (zvk2_->Open()) {
    // Found only when the version text contains "ZVK2"; otherwise the link is closed again.
    trouve = contient(zvk2_->Version(), "ZVK2");
  }
  if (!trouve) zvk2_->Close();
  return trouve;
}

void TDetectionPylex::PylexTrouvee() {
  liaison_.vue().cacheAbsent();
  // NumCom remembers the port, so the next detection tries it first.
  NumCom = numeroVoie_;
  ReinitPylex();
  // An abandonment during the reset or the utility load leaves the status and the view untouched.
  if (detectionAbandonnee()) return;
  liaison_.vue().panneauStatut(Texte(TMessage::PylexPresente));
  liaison_.vue().InterfaceTrouvee();
}

void TDetectionPylex::ReinitPylex() {
  VueLiaison& vue = liaison_.vue();
  const TprofilModele& profil = liaison_.spectro().profil();
  vue.sablier(true);
  vue.arreteTimer();
  // An empty reset command sends nothing.
  if (*profil.commandeReset != '\0') liaison_.ecritPylex(profil.commandeReset);
  switch (profil.utilitaire) {
  case TutilitairePylex::imageZVK:
    // The utility is lost with the reset: set the interface's buffers, then load it.
    liaison_.attendTicks(2);
    // Clearing the flag makes ChargeUtilitaireZVK send the image again, since the reset lost it;
    // the port is also put back to the model's speed before the preparation commands.
    utilSpectroCharge = false;
    liaison_.port().setBaud(profil.vitesse);
    for (const std::string_view commande : profil.commandesPreparation)
      liaison_.ecritPylex(std::string(commande));
    ChargeUtilitaireZVK();
    break;
  case TutilitairePylex::imageZVT:
    // The ZVT load returns at once when utilSpectroCharge is already set.
    ChargeUtilitaireZVT();
    break;
  case TutilitairePylex::aucun:
    break;
  }
  // Closed meanwhile: the closing has reset what it resets; nothing is sent after it.
  if (!profil.commandeArmement.empty() && !detectionAbandonnee())
    liaison_.ecritPylex(std::string(profil.commandeArmement));
  vue.sablier(false);
}

void TDetectionPylex::ResetPylexClick() {
  liaison_.vue().arreteTimer();
  ReinitPylex();
  liaison_.vue().ChangeModeAcq();
}

void TDetectionPylex::envoieLigneAttendSortie(const std::string& ligne) {
  IPortSerie& port = liaison_.port();
  if (!port.estOuvert()) return;
  port.envoyer(ligne + '\r');
  const std::uint32_t debut = liaison_.pompe().ticks();
  // Each line ends with CR and waits until the output buffer is empty, the port closes, or 18
  // ticks pass, polling every millisecond. Starting at tick 100, the wait ends by tick 119.
  while (port.estOuvert() && port.octetsEnSortie() > 0 &&
         liaison_.pompe().ticks() <= debut + kTicksSortieLigne)
    liaison_.pompe().attendreMs(1);
}

void TDetectionPylex::ChargeUtilitaireZVK() {
  VueLiaison& vue = liaison_.vue();
  vue.panneauAttente(true, Texte(TMessage::ChargementUtilitaire));
  // Pending events run here, and one of them may be the closing that the next test looks for.
  liaison_.pompe().laisserPasser();
  // Closed during that event: the image's seconds on the line would hold the closing.
  if (!utilSpectroCharge && !detectionAbandonnee()) {
    // Both halves are required; when one is missing the error is shown and the flag stays false,
    // so the next reset tries again.
    if (utilitaires_.zvkBas.empty() || utilitaires_.zvkHaut.empty()) {
      vue.panneauStatut(utilitaires_.erreur);
    } else {
      for (const std::string& ligne : utilitaires_.zvkBas) envoieLigneAttendSortie(ligne);
      for (const std::string& ligne : utilitaires_.zvkHaut) envoieLigneAttendSortie(ligne);
      // A 100 ms pause follows the last line before the utility counts as loaded.
      liaison_.pompe().attendreMs(100);
      utilSpectroCharge = true;
    }
  }
  vue.panneauAttente(false, "");
}

void TDetectionPylex::ChargeUtilitaireZVT() {
  if (utilSpectroCharge) return;
  VueLiaison& vue = liaison_.vue();
  liaison_.pompe().attendreMs(300);
  vue.sablier(true);
  vue.panneauAttente(true, Texte(TMessage::ChargementUtilitaire));
  for (const std::string& ligne : utilitaires_.zvt) liaison_.ecritPylex(ligne);
  // The reset left the interface answering in text, whatever the link was in.
  liaison_.attacheTexte();
  liaison_.videTexte();
  // The utility counts as loaded only if a line containing "UTIL" arrives within 24 ticks.
  liaison_.attendLignes(1, kTicksUtilZVT);
  if (contient(liaison_.chaineLue(), "UTIL")) {
    utilSpectroCharge = true;
  } else if (!detectionAbandonnee()) {
    // An empty utility also shows the loading error; the unusable-spectrometer message appears on
    // any failure not caused by an abandonment.
    if (utilitaires_.zvt.empty()) vue.panneauStatut(utilitaires_.erreur);
    vue.message(Texte(TMessage::SpectroInutilisable));
  }
  vue.sablier(false);
  vue.panneauAttente(false, "");
}

void TDetectionPylex::PreparePylexChoix() {
  VueLiaison& vue = liaison_.vue();
  Tspectro& spectro = liaison_.spectro();
  // Without the driver library every USB model is removed from the radio group, and a current USB
  // model is replaced before the selection is shown.
  if (!pilote_.present()) {
    for (std::size_t i = 0; i < NbreModelesPylex; ++i)
      if (const TprofilModele& p = profilModele(static_cast<Tpylex>(i)); p.voie == TvoiePylex::usb)
        vue.retireChoixModele(p.modele);
    if (surUSB(spectro)) {
      vue.message(Texte(TMessage::PiloteUSBAbsent));
      // The first model, a serial one.
      spectro.setPylex(profilModele(Tpylex{}).modele);
    }
  }
  vue.selectionneModele(spectro.pylex());
}

void TDetectionPylex::ComBtnClick(int index) {
  // The models' items; one on the USB driver is not offered without the driver library.
  if (index < 0 || index >= static_cast<int>(NbreModelesPylex)) return;
  const Tpylex modele = static_cast<Tpylex>(index);
  if (profilModele(modele).voie == TvoiePylex::usb && !pilote_.present()) return;
  liaison_.spectro().setPylex(modele);
  // Which of the absent panel's two labels shows follows the model's conseilDebrancher; detection
  // then runs right away on the new model.
  const bool debrancher = profilModele(modele).conseilDebrancher;
  liaison_.vue().etiquettesAbsent(!debrancher, debrancher);
  DetectePylex();
}

void TDetectionPylex::FermeturePylex() {
  // Nothing is sent when no interface was found.
  if (!PylexPresent) return;
  liaison_.ArretLecture();
  if (liaison_.lectureEnCours()) {
    // The reading's bytes are handled by events, which this wait does not run.
    const std::uint32_t debut = liaison_.pompe().ticks();
    // Waits at most 18 ticks, polling every 5 ms, for the reading to end.
    while (liaison_.lectureEnCours() && liaison_.pompe().ticks() <= debut + 18)
      liaison_.pompe().attendreMs(5);
  }
  const TprofilModele& profil = liaison_.spectro().profil();
  // Only models whose profile asks for it are reset on closing.
  if (profil.resetALaFermeture) liaison_.ecritPylex(profil.commandeReset);
  if (profil.voie == TvoiePylex::usb && zvk2_) zvk2_->Close();
}

} // namespace vilmaro
