/*
 * Drives the spectrometer link: it sends commands to the interface of the current model, through
 * either the serial port or the ZVK II USB object, and turns the bytes that come back into text
 * lines or spectrum points. Serial bytes arrive through the port's data-available callback. USB
 * bytes arrive through messages posted by the result thread and passed to messageZVK2. In binary
 * mode each byte, or each two-byte word, is stored in spectro_. When the frame is complete,
 * FinLecture files the result by reading kind and may start the next reading with LanceSpectre.
 * ArretLecture abandons a reading and drains the line, and a lost line or a driver failure calls
 * perteVoie_.
 */
#include "link/LiaisonPylex.h"

#include "link/DecodagePylex.h"
#include "link/RecepteurMessages.h"
#include "link/ZVK2comp.h"
#include "capteur/ModeleCapteur.h"

namespace vilmaro {

namespace {

constexpr std::uint32_t kTicksPauseArret = 2;
// Longest abandon of a reading: an interface that keeps sending cannot hold it.
constexpr std::uint32_t kTicksMaxArret = 18;

} // namespace

// oZVT2 and oZVK2 share the letter W; oPylexLab and any other value get an empty prefix.
std::string lettrePylex(Tpylex modele) {
  switch (modele) {
  case Tpylex::oZVT2:
  case Tpylex::oZVK2:
    return "W";
  case Tpylex::oZVK:
    return "Y";
  case Tpylex::oAmbulant:
    return "Z";
  case Tpylex::oZVT:
    return "X";
  case Tpylex::oPylexLab:
  default:
    return "";
  }
}

TLiaisonPylex::TLiaisonPylex(IPortSerie& port, IPompeEvenements& pompe, Tspectro& spectro,
                             VueLiaison& vue)
    : port_(port), pompe_(pompe), spectro_(spectro), vue_(vue), dialogues_(nullptr) {
  // The callback captures this, so the destructor clears it before the link goes away.
  port_.surDonneesDisponibles([this] { surDonnees(); });
}

void TLiaisonPylex::setDialogues(DialoguesLecture* dialogues) {
  dialogues_ = dialogues;
}

TLiaisonPylex::~TLiaisonPylex() {
  port_.surDonneesDisponibles(nullptr);
}

Tpylex TLiaisonPylex::modele() const {
  return spectro_.pylex();
}

// Only serial models other than PylexLab get a carriage return here; the ZVK II object ends its
// own commands, and PylexLab commands go as given. A closed port or a null zvk2_ drops the
// command.
void TLiaisonPylex::ecritPylex(const std::string& ordre) {
  switch (modele()) {
  case Tpylex::oZVK2:
    if (zvk2_ != nullptr) zvk2_->Setoutput(ordre);
    break;
  case Tpylex::oPylexLab:
    if (port_.estOuvert()) port_.envoyer(ordre);
    break;
  default:
    if (port_.estOuvert()) port_.envoyer(ordre + '\r');
    break;
  }
}

void TLiaisonPylex::surDonnees() {
  // A closed port that has an error text means the line was lost; a closed port with no error is a
  // plain close and is left alone.
  if (!port_.estOuvert()) {
    if (!port_.erreur().empty()) perteVoie();
    return;
  }
  // The port signals only new bytes: take all those that wait, however many.
  do {
    // binaire_ picks the decoder; each pass takes at most kTailleTampon bytes.
    if (binaire_)
      TriggerAvailBin(kTailleTampon);
    else
      TriggerAvailAsc(kTailleTampon);
  } while (port_.estOuvert() && port_.octetDisponible());
}

void TLiaisonPylex::perteVoie() {
  // No byte of this reading can come any more: abandon it, so that no wait on
  // it lasts, and say why.
  ArretLecture();
  // Cleared here too, because ArretLecture returns early, without clearing it, when no reading
  // runs or the frame is already full.
  LectureEnCours = false;
  vue_.panneauStatut(port_.erreur());
  if (perteVoie_) perteVoie_();
}

// Printable bytes build chaineLue up to kLongueurChaine, and any beyond that are dropped. Each
// carriage return counts one line for attendLignes, and other control bytes are ignored. An empty
// ZVK II buffer yields 0, which falls among the ignored bytes.
void TLiaisonPylex::TriggerAvailAsc(std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i) {
    std::uint8_t octet = 0;
    if (modele() == Tpylex::oZVK2) {
      if (zvk2_ == nullptr) return;
      octet = zvk2_->getChar();
    } else {
      if (!port_.octetDisponible()) return;
      octet = port_.lireOctet();
    }
    if (octet >= 32) {
      if (chaineLue.size() < kLongueurChaine) chaineLue.push_back(static_cast<char>(octet));
    } else if (octet == 13) {
      ++NbreLigne;
    }
  }
}

void TLiaisonPylex::TriggerAvailBin(std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i) {
    if (modele() == Tpylex::oZVK2) {
      // Only bytes the result thread has received; a message left over from a
      // finished reading must not feed zeros into the next one.
      if (zvk2_ == nullptr || !zvk2_->octetDisponible()) return;
      const std::uint8_t octet = zvk2_->getChar();
      if (LectureEnCours) DecodeMot(octet);
    } else {
      if (!port_.octetDisponible()) return;
      const std::uint8_t octet = port_.lireOctet();
      // Serial bytes are consumed even outside a reading, so stray bytes do not stay waiting on
      // the line.
      if (!LectureEnCours) continue;
      // The ZVT sends one byte per point; the other serial models send two-byte words.
      if (modele() == Tpylex::oZVT)
        DecodeOctet(octet);
      else
        DecodeMot(octet);
    }
  }
}

void TLiaisonPylex::DecodeMot(std::uint8_t octet) {
  // indexOctet alternates 0, 1: the first byte fills octets[0], the second fills octets[1], and
  // then the pair is converted for the model by valeurPointMot.
  ValeurMot.octets[static_cast<std::size_t>(indexOctet & 1)] = octet;
  if (indexOctet == 0) {
    indexOctet = 1;
    return;
  }
  indexOctet = 0;
  spectro_.stockePoint(valeurPointMot(modele(), ValeurMot));
  // The frame ends when indice reaches 500 after a store; later bytes are ignored because
  // LectureEnCours is now false.
  if (spectro_.indice == 500) {
    LectureEnCours = false;
    FinLecture(false);
  }
}

void TLiaisonPylex::DecodeOctet(std::uint8_t octet) {
  spectro_.stockePoint(valeurPointOctet(octet));
  if (spectro_.indice == kOctetsTrameZVT) {
    LectureEnCours = false;
    FinLecture(true);
  }
}

// unOctet is true only for ZVT frames, whose blank and Beer-blank rules differ from those of the
// two-byte models.
void TLiaisonPylex::FinLecture(bool unOctet) {
  ++nbreFinLectures_;
  Tspectro& s = spectro_;
  switch (s.lectureSpectro()) {
  case TLectureSpectro::lsBlanc:
    // While the calibration dialog is closing, the blank is only stored: no refresh and no
    // relaunch.
    if (sortieEtalon()) {
      s.affecteBlanc();
      return;
    }
    if (!s.blancFait) {
      s.affecteBlanc();
      // Two-byte models read an accepted blank once more at its exposure.
      const bool relance = unOctet ? !s.blancFait : !s.abandonBlanc();
      if (relance) LanceSpectre(TLectureSpectro::lsBlanc);
    }
    MaJEtalon();
    break;
  case TLectureSpectro::lsNoir:
    s.affecteNoir();
    if (!sortieEtalon()) MaJEtalon();
    break;
  case TLectureSpectro::lsVert:
    s.affecteVert();
    if (!sortieEtalon()) {
      if (!s.getVertFait()) LanceSpectre(TLectureSpectro::lsVert);
      MaJEtalon();
    }
    break;
  case TLectureSpectro::lsSpectre:
    // All 500 channels are converted to absorbance before spectreLu redraws.
    for (indiceSpectre i = 0; i < 500; ++i) s.vecteurAff[i] = s.getAbsorbance(i);
    vue_.spectreLu();
    break;
  case TLectureSpectro::lsBeer:
    s.ValeurCourante = s.AbsBeer();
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
    // Two-byte models keep relaunching the Beer blank until blancBeerFait becomes true.
    if (!s.blancBeerFait) s.affecteBlancBeer();
    MaJBlancBeer();
    if (!s.blancBeerFait) LanceSpectre(TLectureSpectro::lsBlancBeer);
    break;
  case TLectureSpectro::lsBlancManuel:
    if (!sortieEtalon()) {
      s.affecteBlancManuel();
      MaJEtalon();
    }
    break;
  }
}

// A null dialogues_ acts as if no dialog is open: none is closing, and the MaJ calls do nothing.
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
  // PylexLab gets no BIN command. oZVK2 leaves binaire_ unchanged because its bytes reach
  // TriggerAvailBin through messageZVK2, not surDonnees.
  if (modele() != Tpylex::oPylexLab) ecritPylex(lettrePylex(modele()) + "BIN");
  if (modele() != Tpylex::oZVK2) binaire_ = true;
}

void TLiaisonPylex::LanceSpectre(TLectureSpectro lecture) {
  PasseEnBinaire();
  if (modele() != Tpylex::oZVT) ecritPylex(spectro_.getCommande());
  if (modele() == Tpylex::oPylexLab) {
    pompe_.attendreMs(50);
    // The explicit length 7 keeps the six zero bytes that follow the letter in the sent string.
    ecritPylex(std::string("l\0\0\0\0\0\0", 7));
    pompe_.attendreMs(50);
  }
  // The reading state is set just before the launch command, so decoding starts with the frame's
  // first byte at indexOctet 0.
  spectro_.setLectureSpectro(lecture);
  LectureEnCours = true;
  indexOctet = 0;
  std::string commande;
  // A Beer blank always uses the Beer launch; a Beer reading uses it only once the Beer blank is
  // done.
  if (lecture == TLectureSpectro::lsBlancBeer ||
      (lecture == TLectureSpectro::lsBeer && spectro_.blancBeerFait))
    commande = spectro_.getLanceBeer();
  else
    commande = spectro_.getLanceSpectre();
  ecritPylex(commande);
  // oZVK sends one more request after the launch; oZVK2 starts its result thread to collect
  // kOctetsTrameMot bytes.
  if (modele() == Tpylex::oZVK)
    ecritPylex("YUTIL 0 I 38912");
  else if (modele() == Tpylex::oZVK2 && zvk2_ != nullptr)
    zvk2_->LanceThreadZresul(kOctetsTrameMot);
}

void TLiaisonPylex::ArretLecture() {
  vue_.arreteTimer();
  // The timer is always stopped, but draining happens only when a reading runs and its frame has
  // fewer than 500 points.
  if (!LectureEnCours || spectro_.indice >= 500) return;
  if (modele() == Tpylex::oZVK2) {
    if (zvk2_ != nullptr) {
      // The result thread of the abandoned reading would keep the next
      // reading's bytes: end it before flushing.
      zvk2_->StopThreadZresul();
      zvk2_->FlushInBuffer();
    }
  } else {
    // Empties the input, waits two ticks and lets events run, repeating while bytes keep coming:
    // started at tick 100, no new pass begins after tick 118.
    const std::uint32_t debut = pompe_.ticks();
    do {
      port_.viderEntree();
      attendTicks(kTicksPauseArret);
      pompe_.laisserPasser();
    } while (port_.octetDisponible() && pompe_.ticks() <= debut + kTicksMaxArret);
  }
  LectureEnCours = false;
}

void TLiaisonPylex::messageZVK2(std::uint32_t message, std::uint32_t parametre) {
  // Messages from an older result thread are dropped, so a late batch cannot feed the current
  // reading.
  if (zvk2_ == nullptr || threadDuMessage(parametre) != zvk2_->threadCourant()) return;
  if (message == kMessageOctetsZVK2) {
    TriggerAvailBin(nbreDuMessage(parametre));
  } else if (message == kMessageFinZVK2) {
    // The failure flag is read before StopThreadZresul releases the thread.
    const bool echec = zvk2_->echecThread();
    zvk2_->StopThreadZresul();
    if (echec) {
      // The driver failed: the device is gone.
      ArretLecture();
      LectureEnCours = false;
      vue_.panneauStatut("ZVK II non branchée ?");
      if (perteVoie_) perteVoie_();
    }
  }
}

void TLiaisonPylex::videTexte() {
  // Called before a text exchange, so attendLignes counts only the lines that arrive afterwards.
  chaineLue.clear();
  NbreLigne = 0;
}

bool TLiaisonPylex::attendLignes(int lignes, std::uint32_t ticksMax) {
  const std::uint32_t debut = pompe_.ticks();
  while (NbreLigne < lignes && pompe_.ticks() <= debut + ticksMax) pompe_.laisserPasser();
  return NbreLigne >= lignes;
}

// Sleeps 5 ms between checks until the tick count passes debut + n: from tick 10 with n = 2, it
// returns at tick 13.
void TLiaisonPylex::attendTicks(std::uint32_t n) {
  const std::uint32_t debut = pompe_.ticks();
  while (pompe_.ticks() <= debut + n) pompe_.attendreMs(5);
}

} // namespace vilmaro
