// SPDX-License-Identifier: GPL-3.0-or-later
#include "liaison/LiaisonPylex.h"

#include <algorithm>
#include <utility>

#include "capteur/ModeleCapteur.h"
#include "langue/Messages.h"
#include "liaison/DecodagePylex.h"
#include "liaison/RecepteurMessages.h"
#include "liaison/ZVK2comp.h"
#include "modele/ValeurManquante.h"

namespace vilmaro {

namespace {

// Beyond the frame and the exposure, what a reading may take (the interface's own
// start, a busy machine).
constexpr std::uint64_t kMargeLectureMs = 3000;
// One exposure unit of the CCD, in microseconds.
constexpr std::uint64_t kUnitePoseUs = 104;

// n bytes at the line's speed, 10 bits a byte, rounded up to the millisecond.
std::uint64_t dureeOctetsMs(const TprofilModele& p, std::uint64_t n) {
  const auto baud = static_cast<std::uint64_t>(p.vitesse);
  return (n * 10 * 1000 + baud - 1) / baud;
}

std::uint64_t dureeTrameMs(const TprofilModele& p) {
  return dureeOctetsMs(p, static_cast<std::uint64_t>(p.octetsTrame));
}

} // namespace

std::string messageRejet(TRejetLecture rejet) {
  switch (rejet) {
  case TRejetLecture::trameCorrompue:
    return Texte(TMessage::RejetTrameCorrompue);
  case TRejetLecture::lectureLente:
    return Texte(TMessage::RejetLectureLente);
  case TRejetLecture::sansReponse:
    return Texte(TMessage::RejetSansReponse);
  case TRejetLecture::aucun:
  default:
    return "";
  }
}

std::uint64_t delaiLectureMs(const Tspectro& spectro, TLectureSpectro lecture) {
  const TprofilModele& profil = spectro.profil();
  const bool beer = lecture == TLectureSpectro::lsBlancBeer ||
                    (lecture == TLectureSpectro::lsBeer && spectro.blancBeerFait);
  const bool poseBeer = beer && spectro.poseBeer() > 0;
  const std::uint64_t p =
      static_cast<std::uint64_t>(std::max(0, poseBeer ? spectro.poseBeer() : spectro.pose()));
  const std::uint64_t n = static_cast<std::uint64_t>(
      std::max(0, poseBeer ? spectro.nbrePoseBeer() : spectro.nbrePose()));
  // One exposure where the model takes no count, its high byte the Beer count (the
  // ordinary read sends 0); elsewhere n exposures of p.
  std::uint64_t unites = std::max<std::uint64_t>(1, n) * p;
  if (profil.poseUnique) unites = poseBeer ? 256 * n + p : p;
  return dureeTrameMs(profil) + (unites * kUnitePoseUs + 999) / 1000 + kMargeLectureMs;
}

int silenceFinTrameMs(const TprofilModele& profil, std::uint64_t ecartMs) {
  std::uint64_t ms = ecartMs + 1;
  if (profil.voie == TvoiePylex::serie && profil.vitesse > 0)
    ms = std::max(ms, dureeOctetsMs(profil, TLiaisonPylex::kCaracteresSilence));
  return static_cast<int>(std::clamp<std::uint64_t>(ms, TLiaisonPylex::kSilencePlancherMs,
                                                    TLiaisonPylex::kSilencePlafondMs));
}

TLiaisonPylex::TLiaisonPylex(IPortSerie& port, IPompeEvenements& pompe, Tspectro& spectro,
                             VueLiaison& vue)
    : port_(port), pompe_(pompe), spectro_(spectro), vue_(vue), dialogues_(nullptr),
      serie_(port, pompe) {
  port_.surDonneesDisponibles([this] { surDonnees(); });
}

void TLiaisonPylex::setDialogues(DialoguesLecture* dialogues) {
  dialogues_ = dialogues;
}

TLiaisonPylex::~TLiaisonPylex() {
  port_.surDonneesDisponibles(nullptr);
}

const TprofilModele& TLiaisonPylex::profil() const {
  return spectro_.profil();
}

ITransportPylex& TLiaisonPylex::transport() {
  if (profil().voie == TvoiePylex::usb) return usb_;
  return serie_;
}

void TLiaisonPylex::ecritPylex(const std::string& ordre) {
  transport().envoie(ordre, profil().finDeLigne);
}

void TLiaisonPylex::surDonnees() {
  // Bytes that come while a frame's end is being checked are that check's own.
  if (verificationFin_) return;
  if (!port_.estOuvert()) {
    if (!port_.erreur().empty()) perteVoie();
    return;
  }
  surveilleLecture();
  // The port signals only new bytes: take all those that wait, however many.
  do {
    if (binaire_)
      TriggerAvailBin(kTailleTampon);
    else
      TriggerAvailAsc(kTailleTampon);
  } while (port_.estOuvert() && port_.octetDisponible());
}

void TLiaisonPylex::perteVoie() {
  perdLaVoie(port_.erreur());
}

void TLiaisonPylex::perdLaVoie(const std::string& raison) {
  // No byte of this reading can come any more: abandon it, so that no wait on
  // it lasts, and say why. Its launcher hears it once the interface is known gone.
  FnFinLecture fin = std::exchange(fin_, {});
  ArretLecture();
  LectureEnCours_ = false;
  vue_.panneauStatut(raison);
  if (perteVoie_) perteVoie_();
  if (fin) fin(TfinLecture{TissueLecture::ilVoiePerdue, TRejetLecture::aucun, raison});
}

void TLiaisonPylex::termine(TfinLecture fin) {
  if (FnFinLecture f = std::exchange(fin_, {})) f(fin);
}

void TLiaisonPylex::TriggerAvailAsc(std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i) {
    ITransportPylex& t = transport();
    if (!t.octetDisponible()) return;
    const std::uint8_t octet = t.lireOctet();
    if (octet >= 32) {
      if (chaineLue_.size() < kLongueurChaine) chaineLue_.push_back(static_cast<char>(octet));
    } else if (octet == 13) {
      ++NbreLigne_;
    }
  }
}

void TLiaisonPylex::TriggerAvailBin(std::uint16_t count) {
  ITransportPylex& t = transport();
  const bool unOctet = profil().octetsParPoint == 1;
  // The bytes of one event came in one delivery: one instant for them all.
  const std::uint64_t maintenant = pompe_.millisecondes();
  bool nouvelleLivraison = true;
  for (std::uint16_t i = 0; i < count; ++i) {
    // Only bytes received: on the USB link, a message left over from a finished
    // reading must not feed zeros into the next one.
    if (!t.octetDisponible()) return;
    const std::uint8_t octet = t.lireOctet();
    if (!LectureEnCours_) continue;
    noteOctet(maintenant, std::exchange(nouvelleLivraison, false));
    if (unOctet)
      DecodeOctet(octet);
    else
      DecodeMot(octet);
  }
}

void TLiaisonPylex::noteOctetTrame(int position, std::uint8_t octet) {
  if (position >= 0 && position < static_cast<int>(trame_.size()))
    trame_[static_cast<std::size_t>(position)] = octet;
}

void TLiaisonPylex::DecodeMot(std::uint8_t octet) {
  noteOctetTrame(2 * spectro_.indice + (indexOctet_ & 1), octet);
  ValeurMot_.octets[static_cast<std::size_t>(indexOctet_ & 1)] = octet;
  if (indexOctet_ == 0) {
    indexOctet_ = 1;
    return;
  }
  indexOctet_ = 0;
  const TprofilModele& p = profil();
  spectro_.stockePoint(p.valeurPoint(ValeurMot_.octets[0], ValeurMot_.octets[1]));
  if (spectro_.indice == 500) trameComplete(false);
}

void TLiaisonPylex::DecodeOctet(std::uint8_t octet) {
  const TprofilModele& p = profil();
  noteOctetTrame(spectro_.indice, octet);
  spectro_.stockePoint(p.valeurPoint(octet, 0));
  if (spectro_.indice == p.octetsTrame) trameComplete(true);
}

void TLiaisonPylex::trameComplete(bool unOctet) {
  // The frames carry no check: a frame is whole when its words can be the model's,
  // its end came at the line's pace, and nothing follows it before the next command.
  const TprofilModele& p = profil();
  const bool horsCadence =
      octetRecu_ && pompe_.millisecondes() > premierOctetMs_ + dureeTrameMs(p) + kMargeCadenceMs;
  const bool invraisemblable = !trameRecevable(
      p, std::span<const std::uint8_t>(trame_.data(), static_cast<std::size_t>(p.octetsTrame)));
  const bool corrompue = invraisemblable || horsCadence || octetsApresTrame();
  // The line was lost during the check: perteVoie has ended the reading.
  if (!LectureEnCours_) return;
  if (corrompue) {
    rejette(TRejetLecture::trameCorrompue);
    return;
  }
  LectureEnCours_ = false;
  FinLecture(unOctet);
}

bool TLiaisonPylex::octetsApresTrame() {
  ITransportPylex& t = transport();
  verificationFin_ = true;
  const bool suite = t.octetApres(silenceFinTrameMs(profil(), ecartLivraisonsMs()));
  verificationFin_ = false;
  if (t.perdue()) {
    // The line failed during the wait: the frame may be whole, the link is not.
    perteVoie();
    return false;
  }
  return suite;
}

void TLiaisonPylex::noteOctet(std::uint64_t maintenantMs, bool nouvelleLivraison) {
  if (!octetRecu_) {
    octetRecu_ = true;
    premierOctetMs_ = maintenantMs;
  } else if (nouvelleLivraison) {
    const std::uint64_t ecart =
        std::min<std::uint64_t>(maintenantMs - dernierOctetMs_, kSilencePlafondMs);
    auto& n = ecarts_[static_cast<std::size_t>(ecart)];
    if (n < UINT16_MAX) ++n;
  }
  dernierOctetMs_ = maintenantMs;
}

std::uint64_t TLiaisonPylex::ecartLivraisonsMs() const {
  std::uint32_t total = 0;
  for (const std::uint16_t n : ecarts_) total += n;
  // The smallest gap that at least nine deliveries in ten did not exceed.
  const std::uint32_t rang = (9 * total + 9) / 10;
  std::uint32_t vus = 0;
  for (std::size_t ecart = 0; ecart < ecarts_.size(); ++ecart) {
    vus += ecarts_[ecart];
    if (vus >= rang && vus > 0) return ecart;
  }
  return 0;
}

void TLiaisonPylex::surveilleLecture() {
  if (LectureEnCours_ && !verificationFin_ && pompe_.millisecondes() > echeanceMs_)
    rejette(octetRecu_ ? TRejetLecture::lectureLente : TRejetLecture::sansReponse);
}

void TLiaisonPylex::rejette(TRejetLecture rejet) {
  ++nbreRejets_;
  dernierRejet_ = rejet;
  // Ended first: bytes that come while the line is emptied belong to no reading.
  LectureEnCours_ = false;
  indexOctet_ = 0;
  videLigne();
  restaureRangee();
  // Whoever takes this reading's result finds it missing, not the last one's.
  Tspectro& s = spectro_;
  if (s.lectureSpectro() == TLectureSpectro::lsBeer) s.ValeurCourante = ValeurManquante;
  if (s.lectureSpectro() == TLectureSpectro::lsSpectre)
    std::fill_n(s.vecteurAff.begin(), indiceSpectreMax, ValeurManquante);
  vue_.panneauStatut(messageRejet(rejet));
  termine(TfinLecture{TissueLecture::ilRejetee, rejet, messageRejet(rejet)});
}

void TLiaisonPylex::videLigne() {
  transport().vide();
}

void TLiaisonPylex::restaureRangee() {
  spectro_.rangee(codeSauve_) = rangeeSauvee_;
}

void TLiaisonPylex::FinLecture(bool unOctet) {
  ++nbreFinLectures_;
  // A relaunch from the dispatch carries this reading's launcher on; without one, the
  // launcher hears that its reading is done, its result stored and shown.
  const bool dansFin = std::exchange(dansFinLecture_, true);
  FnFinLecture relance = std::exchange(finRelance_, std::exchange(fin_, {}));
  distribue(unOctet);
  FnFinLecture fin = std::exchange(finRelance_, std::move(relance));
  dansFinLecture_ = dansFin;
  if (fin) fin(TfinLecture{});
}

void TLiaisonPylex::distribue(bool unOctet) {
  Tspectro& s = spectro_;
  switch (s.lectureSpectro()) {
  case TLectureSpectro::lsBlanc:
    if (sortieEtalon()) {
      s.affecteBlanc();
      if (s.blancFait) s.noteBlanc(pompe_.millisecondes());
      return;
    }
    if (!s.blancFait) {
      s.affecteBlanc();
      // Two-byte models read an accepted blank once more at its exposure.
      const bool relance = unOctet ? !s.blancFait : !s.abandonBlanc();
      if (relance) LanceSpectre(TLectureSpectro::lsBlanc);
    }
    if (s.blancFait) s.noteBlanc(pompe_.millisecondes());
    MaJEtalon();
    break;
  case TLectureSpectro::lsNoir:
    s.affecteNoir();
    if (s.getNoirFait()) s.noteNoir(pompe_.millisecondes());
    if (!sortieEtalon()) MaJEtalon();
    break;
  case TLectureSpectro::lsVert:
    s.affecteVert();
    if (!sortieEtalon()) {
      if (!s.getVertFait()) LanceSpectre(TLectureSpectro::lsVert);
      MaJEtalon();
    }
    break;
  case TLectureSpectro::lsSpectre: {
    if (s.isEmission) {
      // The source's light itself: no blank, nothing too dark to be a value.
      for (indiceSpectre i = 0; i < 500; ++i) s.vecteurAff[i] = s.getIntensite(i);
      s.suivi.pointsSombres = 0;
      s.suivi.derniereMesure = TLectureSpectro::lsSpectre;
      s.suivi.spectreLu = true;
      s.suivi.poseEmission = s.pose();
      s.ajustePoseEmission();
      vue_.spectreLu();
      break;
    }
    // A reading whose beam is blocked has no absorbance anywhere.
    const bool sombre = s.faisceauSombre(false);
    for (indiceSpectre i = 0; i < 500; ++i)
      s.vecteurAff[i] = sombre ? ValeurManquante : s.getAbsorbance(i);
    s.suivi.pointsSombres = 0;
    for (int i = s.getIndiceBleu(); i <= s.getIndiceRouge(); ++i)
      s.suivi.pointsSombres +=
          sombre || s.lumiereInsuffisante(static_cast<indiceSpectre>(i)) ? 1 : 0;
    s.suivi.derniereMesure = TLectureSpectro::lsSpectre;
    s.suivi.spectreLu = true;
    vue_.spectreLu();
    break;
  }
  case TLectureSpectro::lsBeer:
    s.ValeurCourante = s.AbsBeer();
    s.suivi.derniereMesure = TLectureSpectro::lsBeer;
    break;
  case TLectureSpectro::lsPose:
    if (!sortieLambda()) MaJLambda();
    break;
  case TLectureSpectro::lsBlancBeer:
    if (unOctet) {
      // The ZVT evaluates once per request; its dialog is refreshed so that its
      // buttons come back.
      s.affecteBlancBeer();
      if (!sortieBeer()) MaJBlancBeer();
      break;
    }
    if (sortieBeer()) {
      s.affecteBlancBeer();
      return;
    }
    if (!s.blancBeerFait) s.affecteBlancBeer();
    MaJBlancBeer();
    if (!s.blancBeerFait) LanceSpectre(TLectureSpectro::lsBlancBeer);
    break;
  case TLectureSpectro::lsBlancManuel:
    if (!sortieEtalon()) {
      s.affecteBlancManuel();
      s.noteBlanc(pompe_.millisecondes(), true);
      MaJEtalon();
    }
    break;
  }
}

bool TLiaisonPylex::sortieEtalon() const {
  return dialogues_ && dialogues_->sortieEtalon();
}
bool TLiaisonPylex::sortieLambda() const {
  return dialogues_ && dialogues_->sortieLambda();
}
bool TLiaisonPylex::sortieBeer() const {
  return dialogues_ && dialogues_->sortieBeer();
}
void TLiaisonPylex::MaJEtalon() {
  if (dialogues_) dialogues_->MaJEtalon();
}
void TLiaisonPylex::MaJLambda() {
  if (dialogues_) dialogues_->MaJLambda();
}
void TLiaisonPylex::MaJBlancBeer() {
  if (dialogues_) dialogues_->MaJBlancBeer();
}

void TLiaisonPylex::PasseEnBinaire() {
  const TprofilModele& p = profil();
  if (*p.commandeBinaire != '\0') ecritPylex(p.commandeBinaire);
  if (transport().binaireParEvenements()) binaire_ = true;
}

void TLiaisonPylex::LanceSpectre(TLectureSpectro lecture, FnFinLecture fin) {
  // The reading this one replaces will not end any more.
  if (LectureEnCours_) termine(TfinLecture{TissueLecture::ilAbandonnee, TRejetLecture::aucun, {}});
  if (!fin && dansFinLecture_) fin = std::exchange(finRelance_, {});
  PasseEnBinaire();
  const TprofilModele& p = profil();
  if (p.commandeHorloge != nullptr) ecritPylex(spectro_.getCommande());
  if (!p.commandeArmement.empty()) {
    pompe_.attendreMs(p.pauseArmementMs);
    ecritPylex(std::string(p.commandeArmement));
    pompe_.attendreMs(p.pauseArmementMs);
  }
  spectro_.setLectureSpectro(lecture);
  codeSauve_ = spectro_.codeSpectre;
  rangeeSauvee_ = spectro_.rangee(codeSauve_);
  LectureEnCours_ = true;
  fin_ = std::move(fin);
  indexOctet_ = 0;
  octetRecu_ = false;
  ecarts_.fill(0);
  std::string commande;
  if (lecture == TLectureSpectro::lsBlancBeer ||
      (lecture == TLectureSpectro::lsBeer && spectro_.blancBeerFait))
    commande = spectro_.getLanceBeer();
  else
    commande = spectro_.getLanceSpectre();
  ecritPylex(commande);
  if (*p.commandeApresLancement != '\0') ecritPylex(p.commandeApresLancement);
  transport().lanceReception(p.octetsTrame);
  echeanceMs_ = pompe_.millisecondes() + delaiLectureMs(spectro_, lecture);
}

void TLiaisonPylex::ArretLecture() {
  vue_.arreteTimer();
  if (!LectureEnCours_ || spectro_.indice >= 500) return;
  videLigne();
  // Part of a frame is no reading: the row keeps its last whole one.
  restaureRangee();
  LectureEnCours_ = false;
  termine(TfinLecture{TissueLecture::ilAbandonnee, TRejetLecture::aucun, {}});
}

void TLiaisonPylex::AbandonneLecture() {
  if (!LectureEnCours_) return;
  ArretLecture();
  indexOctet_ = 0;
  if (!LectureEnCours_) return;
  // ArretLecture lets a frame whose last byte is in finish; here it goes too.
  LectureEnCours_ = false;
  termine(TfinLecture{TissueLecture::ilAbandonnee, TRejetLecture::aucun, {}});
}

void TLiaisonPylex::messageZVK2(std::uint32_t message, std::uint32_t parametre) {
  TZVK2* const zvk2 = usb_.zvk2();
  if (zvk2 == nullptr || threadDuMessage(parametre) != zvk2->threadCourant()) return;
  if (message == kMessageOctetsZVK2) {
    TriggerAvailBin(nbreDuMessage(parametre));
  } else if (message == kMessageFinZVK2) {
    const bool echec = zvk2->echecThread();
    zvk2->StopThreadZresul();
    if (echec) {
      // The driver failed: the device is gone.
      perdLaVoie(Texte(TMessage::ZVK2NonBranchee));
    }
  }
}

void TLiaisonPylex::videTexte() {
  chaineLue_.clear();
  NbreLigne_ = 0;
}

bool TLiaisonPylex::attendLignes(int lignes, std::uint32_t ticksMax) {
  const std::uint32_t debut = pompe_.ticks();
  while (NbreLigne_ < lignes && !attentesAbandonnees_ && pompe_.ticks() <= debut + ticksMax)
    pompe_.laisserPasser();
  return NbreLigne_ >= lignes;
}

} // namespace vilmaro
