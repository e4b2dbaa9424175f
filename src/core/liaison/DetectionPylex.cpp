#include "liaison/DetectionPylex.h"

#include "capteur/ModeleCapteur.h"
#include "systeme/CodePage.h"

namespace vilmaro {

namespace {

constexpr std::uint32_t kTicksIdentification = 18;
constexpr std::uint32_t kTicksIdent = 6;
constexpr std::uint32_t kTicksUtilZVT = 24;
// Bound of the wait for an emptied output buffer, per utility line.
constexpr std::uint32_t kTicksSortieLigne = 18;

bool contient(const std::string& texte, const char* motif) {
  return texte.find(motif) != std::string::npos;
}

// The interface's 8-bit text, as the program's UTF-8.
std::string texteInterface(const std::string& octets) {
  return VersUtf8(octets, TEncodage::Windows1252);
}

} // namespace

std::string nomPylex(Tpylex modele) {
  switch (modele) {
  case Tpylex::oZVT2:
    return "Pylex ZVT II";
  case Tpylex::oZVK:
    return "Pylex ZVK";
  case Tpylex::oAmbulant:
    return "Pylex Ambulant II";
  case Tpylex::oZVT:
    return "Pylex ZVT";
  case Tpylex::oPylexLab:
    return "Pylex Lab";
  case Tpylex::oZVK2:
    return "Pylex ZVK II";
  }
  return "Pylex";
}

std::string itemChoixPylex(Tpylex modele) {
  switch (modele) {
  case Tpylex::oZVT2:
    return "ZVT II prise G";
  case Tpylex::oZVK:
    return "ZVK     prise D";
  case Tpylex::oAmbulant:
    return "Ambulant";
  case Tpylex::oZVT:
    return "ZVT    prise D";
  case Tpylex::oPylexLab:
    return "Pylex Lab";
  case Tpylex::oZVK2:
    return "ZVK II prise G";
  }
  return {};
}

int vitessePylex(Tpylex modele) {
  return modele == Tpylex::oPylexLab ? 115200 : 9600;
}

TDetectionPylex::TDetectionPylex(TLiaisonPylex& liaison, TCorrespondancePorts& ports,
                                 const TPiloteZVK2& pilote, IRecepteurMessages& fenetre,
                                 TUtilitairesPylex utilitaires)
    : liaison_(liaison), ports_(ports), pilote_(pilote), fenetre_(fenetre),
      utilitaires_(std::move(utilitaires)) {
  liaison_.surPerteVoie([this] {
    // The interface is gone: the absent panel offers the next detection.
    PylexPresent = false;
    liaison_.port().fermer();
    if (liaison_.spectro().pylex() == Tpylex::oZVK2 && zvk2_) zvk2_->Close();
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
  const Tpylex modele = liaison_.spectro().pylex();
  vue.sablier(true);
  vue.panneauStatut("Vérification présence de Pylex");
  vitesse_ = vitessePylex(modele);
  bool trouve = false;
  if (modele == Tpylex::oZVK2) {
    trouve = sondeUSB();
  } else {
    ports_.actualise();
    const auto existe = [&](int n) { return n != 0 && port.existe(ports_.chemin(n)); };
    if (existe(NumCom)) trouve = SondePort(NumCom);
    for (int n = 1; !trouve && n <= TCorrespondancePorts::kNumeroScanMax; ++n)
      if (n != NumCom && existe(n)) trouve = SondePort(n);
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
  const Tpylex modele = liaison_.spectro().pylex();
  const std::string voie = modele == Tpylex::oZVK2 ? "USB" : ports_.nom(numeroVoie_);
  liaison_.vue().afficheAbsent(nomPylex(modele) + " non connectée" + " sur " + voie);
}

bool TDetectionPylex::SondePort(int n) {
  IPortSerie& port = liaison_.port();
  numeroVoie_ = n;
  if (!port.ouvrir(ports_.chemin(n), vitesse_)) {
    liaison_.vue().panneauStatut("Erreur  gestion voie série");
    port.fermer();
    return false;
  }
  liaison_.chaineLue.clear();
  port.viderEntree();
  liaison_.NbreLigne = 0;
  liaison_.attacheTexte();
  const bool trouve = identifie();
  if (!trouve) port.fermer();
  return trouve;
}

bool TDetectionPylex::echange(const std::string& commande, int lignes, std::uint32_t ticks) {
  liaison_.ecritPylex(commande);
  liaison_.videTexte();
  const bool recu = liaison_.attendLignes(lignes, ticks);
  // A port that failed during the exchange does not answer.
  return recu && liaison_.port().estOuvert();
}

bool TDetectionPylex::identifie() {
  Tspectro& spectro = liaison_.spectro();
  IPortSerie& port = liaison_.port();
  bool trouve = false;
  switch (spectro.pylex()) {
  case Tpylex::oZVT2:
    trouve = echange("WVERSION", 1, kTicksIdentification) && contient(liaison_.chaineLue, "ZVT2");
    break;
  case Tpylex::oZVK:
    trouve = echange("YERR", 3, kTicksIdentification) && contient(liaison_.chaineLue, "PYLEX") &&
             contient(liaison_.chaineLue, "ZVK");
    break;
  case Tpylex::oZVT:
    trouve = echange("XERR", 1, kTicksIdentification) && contient(liaison_.chaineLue, "PYLEX");
    break;
  case Tpylex::oAmbulant: {
    port.viderEntree();
    trouve = echange("ZVERSION", 1, kTicksIdentification) &&
             contient(liaison_.chaineLue, "Ambulant") && contient(liaison_.chaineLue, "-V");
    std::string version = liaison_.chaineLue;
    if (trouve) {
      echange("ZIDENT", 1, kTicksIdent);
      version += liaison_.chaineLue;
      if (version.size() > TLiaisonPylex::kLongueurChaine)
        version.resize(TLiaisonPylex::kLongueurChaine);
    }
    VersionPylex = texteInterface(version);
    return trouve && port.estOuvert();
  }
  case Tpylex::oPylexLab: {
    port.viderEntree();
    spectro.isPylexLab = false;
    if (echange(std::string(1, '\xDE'), 1, kTicksIdentification)) {
      if (contient(liaison_.chaineLue, "mPYLEX2")) {
        trouve = true;
      } else if (contient(liaison_.chaineLue, "PYLEXLAB")) {
        trouve = true;
        spectro.isPylexLab = true;
      }
    }
    break;
  }
  case Tpylex::oZVK2:
    return false;
  }
  VersionPylex = texteInterface(liaison_.chaineLue);
  return trouve;
}

bool TDetectionPylex::sondeUSB() {
  if (!pilote_.present()) return false;
  if (!zvk2_) {
    zvk2_ = std::make_unique<TZVK2>(pilote_, liaison_.pompe(), fenetre_);
    liaison_.setZVK2(zvk2_.get());
  }
  bool trouve = false;
  if (zvk2_->Open()) {
    liaison_.chaineLue = zvk2_->Version();
    trouve = contient(liaison_.chaineLue, "ZVK2");
  }
  if (!trouve) zvk2_->Close();
  return trouve;
}

void TDetectionPylex::PylexTrouvee() {
  liaison_.vue().cacheAbsent();
  NumCom = numeroVoie_;
  ReinitPylex();
  liaison_.vue().panneauStatut("Pylex présente");
  liaison_.vue().InterfaceTrouvee();
}

void TDetectionPylex::ReinitPylex() {
  VueLiaison& vue = liaison_.vue();
  const Tpylex modele = liaison_.spectro().pylex();
  vue.sablier(true);
  vue.arreteTimer();
  if (modele != Tpylex::oPylexLab) liaison_.ecritPylex(lettrePylex(modele) + "RESET");
  switch (modele) {
  case Tpylex::oZVK:
    liaison_.attendTicks(2);
    utilSpectroCharge = false;
    liaison_.port().setBaud(9600);
    liaison_.ecritPylex("YBUFFER 0 16146 1024");
    liaison_.ecritPylex("XSTOPS 0");
    liaison_.ecritPylex("YINTEGER");
    liaison_.ecritPylex("YCAL 2 1");
    ChargeUtilitaireZVK();
    break;
  case Tpylex::oZVT:
    ChargeUtilitaireZVT();
    break;
  case Tpylex::oPylexLab:
    liaison_.ecritPylex(std::string("l\0\0\0\0\0\0", 7));
    break;
  default:
    break;
  }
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
  while (port.estOuvert() && port.octetsEnSortie() > 0 &&
         liaison_.pompe().ticks() <= debut + kTicksSortieLigne)
    liaison_.pompe().attendreMs(1);
}

void TDetectionPylex::ChargeUtilitaireZVK() {
  VueLiaison& vue = liaison_.vue();
  vue.panneauAttente(true, "Chargement d'utilitaire en cours");
  liaison_.pompe().laisserPasser();
  if (!utilSpectroCharge) {
    if (utilitaires_.zvkBas.empty() || utilitaires_.zvkHaut.empty()) {
      vue.panneauStatut(utilitaires_.erreur);
    } else {
      for (const std::string& ligne : utilitaires_.zvkBas) envoieLigneAttendSortie(ligne);
      for (const std::string& ligne : utilitaires_.zvkHaut) envoieLigneAttendSortie(ligne);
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
  vue.panneauAttente(true, "Chargement d'utilitaire en cours");
  for (const std::string& ligne : utilitaires_.zvt) liaison_.ecritPylex(ligne);
  // The reset left the interface answering in text, whatever the link was in.
  liaison_.attacheTexte();
  liaison_.videTexte();
  liaison_.attendLignes(1, kTicksUtilZVT);
  if (contient(liaison_.chaineLue, "UTIL")) {
    utilSpectroCharge = true;
  } else {
    if (utilitaires_.zvt.empty()) vue.panneauStatut(utilitaires_.erreur);
    vue.message("Impossible d'utiliser le spectro");
  }
  vue.sablier(false);
  vue.panneauAttente(false, "");
}

void TDetectionPylex::PreparePylexChoix() {
  VueLiaison& vue = liaison_.vue();
  Tspectro& spectro = liaison_.spectro();
  if (!pilote_.present()) {
    vue.retireChoixZVK2();
    if (spectro.pylex() == Tpylex::oZVK2) {
      vue.message("ZvkCommX.DLL non trouvé");
      spectro.setPylex(Tpylex::oZVT2);
    }
  }
  vue.selectionneModele(spectro.pylex());
}

void TDetectionPylex::ComBtnClick(int index) {
  const int dernier = pilote_.present() ? 5 : 4;
  if (index < 0 || index > dernier) return;
  const Tpylex modele = static_cast<Tpylex>(index);
  liaison_.spectro().setPylex(modele);
  liaison_.vue().etiquettesAbsent(modele != Tpylex::oPylexLab, modele == Tpylex::oPylexLab);
  DetectePylex();
}

void TDetectionPylex::FermeturePylex() {
  if (!PylexPresent) return;
  liaison_.ArretLecture();
  if (liaison_.LectureEnCours) {
    // The reading's bytes are handled by events, which this wait does not run.
    const std::uint32_t debut = liaison_.pompe().ticks();
    while (liaison_.LectureEnCours && liaison_.pompe().ticks() <= debut + 18)
      liaison_.pompe().attendreMs(5);
  }
  const Tpylex modele = liaison_.spectro().pylex();
  if (modele == Tpylex::oZVT) liaison_.ecritPylex("XRESET");
  if (modele == Tpylex::oZVK2 && zvk2_) zvk2_->Close();
}

} // namespace vilmaro
