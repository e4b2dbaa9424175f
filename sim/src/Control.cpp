// SPDX-License-Identifier: GPL-3.0-or-later
#include "Control.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace pylexsim {

// The help text is returned as one string; "aide" splits it into lines, indents each by two spaces
// and ends with "ok".
const char* controlHelp() {
  return R"(Commandes de contrôle (une par ligne, sur l'entrée standard ou la socket --control) :
  aide                          cette liste (aussi : help, ?)
  etat                          l'état en une ligne : modèle, cuvette, horloge CCD, fautes...
  vide | solvant                cuvette vide ou solvant seul : le blanc
  noir                          le cache noir : aucune lumière
  vert [D]                      le filtre vert (bande passante centrée sur 534 nm, ou sur
                                534 + D nm : un filtre décalé)
  source mercure|sodium|hydrogene|helium|neon|led-blanche|incandescente|lampe
                                la lumière qui entre dans le spectromètre : une lampe devant la
                                fente (raies, LED blanche, filament) ; lampe : la sienne, à
                                travers la cuvette
  solution bleu|rouge C         une solution du colorant à C mmol/L (bleu : bande à 610 nm,
                                rouge-violet : bande à 525 nm)
  solution melange Cb Cr        les deux colorants ensemble, bleu à Cb et rouge à Cr mmol/L
  reaction bleu|rouge C0 K      le colorant disparaît : C = C0 exp(-K t), K en 1/s, t depuis
                                la commande
  reaction2 C0 K                deux espèces, A -> B : le bleu (610 nm) disparaît,
                                C_A = C0 exp(-K t), un produit jaune (450 nm) apparaît,
                                C_B = C0 - C_A
  generation ancienne|nouvelle  spectromètre ancien (0,8 nm par point) ou nouveau (0,98 nm ;
                                lu avec l'horloge 52 il donne des lectures reconnaissables)
  cadence oui|non               rythme réel (débit de la ligne, temps de pose) ou au plus vite
  bruit F                       facteur du bruit (0 : lectures exactes ; 1 : normal)
  lampe F                       facteur d'intensité de la lampe (1 : normal)
  lampe alterne F1 F2           lampe défaillante : les lectures successives voient F1, F2,
                                F1... (lampe F la rend stable)
  ident [TEXTE]                 remplace la réponse d'identification ('|' sépare les lignes) ;
                                sans texte, la réponse d'origine revient
  variante lab|mpylex2          Pylex Lab : répond PYLEXLAB (ordre d'horloge de 11 octets) ou
                                mPYLEX2 (10 octets)
  finligne cr|crlf              fin des lignes de réponse (liaison série seulement)
  modele ZVT2|ZVK|Ambulant|ZVT|PylexLab
                                change de modèle (liaison série seulement)
  faute muet [N]                les N réponses suivantes (1) ne sont pas envoyées
  faute coupe [K]               la réponse suivante s'arrête après K octets (la moitié)
  faute perte [I]               la trame suivante perd son octet n° I (501, compté depuis 0)
  faute ajout [I [V]]           la trame suivante reçoit un octet V (0x55) de plus avant le n° I (501)
  faute parasite [N]            N octets parasites (8, jamais CR) avant la réponse suivante
  faute lent [MS [PAS]]         la réponse suivante part MS ms plus tard (2000),
                                puis un octet toutes les PAS ms
  faute rupture [I]             la ligne est coupée après I octets (500) de la trame suivante :
                                nouveau pseudo-terminal (lien mis à jour) ou connexion USB fermée
  faute aucune                  annule les fautes en attente
  debrancher | brancher         l'interface n'entend ni ne répond plus / de nouveau
  journal [N]                   les N dernières commandes reçues (20), une par ligne : numéro, texte
  journal vider                 vide le journal
  quitter                       arrête le simulateur (aussi : quit)
Réponse : d'éventuelles lignes de données, puis une ligne "ok ..." ou "erreur : ...".
)";
}

namespace {

// Words are separated by any whitespace, so repeated spaces and a trailing CR do not produce empty
// words.
std::vector<std::string> split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A decimal number with "." or "," as separator.
std::optional<double> real(std::string text) {
  // The comma is replaced so "1,5" reads as 1.5.
  for (char& ch : text)
    if (ch == ',') ch = '.';
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Rejects empty text, trailing characters such as "1.5x", and NaN, which is the only value
  // unequal to itself.
  if (end == text.c_str() || *end != '\0' || value != value) return std::nullopt;
  return value;
}

// %g gives the shortest form: 0.5 becomes "0.5", 1000 becomes "1000".
std::string fmt(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::optional<bool> yesNo(const std::string& word) {
  if (word == "oui" || word == "on" || word == "1") return true;
  if (word == "non" || word == "off" || word == "0") return false;
  return std::nullopt;
}

// Gives "ok" alone, or "ok " followed by the text.
ControlAnswer ok(std::string text = "") {
  return ControlAnswer{{text.empty() ? "ok" : "ok " + text}};
}
ControlAnswer error(const std::string& text) {
  return ControlAnswer{{"erreur : " + text}};
}

// Builds a single line of key=value pairs. The cuvette's description is quoted because it may
// contain spaces. The lamp shows either its alternating pair or its steady factor.
std::string status(Simulator& sim, Clock::time_point now) {
  PylexInterface& i = sim.interface();
  std::string s = "modele=" + std::string(traits(sim.model()).name);
  if (sim.model() == Model::PylexLab)
    s += " variante=" + std::string(i.labVariant() ? "lab" : "mpylex2");
  s += " cuvette=\"" + sim.cuvette().describe(now) + "\"";
  s += " source=" + std::string(lightSourceName(sim.spectrometer().source()));
  s += " generation=" +
       std::string(sim.spectrometer().generation() == Generation::Old ? "ancienne" : "nouvelle");
  s += " deltat=" + std::to_string(i.deltatCCD());
  s += " points=" + std::to_string(i.points());
  s += " binaire=" + std::string(i.binary() ? "oui" : "non");
  s += " utilitaire=" + std::string(i.utilityLoaded() ? "oui" : "non");
  s += " cadence=" + std::string(sim.pacing() ? "oui" : "non");
  s += " bruit=" + fmt(sim.spectrometer().noiseFactor());
  if (const auto& a = sim.spectrometer().lampAlternation())
    s += " lampe=alterne:" + fmt(a->first) + "/" + fmt(a->second);
  else
    s += " lampe=" + fmt(sim.spectrometer().lampFactor());
  s += " branche=" + std::string(sim.plugged() ? "oui" : "non");
  s += " commandes=" + std::to_string(i.log().total());
  s += " trames=" + std::to_string(i.framesBuilt());
  s += " lectures_sans_bin=" + std::to_string(i.readingsWithoutBin());
  s += " reponses=" + std::to_string(sim.repliesSent());
  s += " en_attente=" + std::to_string(sim.transmitter().pending());
  s += " fautes=" + sim.faults().describe();
  return s;
}

} // namespace

// The first word selects the command, and needs(n) means exactly n arguments. Order matters: "vert
// D" is tested before plain "vert", "solution melange" before "solution", and "lampe alterne"
// before "lampe F".
ControlAnswer executeControl(Simulator& sim, const std::string& line, Clock::time_point now) {
  const std::vector<std::string> w = split(line);
  // A blank line gives no answer lines at all, not even "ok".
  if (w.empty()) return ControlAnswer{};
  const std::string& c = w[0];
  auto needs = [&](std::size_t n) { return w.size() == n + 1; };

  if (c == "aide" || c == "help" || c == "?") {
    ControlAnswer a;
    std::istringstream in(controlHelp());
    for (std::string l; std::getline(in, l);) a.lines.push_back("  " + l);
    a.lines.push_back("ok");
    return a;
  }
  if (c == "etat" || c == "état")
    return needs(0) ? ok(status(sim, now)) : error("etat sans argument");
  // Only reached with exactly one argument; the shift must lie between -30 and 30 nm.
  if (c == "vert" && w.size() == 2) {
    const auto shift = real(w[1]);
    if (!shift || *shift < -30 || *shift > 30) return error("vert [D] (décalage de -30 à 30 nm)");
    sim.cuvette().setGreenFilter(*shift);
    return ok(sim.cuvette().describe(now));
  }
  if (c == "source") {
    // A wrong number of words gives nullopt, so it reports the same usage error as an unknown
    // source name.
    const auto s = needs(1) ? parseLightSource(w[1]) : std::nullopt;
    if (!s)
      return error("source mercure|sodium|hydrogene|helium|neon|led-blanche|incandescente|lampe");
    sim.spectrometer().setSource(*s);
    return ok(lightSourceName(*s));
  }
  if (c == "vide" || c == "solvant" || c == "noir" || c == "vert") {
    if (!needs(0)) return error(c + " sans argument");
    if (c == "vide")
      sim.cuvette().setEmpty();
    else if (c == "solvant")
      sim.cuvette().setSolvent();
    else if (c == "noir")
      sim.cuvette().setBlackSlide();
    else
      sim.cuvette().setGreenFilter();
    return ok(sim.cuvette().describe(now));
  }
  // Tested before the plain "solution" branch, which would otherwise report an unknown dye.
  if (c == "solution" && w.size() > 1 && (w[1] == "melange" || w[1] == "mélange")) {
    if (!needs(3)) return error("solution melange Cb Cr");
    const auto bleu = real(w[2]);
    const auto rouge = real(w[3]);
    if (!bleu || *bleu < 0) return error("concentration incorrecte : " + w[2]);
    if (!rouge || *rouge < 0) return error("concentration incorrecte : " + w[3]);
    sim.cuvette().setMixture(*bleu, *rouge);
    return ok(sim.cuvette().describe(now));
  }
  if (c == "solution") {
    if (!needs(2)) return error("solution bleu|rouge C");
    const auto dye = parseDye(w[1]);
    const auto conc = real(w[2]);
    if (!dye) return error("colorant inconnu : " + w[1] + " (bleu ou rouge)");
    if (!conc || *conc < 0) return error("concentration incorrecte : " + w[2]);
    sim.cuvette().setSolution(*dye, *conc);
    return ok(sim.cuvette().describe(now));
  }
  if (c == "reaction" || c == "réaction") {
    if (!needs(3)) return error("reaction bleu|rouge C0 K");
    const auto dye = parseDye(w[1]);
    const auto c0 = real(w[2]);
    const auto k = real(w[3]);
    if (!dye) return error("colorant inconnu : " + w[1] + " (bleu ou rouge)");
    if (!c0 || *c0 < 0) return error("concentration incorrecte : " + w[2]);
    if (!k || *k < 0) return error("constante de vitesse incorrecte : " + w[3]);
    sim.cuvette().setReaction(*dye, *c0, *k, now);
    return ok(sim.cuvette().describe(now));
  }
  if (c == "reaction2" || c == "réaction2") {
    if (!needs(2)) return error("reaction2 C0 K");
    const auto c0 = real(w[1]);
    const auto k = real(w[2]);
    if (!c0 || *c0 < 0) return error("concentration incorrecte : " + w[1]);
    if (!k || *k < 0) return error("constante de vitesse incorrecte : " + w[2]);
    sim.cuvette().setReaction2(*c0, *k, now);
    return ok(sim.cuvette().describe(now));
  }
  if (c == "generation" || c == "génération") {
    if (!needs(1)) return error("generation ancienne|nouvelle");
    const std::string& g = w[1];
    if (g == "ancienne" || g == "ancien" || g == "old")
      sim.spectrometer().setGeneration(Generation::Old);
    else if (g == "nouvelle" || g == "nouveau" || g == "new")
      sim.spectrometer().setGeneration(Generation::New);
    else
      return error("generation ancienne|nouvelle");
    return ok(g);
  }
  if (c == "cadence") {
    const auto on = needs(1) ? yesNo(w[1]) : std::nullopt;
    if (!on) return error("cadence oui|non");
    sim.setPacing(*on);
    return ok(*on ? "oui" : "non");
  }
  if (c == "lampe" && w.size() >= 2 && w[1] == "alterne") {
    const auto f1 = needs(3) ? real(w[2]) : std::nullopt;
    const auto f2 = needs(3) ? real(w[3]) : std::nullopt;
    // Both factors must be present and lie between 0 and 1000.
    if (!f1 || !f2 || *f1 < 0 || *f1 > 1000 || *f2 < 0 || *f2 > 1000)
      return error("lampe alterne F1 F2 (deux nombres de 0 à 1000)");
    sim.spectrometer().setLampAlternating(*f1, *f2);
    return ok("alterne " + fmt(*f1) + " " + fmt(*f2));
  }
  if (c == "bruit" || c == "lampe") {
    const auto f = needs(1) ? real(w[1]) : std::nullopt;
    if (!f || *f < 0 || *f > 1000) return error(c + " F (un nombre de 0 à 1000)");
    if (c == "bruit")
      sim.spectrometer().setNoiseFactor(*f);
    else
      sim.spectrometer().setLampFactor(*f);
    return ok(fmt(*f));
  }
  if (c == "ident") {
    if (w.size() == 1) {
      sim.interface().setIdentity(std::nullopt);
    } else {
      // The identity is taken from the raw line after the command word, so inner runs of spaces
      // are kept. For example, "ident  AB  CD \r" sets "AB  CD".
      const std::size_t start = line.find(w[1], line.find("ident") + 5);
      std::string text = line.substr(start);
      while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
      sim.interface().setIdentity(text);
    }
    // Answers with the identity now in effect, which is the default one after a bare "ident".
    return ok(sim.interface().identity());
  }
  if (c == "variante") {
    if (!needs(1) || (w[1] != "lab" && w[1] != "mpylex2")) return error("variante lab|mpylex2");
    sim.interface().setLabVariant(w[1] == "lab");
    return ok(w[1]);
  }
  if (c == "finligne") {
    if (!needs(1) || (w[1] != "cr" && w[1] != "crlf")) return error("finligne cr|crlf");
    sim.interface().setCrLf(w[1] == "crlf");
    return ok(w[1]);
  }
  if (c == "modele" || c == "modèle") {
    const auto m = needs(1) ? parseModel(w[1]) : std::nullopt;
    if (!m) return error("modele ZVT2|ZVK|Ambulant|ZVT|PylexLab");
    // Switching into or out of ZVK2 is refused, because the choice between pty and USB channel is
    // made at start.
    if ((*m == Model::ZVK2) != (sim.model() == Model::ZVK2))
      return error("le ZVK2 passe par l'USB : relancer pylex-sim avec --model");
    sim.setModel(*m);
    return ok(traits(*m).name);
  }
  if (c == "faute") {
    const std::vector<std::string> rest(w.begin() + 1, w.end());
    // arm returns a message when the words after "faute" cannot be used; nothing is armed then.
    if (const auto problem = sim.faults().arm(rest)) return error(*problem);
    return ok(sim.faults().describe());
  }
  if (c == "debrancher" || c == "débrancher" || c == "brancher") {
    if (!needs(0)) return error(c + " sans argument");
    const bool plug = c == "brancher";
    sim.setPlugged(plug);
    ControlAnswer a = ok(plug ? "branche" : "debranche");
    // Unplugging asks App to reset the line; for ZVK2 this drops the USB connection.
    a.lineReset = !plug;
    return a;
  }
  if (c == "journal") {
    if (w.size() == 2 && w[1] == "vider") {
      sim.interface().log().clear();
      // Clearing also resets the numbering, hence the count 0.
      return ok("0");
    }
    std::size_t n = 20;
    if (w.size() == 2) {
      const auto v = real(w[1]);
      // N must be a whole number from 0 to 100000: "2.5" is refused, and "0" gives only the
      // closing "ok" line.
      if (!v || *v < 0 || *v > 100000 || *v != static_cast<double>(static_cast<long>(*v)))
        return error("journal [N] ou journal vider");
      n = static_cast<std::size_t>(*v);
    } else if (w.size() > 2) {
      return error("journal [N] ou journal vider");
    }
    ControlAnswer a;
    for (const LogEntry& e : sim.interface().log().last(n))
      a.lines.push_back(std::to_string(e.number) + " " + e.text);
    // The total can exceed the number of listed lines, since the log keeps only its newest
    // entries.
    a.lines.push_back("ok " + std::to_string(sim.interface().log().total()));
    return a;
  }
  // Only sets the flag; the caller ends the loop after the answer is queued.
  if (c == "quitter" || c == "quit" || c == "exit") {
    ControlAnswer a = ok("fin");
    a.quit = true;
    return a;
  }
  // Any other first word, including a known command with arguments it does not take, such as "vert
  // 1 2".
  return error("commande inconnue : " + c + " (aide pour la liste)");
}

} // namespace pylexsim
