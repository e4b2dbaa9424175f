// SPDX-License-Identifier: GPL-3.0-or-later
// The main window against the paced simulator (ZVT2 at 9600 baud), under Xvfb:
//  - after the calibration through its dialog, "Acquisition" in the mode "Spectre",
//    timed from the click to the first paint of the plot that follows the end of
//    the reading (the spectrum drawn), against the line time of the frame plus the
//    exposure of the read command;
//  - the process's user + system time over wall time (getrusage) while a kinetics
//    run and then a spectrum series go on, the event loop alone running.
// Prints one line per figure; VILMARO_BENCH_SECONDES sets the length of each run
// window (60 s), VILMARO_BENCH_SPECTRES the number of timed spectra (10). The questions
// the window asks on the way (the current run's deletion at a change of mode, the
// unsaved data at the end) are answered "Oui", and listed at the end.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

#include "Guichet.h"
#include "SimulateurQt.h"
#include "capteur/ModeleCapteur.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/FenetreOptions.h"
#include "ui/Oscillo.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TControleAcq;
using vilmaro::TModeAcq;

namespace {

template <typename T> T* enfant(QObject* w, const char* nom) {
  return w->findChild<T*>(QString::fromLatin1(nom));
}

void clic(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
}

// Lets events run until condition holds or ms have passed.
bool attends(const std::function<bool()>& condition, int ms) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qSleep(5);
  }
  return true;
}

// The event loop alone, as in the program, for ms.
void boucle(int ms) {
  QEventLoop l;
  QTimer::singleShot(ms, &l, &QEventLoop::quit);
  l.exec();
}

double processeur() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs actions once d shows, from inside its own event loop.
void dansDialogue(QDialog* d, std::function<void()> actions, bool& fini) {
  auto* veille = new QTimer(d);
  veille->setInterval(20);
  QObject::connect(veille, &QTimer::timeout, d, [d, veille, actions, &fini] {
    if (!d->isVisible()) return;
    veille->stop();
    veille->deleteLater();
    actions();
    if (d->isVisible()) d->reject();
    fini = true;
  });
  veille->start();
}

// The instant of the first paint of a widget at which pret() holds.
class Peintures : public QObject {
public:
  explicit Peintures(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && instant < 0 && pret && pret())
      instant = horloge.nsecsElapsed();
    return QObject::eventFilter(o, e);
  }
  QElapsedTimer horloge;
  std::function<bool()> pret;
  qint64 instant = -1;
};

double mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int echec(const char* quoi) {
  std::fprintf(stderr, "ÉCHEC : %s\n", quoi);
  return 1;
}

} // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const int secondes = qEnvironmentVariableIntValue("VILMARO_BENCH_SECONDES") > 0
                           ? qEnvironmentVariableIntValue("VILMARO_BENCH_SECONDES")
                           : 60;
  const int spectres = qEnvironmentVariableIntValue("VILMARO_BENCH_SPECTRES") > 0
                           ? qEnvironmentVariableIntValue("VILMARO_BENCH_SPECTRES")
                           : 10;
  if (!SimulateurQt::disponible()) return echec("pylex-sim absent");
  SimulateurQt sim(QStringLiteral("ZVT2"), 0,
                   {QStringLiteral("--pacing"), QStringLiteral("--noise"), QStringLiteral("0")});
  if (!sim.pret()) return echec("pylex-sim ne démarre pas");
  {
    QFile reglages(sim.reglages());
    if (!reglages.open(QIODevice::Append)) return echec("réglages");
    reglages.write("[Acquisition]\r\nMode=3\r\n"); // "Spectre"
  }
  TOptionsFenetre options;
  options.cheminReglages = sim.reglages();
  options.dossierProgramme = QCoreApplication::applicationDirPath();
  options.serveurDDE = false;
  options.peripheriques = [] { return std::vector<std::string>{}; };
  // Before the window: a question may come at any step, from inside another wait.
  test::Guichet guichet;
  guichet.boutonsParDefaut = {QStringLiteral("Oui"), QStringLiteral("Yes")};
  TZVTmainForm f(options);
  f.show();
  if (!attends([&] { return f.detection().PylexPresent; }, 20000))
    return echec("interface non trouvée");
  vilmaro::Tspectro& s = f.donnees().spectro();

  // The calibration dialog opens by itself at the first tick.
  TEtalonSpectroDlg* etalon = f.etalonDlg();
  bool etalonne = false;
  bool bon = false;
  dansDialogue(
      etalon,
      [&] {
        sim.commande("noir");
        clic(enfant<QPushButton>(etalon, "NoirBtn"));
        if (!attends([&] { return s.getNoirFait() && !f.liaison().lectureEnCours(); }, 20000))
          return;
        sim.commande("solvant");
        attends([&] { return enfant<QPushButton>(etalon, "BlancBtn")->isEnabled(); }, 5000);
        clic(enfant<QPushButton>(etalon, "BlancBtn"));
        if (!attends([&] { return enfant<QPushButton>(etalon, "VertBtn")->isEnabled(); }, 120000))
          return;
        sim.commande("vert");
        clic(enfant<QPushButton>(etalon, "VertBtn"));
        if (!attends([&] { return s.getVertFait() && !f.liaison().lectureEnCours(); }, 30000))
          return;
        attends([&] { return enfant<QPushButton>(etalon, "CloseBtn")->isEnabled(); }, 5000);
        clic(enfant<QPushButton>(etalon, "CloseBtn"));
        bon = true;
      },
      etalonne);
  if (!attends([&] { return etalonne; }, 240000) || !bon) return echec("étalonnage");
  attends([&] { return !etalon->isVisible(); }, 5000);
  std::printf("références : pose %d, nbrePose %d\n", s.pose(), s.nbrePose());

  // "Spectre": click, then the first paint of the plot after the reading ended.
  if (f.donnees().ModeAcq != TModeAcq::AcqSpectre) return echec("mode Spectre attendu");
  sim.commande("solution bleu 0.01");
  auto* oscillo = f.findChild<TOscillo*>();
  if (oscillo == nullptr) return echec("pas de tracé");
  Peintures peintures(oscillo);
  QAction* acquisition = f.action(TControleAcq::EnregistreBtn);
  const double exposition = std::max(1, s.nbrePose()) * s.pose() * 104e-6;
  const double ligne = 1000 / 960.0;
  std::vector<double> traces, rendus;
  int avantFin = 0;
  for (int k = 0; k < spectres; ++k) {
    boucle(300);
    if (!attends([&] { return acquisition->isEnabled() && !f.liaison().lectureEnCours(); }, 5000))
      return echec("Acquisition indisponible");
    const auto fins = f.liaison().nbreFinLectures();
    peintures.instant = -1;
    peintures.pret = [&] { return f.liaison().nbreFinLectures() != fins; };
    peintures.horloge.start();
    acquisition->trigger(); // returns once the button's own wait ends
    const double retour = static_cast<double>(peintures.horloge.nsecsElapsed()) / 1e9;
    if (f.liaison().lectureEnCours()) ++avantFin;
    if (!attends([&] { return peintures.instant >= 0; }, 5000)) return echec("spectre non tracé");
    traces.push_back(static_cast<double>(peintures.instant) / 1e9);
    rendus.push_back(retour);
  }
  const double t = mediane(traces);
  std::printf("fenetre spectre : ligne %.1f ms + pose %.1f ms = %.1f ms ; tracé médian %.1f ms "
              "(min %.1f, max %.1f, n=%zu) ; ajout %.1f ms = %.2f %% ; bouton rendu après "
              "%.1f ms (médiane), %d fois avant la fin de la lecture\n",
              1000 * ligne, 1000 * exposition, 1000 * (ligne + exposition), 1000 * t,
              1000 * *std::min_element(traces.begin(), traces.end()),
              1000 * *std::max_element(traces.begin(), traces.end()), traces.size(),
              1000 * (t - ligne - exposition),
              100 * (t - ligne - exposition) / (ligne + exposition), 1000 * mediane(rendus),
              avantFin);

  // The processor while a run goes on: kinetics, then a spectrum series.
  for (const auto& [mode, nom] : {std::pair{TModeAcq::AcqTempsAbs, "cinetique"},
                                  std::pair{TModeAcq::AcqTempsSpectre, "spectre-temps"}}) {
    TFenetreOptions* d = f.optionsDlg();
    bool choisi = false;
    dansDialogue(
        d,
        [&] {
          clic(enfant<QRadioButton>(
              d, QStringLiteral("ModeRG%1").arg(static_cast<int>(mode)).toLatin1().constData()));
          clic(enfant<QPushButton>(d, "OKBtn"));
        },
        choisi);
    clic(enfant<QLabel>(&f, "ModeLabel"));
    if (!choisi || f.donnees().ModeAcq != mode) return echec("mode non choisi");
    sim.commande("reaction bleu 0.02 0.01");
    boucle(2500);
    if (mode == TModeAcq::AcqTempsAbs)
      QTest::keyClick(&f, Qt::Key_Space);
    else
      acquisition->trigger();
    boucle(3000); // the run under way
    const int points = f.donnees().Nbre;
    QElapsedTimer mur;
    mur.start();
    const double avant = processeur();
    boucle(secondes * 1000);
    const double cpu = processeur() - avant;
    const double duree = static_cast<double>(mur.nsecsElapsed()) / 1e9;
    const int pointsApres = f.donnees().Nbre;
    f.action(TControleAcq::StopBtn)->trigger();
    std::printf("fenetre %s : %.1f s, %d points pris pendant la mesure, processeur %.2f s = "
                "%.2f %% d'un cœur\n",
                nom, duree, pointsApres - points, cpu, 100 * cpu / duree);
    std::fflush(stdout);
    boucle(1500);
  }
  f.close();
  attends([&] { return !f.isVisible(); }, 5000);
  for (const QString& question : guichet.journal)
    std::printf("question : %s\n", qPrintable(question));
  if (f.isVisible()) return echec("la fenêtre ne se ferme pas");
  return 0;
}
