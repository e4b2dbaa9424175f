// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fakes of the platform for the link's tests: a pump whose clock the tests move,
// and a serial port whose received bytes arrive only when events run.

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "liaison/VueLiaison.h"
#include "plateforme/PompeEvenements.h"
#include "plateforme/PortSerie.h"

namespace vilmaro::test {

class FausseHorloge : public IPompeEvenements {
public:
  std::uint32_t ticks() override { return static_cast<std::uint32_t>(ms / 55); }
  std::uint64_t millisecondes() override { return ms; }
  void laisserPasser() override {
    ++passages;
    ms += pasMs;
    if (evenements) evenements();
  }
  void attendreMs(int n) override {
    attentesMs += n;
    ms += static_cast<std::uint64_t>(n);
    // Beside a real thread, waits must also let real time pass (a little).
    if (dormirMaxMs > 0 && n > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(n, dormirMaxMs)));
  }

  std::uint64_t ms = 1000;
  int pasMs = 5;
  int dormirMaxMs = 0;
  std::uint64_t passages = 0;
  std::uint64_t attentesMs = 0;
  std::function<void()> evenements;
};

class FaussePort : public IPortSerie {
public:
  // A reply given to every command received (the text up to its CR, or the raw
  // bytes on a binary model), delivered when events next run.
  using Repondeur = std::function<std::string(const std::string& commande)>;

  bool ouvrir(const std::string& chemin, int baud) override {
    ouvertures.push_back(chemin);
    if (refuses.count(chemin)) {
      erreur_ = "refusé";
      return false;
    }
    ouvert_ = true;
    chemin_ = chemin;
    baud_ = baud;
    erreur_.clear();
    return true;
  }
  void fermer() override { ouvert_ = false; }
  bool estOuvert() const override { return ouvert_; }
  const std::string& chemin() const { return chemin_; }
  void setBaud(int baud) override { baud_ = baud; }
  void envoyer(const std::string& octets) override {
    if (!ouvert_) return;
    envoye += octets;
    if (!repondeur) return;
    if (binaire) {
      aLivrer += repondeur(octets);
      return;
    }
    ligne_ += octets;
    std::size_t fin;
    while ((fin = ligne_.find('\r')) != std::string::npos) {
      const std::string commande = ligne_.substr(0, fin);
      ligne_.erase(0, fin + 1);
      commandes.push_back(commande);
      aLivrer += repondeur(commande);
    }
  }
  bool octetDisponible() override { return ouvert_ && !recus.empty(); }
  unsigned char lireOctet() override {
    if (recus.empty()) return 0;
    const unsigned char c = static_cast<unsigned char>(recus.front());
    recus.pop_front();
    return c;
  }
  bool attendOctet(int ms) override {
    attentesOctet.push_back(ms);
    // What the far end still sends during the wait arrives, without its event.
    if (pendantAttente) pendantAttente(ms);
    return octetDisponible();
  }
  void viderEntree() override {
    ++vidages;
    recus.clear();
  }
  int octetsEnSortie() override { return 0; }
  void surDonneesDisponibles(std::function<void()> rappel) override { rappel_ = rappel; }
  std::string erreur() const override { return erreur_; }
  bool existe(const std::string& chemin) const override { return existants.count(chemin) > 0; }

  // Events: what the far end sent arrives, and the data event fires.
  void livre() {
    if (!ouvert_ || aLivrer.empty()) return;
    recus.insert(recus.end(), aLivrer.begin(), aLivrer.end());
    aLivrer.clear();
    if (rappel_) rappel_();
  }
  // Bytes arriving now, with their data event.
  void recoit(const std::string& octets) {
    recus.insert(recus.end(), octets.begin(), octets.end());
    if (rappel_) rappel_();
  }
  // The device disappears while open.
  void perd(const std::string& raison) {
    ouvert_ = false;
    erreur_ = raison;
    if (rappel_) rappel_();
  }

  bool binaire = false;
  Repondeur repondeur;
  std::set<std::string> existants;
  std::set<std::string> refuses;
  std::vector<std::string> ouvertures;
  std::vector<std::string> commandes;
  std::string envoye;
  std::string aLivrer;
  std::deque<char> recus;
  std::function<void(int ms)> pendantAttente;
  std::vector<int> attentesOctet;
  int vidages = 0;
  int baud_ = 0;

private:
  bool ouvert_ = false;
  std::string chemin_;
  std::string ligne_;
  std::string erreur_;
  std::function<void()> rappel_;
};

// Records what the link tells the window.
class FausseVue : public VueLiaison {
public:
  void panneauStatut(const std::string& t) override { statuts.push_back(t); }
  void afficheAbsent(const std::string& e) override {
    absent = true;
    etiquetteAbsent = e;
  }
  void cacheAbsent() override { absent = false; }
  void etiquettesAbsent(bool e, bool d) override {
    eteindre = e;
    deconnecter = d;
  }
  void retireChoixModele(Tpylex m) override { choixRetires.push_back(m); }
  void selectionneModele(Tpylex m) override { modeleChoisi = m; }
  void sablier(bool a) override { sablierActif = a; }
  void panneauAttente(bool v, const std::string& t) override {
    attente = v;
    if (v) texteAttente = t;
  }
  void message(const std::string& t) override { messages.push_back(t); }
  void arreteTimer() override { ++arretsTimer; }
  void ChangeModeAcq() override { ++changementsMode; }
  void spectreLu() override { ++spectresLus; }

  std::vector<std::string> statuts;
  bool absent = false;
  std::string etiquetteAbsent;
  bool eteindre = true, deconnecter = true;
  std::vector<Tpylex> choixRetires;
  Tpylex modeleChoisi = Tpylex::oZVT2;
  bool sablierActif = false;
  bool attente = false;
  std::string texteAttente;
  std::vector<std::string> messages;
  int arretsTimer = 0, changementsMode = 0, spectresLus = 0;
};

// Dialogs that count their refreshes; their closing flags are set by the tests.
class FauxDialogues : public DialoguesLecture {
public:
  bool sortieEtalon() const override { return sortieE; }
  void MaJEtalon() override {
    ++majEtalon;
    if (surMaJEtalon) surMaJEtalon();
  }
  bool sortieLambda() const override { return sortieL; }
  void MaJLambda() override { ++majLambda; }
  bool sortieBeer() const override { return sortieB; }
  void MaJBlancBeer() override { ++majBeer; }

  bool sortieE = false, sortieL = false, sortieB = false;
  int majEtalon = 0, majLambda = 0, majBeer = 0;
  std::function<void()> surMaJEtalon;
};

} // namespace vilmaro::test
