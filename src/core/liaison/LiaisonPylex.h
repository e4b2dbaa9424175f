// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "capteur/FinLecture.h"
#include "capteur/ModeleCapteur.h"
#include "liaison/DecodagePylex.h"
#include "liaison/PseudoWord.h"
#include "liaison/TransportPylex.h"
#include "liaison/VueLiaison.h"
#include "modele/ZVTDEF.h"
#include "plateforme/PompeEvenements.h"
#include "plateforme/PortSerie.h"

namespace vilmaro {

class Tspectro;
class TZVK2;

// French message for a reading given up; empty for aucun.
std::string messageRejet(TRejetLecture rejet);

// Longest a reading may take from its launch (ms): its frame at the line's speed,
// the exposure it asks for, and a margin.
std::uint64_t delaiLectureMs(const Tspectro& spectro, TLectureSpectro lecture);

// How long the line must stay quiet after a frame's last byte before the frame counts
// as whole (ms): a byte sent right after it would come with the port's next delivery,
// within ecartMs (the gap between the frame's deliveries, on the millisecond clock,
// hence one more), and on a serial line within two characters at its speed; never
// less than the floor nor more than the ceiling.
int silenceFinTrameMs(const TprofilModele& profil, std::uint64_t ecartMs);

// The serial link with the interface: sends commands, collects text replies
// (chaineLue()), decodes the binary frames of a reading into the spectrum model
// and, when a reading is complete, runs the operation its kind calls for.
// The bytes go through the model's transport: the serial port, or the USB link
// (TZVK2) once the detection has created it.
class TLiaisonPylex {
public:
  // Capacity of chaineLue().
  static constexpr std::size_t kLongueurChaine = 255;
  // Bytes handled per data-available event (the port's buffer size).
  static constexpr std::uint16_t kTailleTampon = 4096;

  TLiaisonPylex(IPortSerie& port, IPompeEvenements& pompe, Tspectro& spectro, VueLiaison& vue);
  ~TLiaisonPylex();
  TLiaisonPylex(const TLiaisonPylex&) = delete;
  TLiaisonPylex& operator=(const TLiaisonPylex&) = delete;

  // The dialogs that readings refresh (none until given: no refresh, no flag).
  void setDialogues(DialoguesLecture* dialogues);

  // The USB link, once the detection has created it.
  void setZVK2(TZVK2* zvk2) { usb_.setZVK2(zvk2); }
  TZVK2* zvk2() const { return usb_.zvk2(); }

  void ecritPylex(const std::string& ordre);
  void TriggerAvailAsc(std::uint16_t count);
  void TriggerAvailBin(std::uint16_t count);
  void DecodeMot(std::uint8_t octet);
  void DecodeOctet(std::uint8_t octet);
  // End of a reading, for the one-byte decoder or the two-byte one.
  void FinLecture(bool unOctet);
  void PasseEnBinaire();
  // Launches a reading; fin hears how it ended, once, after the end-of-reading dispatch
  // (a reading the dispatch relaunches ends with its relaunches). A reading under way
  // is given up first. Without fin, a relaunch carries on its reading's own.
  void LanceSpectre(TLectureSpectro lecture, FnFinLecture fin = {});
  // Stops the reading under way, unless its frame is in and being checked.
  void ArretLecture();

  // Messages 1040 and 1041 of the USB link, on the user-interface thread.
  void messageZVK2(std::uint32_t message, std::uint32_t parametre);

  // Attaches the text handler TriggerAvailAsc to the data-available event.
  void attacheTexte() { binaire_ = false; }
  bool modeBinaire() const { return binaire_; }
  // Clears the text received and its count of lines.
  void videTexte();
  // The text replies received since videTexte (printable bytes, at most
  // kLongueurChaine) and the lines they ended.
  const std::string& chaineLue() const { return chaineLue_; }
  int nbreLignes() const { return NbreLigne_; }
  // Lets events run until nbreLignes() reaches lignes or ticksMax ticks have passed;
  // true when the lines arrived. Ends at once once the waits are given up.
  bool attendLignes(int lignes, std::uint32_t ticksMax);
  // The program closes: every wait for lines under way or to come ends at once, so
  // that no exchange with the interface holds the closing.
  void abandonneAttentes() { attentesAbandonnees_ = true; }
  bool attentesAbandonnees() const { return attentesAbandonnees_; }
  // Waits n ticks without handling events.
  void attendTicks(std::uint32_t n) { vilmaro::attendTicks(pompe_, n); }

  // Called when the serial port fails while open (after the link has abandoned
  // the reading and shown the reason in status panel 0).
  void surPerteVoie(std::function<void()> rappel) { perteVoie_ = std::move(rappel); }
  // Statistics: readings completed since the start (each run of FinLecture counts one).
  std::uint64_t nbreFinLectures() const { return nbreFinLectures_; }
  // Statistics: readings the link gave up on its own since the start, and why the last
  // one was. Each reading's own end goes to its launcher (LanceSpectre's fin).
  std::uint64_t nbreRejets() const { return nbreRejets_; }
  TRejetLecture dernierRejet() const { return dernierRejet_; }
  // Gives up the reading under way when it has outlived its bound; waits on a
  // reading call it, so that a line that trickles or stops cannot hold them.
  void surveilleLecture();

  // Bounds of the quiet line after a frame (silenceFinTrameMs), in ms.
  static constexpr int kSilencePlancherMs = 2;
  static constexpr int kSilencePlafondMs = 100;
  // Characters at the line's speed that the quiet line lasts at least.
  static constexpr int kCaracteresSilence = 2;
  // Beyond its length at the line's speed, how late a frame's end may come after
  // its first byte (ms).
  static constexpr std::uint64_t kMargeCadenceMs = 1000;

  Tspectro& spectro() { return spectro_; }
  IPortSerie& port() { return port_; }
  IPompeEvenements& pompe() { return pompe_; }
  VueLiaison& vue() { return vue_; }

  // A reading is under way: launched, neither complete nor given up.
  bool lectureEnCours() const { return LectureEnCours_; }
  // Gives up the reading under way, whatever it has received: the line is emptied, the
  // row keeps its last whole reading, and the next byte starts a point.
  void AbandonneLecture();
  // The next byte received starts a point (a kinetics run's start).
  void RazIndexOctet() { indexOctet_ = 0; }
  // Which byte of a point's word comes next (0: its first).
  int indexOctet() const { return indexOctet_; }

private:
  void surDonnees();
  bool sortieEtalon() const;
  bool sortieLambda() const;
  bool sortieBeer() const;
  void MaJEtalon();
  void MaJLambda();
  void MaJBlancBeer();
  void perteVoie();
  const TprofilModele& profil() const;
  // The line of the current model.
  ITransportPylex& transport();
  // The frame's last byte is in: checks it, then ends the reading or gives it up.
  void trameComplete(bool unOctet);
  void noteOctet(std::uint64_t maintenantMs, bool nouvelleLivraison);
  // The gap that nine deliveries of the frame in ten did not exceed: the port's own
  // rhythm, which a rare pause of the machine itself leaves as it is.
  std::uint64_t ecartLivraisonsMs() const;
  // Keeps a byte of the frame at its place in it.
  void noteOctetTrame(int position, std::uint8_t octet);
  bool octetsApresTrame();
  // Gives up the reading under way: the line is emptied, the raw row it was
  // filling gets its previous values back, and its result reads as missing.
  void rejette(TRejetLecture rejet);
  void videLigne();
  void restaureRangee();
  // The end-of-reading dispatch: what each kind of reading does with its result.
  void distribue(bool unOctet);
  // The reading has ended: its launcher hears how.
  void termine(TfinLecture fin);
  // The line is gone: the reading under way ends for good.
  void perdLaVoie(const std::string& raison);

  IPortSerie& port_;
  IPompeEvenements& pompe_;
  Tspectro& spectro_;
  VueLiaison& vue_;
  DialoguesLecture* dialogues_;
  TTransportSerie serie_;
  TTransportUSB usb_;
  bool binaire_ = false;
  std::function<void()> perteVoie_;
  std::uint64_t nbreFinLectures_ = 0;
  std::uint64_t nbreRejets_ = 0;
  TRejetLecture dernierRejet_ = TRejetLecture::aucun;
  std::string chaineLue_;
  int NbreLigne_ = 0;
  bool attentesAbandonnees_ = false;
  int indexOctet_ = 0;
  pseudoWord ValeurMot_;
  bool LectureEnCours_ = false;
  // Who hears the end of the reading under way; during the end-of-reading dispatch,
  // the one a relaunch inherits.
  FnFinLecture fin_;
  FnFinLecture finRelance_;
  bool dansFinLecture_ = false;
  // The reading under way: its bound, its first byte, and the row it fills as it was
  // before.
  std::uint64_t echeanceMs_ = 0;
  std::uint64_t premierOctetMs_ = 0;
  bool octetRecu_ = false;
  // When the frame's last delivery came, and how many of its deliveries came after each
  // gap (ms, the ceiling and beyond counted at the ceiling).
  std::uint64_t dernierOctetMs_ = 0;
  std::array<std::uint16_t, kSilencePlafondMs + 1> ecarts_{};
  // The bytes of the frame under way, at their place in it.
  std::array<std::uint8_t, kOctetsTrameMot> trame_{};
  bool verificationFin_ = false;
  TcodeSpectre codeSauve_ = TcodeSpectre::csBrut;
  RangeeSpectre rangeeSauvee_{};
};

} // namespace vilmaro
