// SPDX-License-Identifier: GPL-3.0-or-later
// pylex-sim: a Pylex interface with its CCD spectrometer, on a pseudo-terminal or behind the
// stand-in USB driver library.
#include "App.h"
#include "Control.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

const char* optionsHelp = R"(pylex-sim : simulateur d'interface Pylex avec son spectromètre CCD.

Usage : pylex-sim [OPTIONS]

Les modèles série parlent sur un pseudo-terminal, que le programme ouvre comme un port
série ; le ZVK2 se joint par la bibliothèque libZvkCommX.so (pilote USB de remplacement),
à travers une socket locale. Au démarrage, pylex-sim écrit sur la sortie standard une ligne
"pty CHEMIN" (ou "usb CHEMIN"), puis "lien CHEMIN" et "controle CHEMIN" s'il y a lieu, puis
"pret". Après une rupture de ligne il écrit la nouvelle ligne "pty CHEMIN".

Options :
  --model M             ZVT2 (défaut), ZVK, Ambulant, ZVT, PylexLab ou ZVK2
  --link CHEMIN         crée un lien symbolique CHEMIN vers le pseudo-terminal (remplace un
                        ancien lien, jamais un autre fichier ; supprimé à la fin)
  --control CHEMIN      socket locale de contrôle (mêmes commandes que l'entrée standard)
  --usb-socket CHEMIN   (ZVK2) socket du pilote USB ; défaut : $PYLEX_ZVK2_SOCKET, sinon
                        $XDG_RUNTIME_DIR/pylex-sim-zvk2.sock, sinon /tmp/pylex-sim-UID/zvk2.sock
  --usb-device 0|1      (ZVK2) le nom de périphérique qui répond : PylexZVK2-0 (défaut) ou -1
  --generation G        ancienne|old (0,8 nm par point, défaut) ou nouvelle|new (0,98 nm)
  --pacing              rythme réel : octets au débit du modèle (9600 ou 115200 bauds, 8N1 ;
                        USB 64 ko/s) et temps de pose ; sans cette option, réponses au plus vite
  --seed N              graine du bruit (défaut : au hasard) pour des lectures reproductibles
  --noise F             facteur du bruit (défaut 1 ; 0 : lectures exactes)
  --lamp F              facteur d'intensité de la lampe (défaut 1)
  --variant V           Pylex Lab : lab (répond PYLEXLAB, défaut) ou mpylex2 (répond mPYLEX2)
  --crlf                lignes de réponse terminées par CR LF au lieu de CR (liaison série)
  --strict-speed        un port réglé à une autre vitesse que celle du modèle n'entend rien
                        (le journal le note) ; "etat" donne toujours vitesse_port, la vitesse
                        que le programme a réglée sur le pseudo-terminal
  --log-size N          taille du journal des commandes (défaut 500)
  --no-prompt           pas d'invite sur un terminal
  --quit-on-eof         s'arrête à la fin de l'entrée standard (sinon il continue, piloté par
                        la socket de contrôle ; SIGINT ou SIGTERM l'arrêtent proprement)
  -v, --verbose         écrit sur la sortie d'erreur chaque commande reçue et chaque réponse
  --models              écrit une ligne par modèle simulé (modele=, liaison=, vitesse=,
                        debit=, octets_trame=, compte_min=, compte_max=, noir=,
                        pose_reference=) et s'arrête
  -h, --help            cette aide

)";

// Prints the message with a hint to run the help, then exits with status 2. Being noreturn, it can
// end any branch of the option parsing without a return value.
[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "pylex-sim : %s (pylex-sim --help)\n", message.c_str());
  std::exit(2);
}

// Accepts only a string that parses completely as a number from 0 to 1000. For example, "1.5x"
// leaves end on 'x' and is rejected, and "inf" parses but fails the range. The negated range test
// also rejects NaN, because every comparison with NaN is false.
double realOption(const std::string& name, const char* text) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value >= 0 && value <= 1000))
    fail(name + " : nombre incorrect : " + text);
  return value;
}

unsigned long long integerOption(const std::string& name, const char* text,
                                 unsigned long long max) {
  char* end = nullptr;
  // strtoull sets errno to ERANGE on overflow but never clears it, so errno must start at zero for
  // the overflow check to mean anything.
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // strtoull accepts a leading minus and negates the result, so "-1" would become the largest
  // value. The explicit first-character test rejects that case. The max bound keeps values inside
  // each option's range.
  if (end == text || *end != '\0' || errno != 0 || value > max || text[0] == '-')
    fail(name + " : entier incorrect : " + text);
  return value;
}

} // namespace

int main(int argc, char** argv) {
  using namespace pylexsim;
  AppOptions options;
  // The default seed comes from random_device, so readings differ from run to run. A later --seed
  // replaces it, because options are applied in order after this line.
  options.simulator.seed = std::random_device{}();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument that follows the option and advances i past it, so the loop does not read
    // it again as an option. An option given last, with nothing after it, is an error.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) fail(arg + " attend une valeur");
      return argv[++i];
    };
    // Help and --models stop at once, so options after them are never checked. Options before them
    // have already been validated.
    if (arg == "-h" || arg == "--help") {
      std::fputs(optionsHelp, stdout);
      std::fputs(controlHelp(), stdout);
      return 0;
    } else if (arg == "--models") {
      std::fputs(describeModels().c_str(), stdout);
      return 0;
    } else if (arg == "--model") {
      const char* text = value();
      const auto model = parseModel(text);
      if (!model) fail(std::string("modèle inconnu : ") + text);
      options.simulator.model = *model;
    } else if (arg == "--link") {
      options.link = value();
    } else if (arg == "--control") {
      options.control = value();
    } else if (arg == "--usb-socket") {
      options.usbSocket = value();
    } else if (arg == "--usb-device") {
      // A maximum of 1 limits the device to 0 or 1.
      options.usbDevice = static_cast<int>(integerOption(arg, value(), 1));
    } else if (arg == "--generation") {
      const std::string g = value();
      if (g == "ancienne" || g == "ancien" || g == "old")
        options.simulator.generation = Generation::Old;
      else if (g == "nouvelle" || g == "nouveau" || g == "new")
        options.simulator.generation = Generation::New;
      else
        fail("--generation : ancienne ou nouvelle");
    } else if (arg == "--pacing") {
      options.simulator.pacing = true;
    } else if (arg == "--seed") {
      // ~0ull lets the seed be any 64-bit value.
      options.simulator.seed = integerOption(arg, value(), ~0ull);
    } else if (arg == "--noise") {
      options.noise = realOption(arg, value());
    } else if (arg == "--lamp") {
      options.lamp = realOption(arg, value());
    } else if (arg == "--variant") {
      const std::string v = value();
      if (v != "lab" && v != "mpylex2") fail("--variant : lab ou mpylex2");
      // True for "lab" and false for "mpylex2". Any other value has already failed.
      options.simulator.labVariant = v == "lab";
    } else if (arg == "--crlf") {
      options.simulator.crlf = true;
    } else if (arg == "--strict-speed") {
      options.strictSpeed = true;
    } else if (arg == "--log-size") {
      // Zero is accepted. The upper bound is one million entries.
      options.simulator.logCapacity = integerOption(arg, value(), 1000000);
    } else if (arg == "--no-prompt") {
      options.prompt = false;
    } else if (arg == "--quit-on-eof") {
      options.quitOnEof = true;
    } else if (arg == "-v" || arg == "--verbose") {
      options.verbose = true;
    } else {
      fail("option inconnue : " + arg);
    }
  }
  // These model-dependent checks run after the loop, so the order of the options on the command
  // line does not matter.
  if (options.simulator.model != Model::ZVK2 && (!options.usbSocket.empty()))
    fail("--usb-socket ne sert qu'avec --model ZVK2");
  if (options.simulator.model == Model::ZVK2 && !options.link.empty())
    fail("--link ne sert pas avec --model ZVK2 (pas de pseudo-terminal)");
  // The options are moved into the App, and the value from run becomes the process exit status.
  App app(std::move(options));
  return app.run();
}
