// SPDX-License-Identifier: GPL-3.0-or-later
// The link with the analysis program, end to end: the program's export, the local
// socket conversation, the lock and the start of the program, against the stand-in
// peer (curvalis_peer.cpp), which records what it receives.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "acquisition/BeerLambert.h"
#include "affichage/Graphe.h"
#include "export/EcritureFichier.h"
#include "export/FormDDE.h"
#include "export/RegistreIni.h"
#include "export/SourceExportZVT.h"
#include "plateforme/Dialogues.h"
#include "qt/ConversationDDEQt.h"
#include "qt/GardeServeurLocal.h"
#include "qt/LanceurCurvalisQt.h"
#include "qt/LienCurvalisQt.h"
#include "qt/PompeEvenementsQt.h"
#include "qt/PressePapiersQt.h"
#include "qt/ServeurDDEQt.h"

using namespace vilmaro;

namespace {

class Dialogues : public IDialogues {
public:
  void AfficheErreur(const std::string& t) override { erreurs << QString::fromStdString(t); }
  bool DemandeConfirmation(const std::string&) override { return true; }
  TreponsePerte DemandeAvantPerte(const std::string&) override { return TreponsePerte::rpOui; }
  std::string DossierSpecial(TDossier) override { return {}; }
  QStringList erreurs;
};

class Hote : public IHoteExport {
public:
  void SuspendAcq() override {}
  void ReprendAcq() override {}
  bool ExecuteConstantes(TConstantePage& page) override {
    page.FormActivate();
    return page.OKBtnClick(dialogues);
  }
  std::optional<std::string> DemandeFichier(const TFormatFichier&) override { return std::nullopt; }
  void setSablier(bool) override {}
  void PrendFocus() override { ++focus; }
  Dialogues dialogues;
  int focus = 0;
};

QString lit(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QByteArray octets(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestLienCurvalis : public QObject {
  Q_OBJECT

  // The program's side, as the main window wires it.
  struct Programme {
    TdonneesRun donnees;
    TBeerLambert beer;
    TSourceExportZVT source{donnees, beer};
    std::string nom, unite, commentaire;
    TConstantePage page{nom, unite, commentaire};
    Hote hote;
    PressePapiersQt pressePapiers;
    ConversationDDEQt conversation;
    LanceurCurvalisQt lanceur;
    PompeEvenementsQt pompe;
    TClientCurvalis client{conversation, lanceur, pompe, hote.dialogues};
    TFormDDE dde{source, page, hote, pressePapiers, hote.dialogues, client};
    Programme() {
      dde.cheminExecutable = QCoreApplication::applicationFilePath().toStdString();
      client.MajCurvalis(TRegistreIni(lienCurvalis::cheminRegistre().toStdString()),
                         "/nonexistent/", "/nonexistent/Montalbe/Curvalis/");
    }
    void mode(TModeAcq m, indiceVoie abscisse, int n) {
      donnees.ModeAcq = m;
      donnees.voieAbscisse = abscisse;
      donnees.Nbre = n;
    }
  };

  QString journal() const { return qEnvironmentVariable("CURVALIS_PEER_JOURNAL"); }
  QStringList evenements() const { return lit(journal()).split('\n', Qt::SkipEmptyParts); }
  bool presseParpiersPartage() const { return QGuiApplication::platformName() != "offscreen"; }
  QString kvxDuProgramme() const {
    return QString::fromStdString(
        ChangeExtension(QCoreApplication::applicationFilePath().toStdString(), ".kvx"));
  }

  void ecritRegistre(const QString& chemin) {
    QDir().mkpath(QFileInfo(lienCurvalis::cheminRegistre()).path());
    QFile f(lienCurvalis::cheminRegistre());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (!chemin.isEmpty()) f.write("[Software\\Curvalis]\r\nPath=" + chemin.toUtf8() + "\r\n");
  }

  // Waits until the journal holds a line starting with debut.
  bool attend(const QString& debut, int ms = 8000) {
    QElapsedTimer h;
    h.start();
    while (h.elapsed() < ms) {
      for (const QString& e : evenements())
        if (e.startsWith(debut)) return true;
      QTest::qWait(20);
    }
    return false;
  }

private slots:
  void init() {
    QFile::remove(journal());
    QFile::remove(kvxDuProgramme());
    qunsetenv("CURVALIS_PEER_REFUSE");
    ecritRegistre(QStringLiteral(CURVALIS_PEER));
  }

  void cleanup() {
    // Ends the peer the tests started and waits until its lock is free.
    for (const QString& e : evenements())
      if (e.startsWith("DEMARRE ")) ::kill(static_cast<pid_t>(e.mid(8).toInt()), SIGTERM);
    LanceurCurvalisQt lanceur;
    QTRY_VERIFY_WITH_TIMEOUT(!lanceur.EnMarche(), 5000);
    QFile::remove(kvxDuProgramme());
  }

  void sauverDansChaqueMode() {
    Programme p;
    QCOMPARE(QString::fromStdString(p.client.Service()), QStringLiteral("CURVALIS"));
    QVERIFY(!p.lanceur.EnMarche());

    // Kinetics: the peer is started, then loads the clipboard as a new file.
    p.mode(TModeAcq::AcqTempsAbs, voieTemps, 7);
    for (int k = 0; k < 7; ++k) {
      p.donnees.baseDeTemps().vecteurAff[static_cast<std::size_t>(k)] = 10.0 * k;
      p.donnees.spectro().vecteurAff[static_cast<std::size_t>(k)] = 0.1 * k;
    }
    p.donnees.ListeRepere = {{20.0f, "ajout"}};
    p.dde.RegSaveBtnClick();
    QCOMPARE(p.hote.dialogues.erreurs, QStringList());
    QVERIFY(p.lanceur.EnMarche());
    QVERIFY(attend("MACRO 1 CLIP|LOAD"));
    if (presseParpiersPartage()) {
      QVERIFY(attend("PRESSE-PAPIERS 1"));
      const QStringList lignes = lit(journal() + ".1.txt").split("\r\n");
      QCOMPARE(lignes.value(0), QCoreApplication::applicationFilePath());
      QCOMPARE(lignes.value(1), QStringLiteral("Acquisition par Vilmaro et Pylex ZVT II"));
      QCOMPARE(lignes.value(3), QStringLiteral("t\tA"));
      QCOMPARE(lignes.value(8), QStringLiteral("20\t0.2"));
      QVERIFY(lignes.contains(QStringLiteral("&1 REPERE")));
    }

    // Keyboard mode: the next export adds a page.
    p.mode(TModeAcq::AcqClavier, voieClavier, 3);
    p.dde.RegSaveBtnClick();
    QVERIFY(attend("MACRO 2 CLIP|ADD"));
    if (presseParpiersPartage()) {
      QVERIFY(attend("PRESSE-PAPIERS 2"));
      QCOMPARE(lit(journal() + ".2.txt").split("\r\n").value(3), QStringLiteral("c\tA"));
    }

    // Single spectrum.
    p.mode(TModeAcq::AcqSpectre, voieLongueurOnde, 0);
    p.dde.RegSaveBtnClick();
    QVERIFY(attend("MACRO 3 CLIP|ADD"));
    if (presseParpiersPartage()) {
      QVERIFY(attend("PRESSE-PAPIERS 3"));
      QCOMPARE(lit(journal() + ".3.txt").split("\r\n").value(3), QStringLiteral("ˆ\tA"));
    }

    // Spectrum series: the data file beside the executable, found by the peer.
    p.page.choix = TChoixCurvalis::cfNouveauFichier;
    p.mode(TModeAcq::AcqTempsSpectre, voieLongueurOnde, 2);
    p.donnees.baseDeTemps().vecteurAff[0] = 0.5;
    p.donnees.baseDeTemps().vecteurAff[1] = 30.6;
    p.dde.RegSaveBtnClick();
    QCOMPARE(QString::fromStdString(p.dde.DernierFichier()), kvxDuProgramme());
    QVERIFY(attend("MACRO 4 CLIP|LOAD"));
    QVERIFY(attend("FICHIER 4 " + kvxDuProgramme()));
    const QByteArray kvx = octets(journal() + ".4.kvx");
    QVERIFY(kvx.startsWith("MONTALBE CURVALIS WINDOWS 1.0\r\n\xA3"
                           "2 NOM VAR\r\n\x88\r\n"));
    QVERIFY(kvx.endsWith("&1 VALEUR CONST\r\n30.6\r\n"));
    QCOMPARE(kvx, octets(kvxDuProgramme()));

    // Keyboard series: a new page.
    p.page.choix = TChoixCurvalis::cfNouvellePage;
    p.mode(TModeAcq::AcqClavierSpectre, voieLongueurOnde, 1);
    p.dde.RegSaveBtnClick();
    QVERIFY(attend("MACRO 5 CLIP|ADD"));
    QVERIFY(attend("FICHIER 5 "));

    // The running peer was never started a second time.
    QCOMPARE(evenements().filter(QRegularExpression("^(DEMARRE|DEJA) ")).size(), 1);
    QCOMPARE(p.hote.dialogues.erreurs, QStringList());
  }

  void programmeIntrouvable() {
    ecritRegistre(QString());
    Programme p;
    QCOMPARE(QString::fromStdString(p.client.ServiceApplication()),
             QStringLiteral("/nonexistent/Montalbe/Curvalis/Curvalisffmpeg.exe"));
    p.mode(TModeAcq::AcqTempsAbs, voieTemps, 7);
    QElapsedTimer h;
    h.start();
    p.dde.RegSaveBtnClick();
    const qint64 duree = h.elapsed();
    QCOMPARE(p.hote.dialogues.erreurs, QStringList{"Impossible de lancer CURVALISFFMPEG"});
    // The start failed, so only the retry's second was waited.
    QVERIFY2(duree >= 1000 && duree < 2000, QByteArray::number(duree));
    QVERIFY(evenements().isEmpty());
  }

  void macroRefusee() {
    qputenv("CURVALIS_PEER_REFUSE", "1");
    Programme p;
    p.mode(TModeAcq::AcqTempsAbs, voieTemps, 7);
    p.dde.RegSaveBtnClick();
    QCOMPARE(p.hote.dialogues.erreurs, QStringList{"Transfert non exécuté"});
    QVERIFY(attend("MACRO 1 CLIP|LOAD"));
    QVERIFY(!attend("PRESSE-PAPIERS", 300));
  }

  // This program's own server: macros of the same user reach the window.
  void serveurDuProgramme() {
    ServeurDDEQt serveur;
    Hote hote;
    Programme p;
    QStringList recues;
    serveur.surMacro = [&](const std::vector<std::string>& macro) {
      recues << QString::fromStdString(macro.empty() ? "" : macro.front());
      p.dde.ServeurDDEExecuteMacro(macro);
    };
    QVERIFY2(serveur.Ecoute("vilmaro", "ServeurDDE"), qPrintable(serveur.erreur()));
    QVERIFY(serveur.chemin().endsWith("/dde-VILMARO-SERVEURDDE"));
    // A second server cannot take the name of a live one.
    ServeurDDEQt second;
    QVERIFY(!second.Ecoute("VILMARO", "serveurdde"));

    // The client blocks in its waits: it runs on its own thread while this one serves.
    std::atomic<int> acceptees{0};
    std::atomic<bool> fini{false};
    bool autreSujet = true;
    std::thread client([&] {
      ConversationDDEQt conversation;
      for (const char* macro : {"focus", "GETDATA now", "MYFILE"}) {
        if (conversation.Ouvre("VILMARO", "ServeurDDE") && conversation.ExecuteMacro(macro))
          ++acceptees;
        conversation.Ferme();
      }
      autreSujet = conversation.Ouvre("VILMARO", "AutreSujet");
      fini = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(fini.load(), 10000);
    client.join();
    QCOMPARE(acceptees.load(), 3);
    QVERIFY(!autreSujet);
    QTRY_COMPARE(recues.size(), 3);
    QCOMPARE(recues, (QStringList{"focus", "GETDATA now", "MYFILE"}));
    QCOMPARE(p.hote.focus, 2);
  }

  void socketAbandonneEstRemplace() {
    const QString chemin = lienCurvalis::cheminConversation("ABANDON", "SERVEURDDE");
    // A socket file without a server, as a crashed copy leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray c = QFile::encodeName(chemin);
    QVERIFY(static_cast<std::size_t>(c.size()) < sizeof adresse.sun_path);
    std::memcpy(adresse.sun_path, c.constData(), static_cast<std::size_t>(c.size()));
    QFile::remove(chemin);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ::close(fd);
    QVERIFY(QFile::exists(chemin));
    ServeurDDEQt serveur;
    QVERIFY2(serveur.Ecoute("ABANDON", "ServeurDDE"), qPrintable(serveur.erreur()));
  }

  // Another user cannot reach the server (checked when the tests run as root).
  void autreUtilisateurRefuse() {
    if (::geteuid() != 0) QSKIP("needs root to act as another user");
    QTemporaryDir dossier;
    QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                              QFileDevice::ReadOther);
    const QString chemin = dossier.path() + "/dde-VILMARO-SERVEURDDE";
    ServeurDDEQt serveur;
    int recues = 0;
    serveur.surMacro = [&](const std::vector<std::string>&) { ++recues; };
    QVERIFY(serveur.EcouteSur(chemin));
    const QByteArray c = QFile::encodeName(chemin);
    const pid_t enfant = ::fork();
    if (enfant == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un adresse{};
      adresse.sun_family = AF_UNIX;
      std::memcpy(adresse.sun_path, c.constData(), static_cast<std::size_t>(c.size()));
      if (::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) ::_exit(0);
      const char macro[] = "EXECUTE 5\nFOCUS";
      (void)!::write(fd, macro, sizeof macro - 1);
      char reponse[8] = {};
      const ssize_t n = ::read(fd, reponse, sizeof reponse);
      ::_exit(n > 0 && reponse[0] == 'O' ? 1 : 0);
    }
    QVERIFY(enfant > 0);
    int statut = -1;
    for (int i = 0; i < 200 && ::waitpid(enfant, &statut, WNOHANG) == 0; ++i) QTest::qWait(10);
    QVERIFY(WIFEXITED(statut));
    QCOMPARE(WEXITSTATUS(statut), 0);
    QTest::qWait(50);
    QCOMPARE(recues, 0);
  }

  // Idle clients: only a few are held, each for a few seconds; a macro still gets
  // through meanwhile. Then the listener fails at the open-file limit, as the
  // socket library closes it and deletes its socket file, and comes back.
  void connexionsBorneesEtEcouteRelancee() {
    ServeurDDEQt serveur;
    int recues = 0;
    serveur.surMacro = [&](const std::vector<std::string>&) { ++recues; };
    QVERIFY2(serveur.Ecoute("BORNE", "ServeurDDE"), qPrintable(serveur.erreur()));
    const QByteArray c = QFile::encodeName(serveur.chemin());
    const auto connecte = [&c] {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
      sockaddr_un adresse{};
      adresse.sun_family = AF_UNIX;
      std::memcpy(adresse.sun_path, c.constData(), static_cast<std::size_t>(c.size()));
      if (::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
        ::close(fd);
        return -1;
      }
      return fd;
    };
    // Closed by the server: the end of the stream is there.
    const auto ferme = [](int fd) {
      char octet = 0;
      return ::recv(fd, &octet, 1, MSG_DONTWAIT) == 0;
    };
    std::vector<int> clients;
    for (int i = 0; i < 40; ++i) clients.push_back(connecte());
    QVERIFY(std::ranges::find(clients, -1) == clients.end());
    QTest::qWait(300);
    const auto ouverts = [&] {
      return std::ranges::count_if(clients, [&](int fd) { return !ferme(fd); });
    };
    QCOMPARE(ouverts(), TGardeServeurLocal::kConnexionsMaxi);
    // The analysis program's own conversation, from another thread as from another process.
    const auto macroPasse = [&](int attendues, int delaiMs) {
      std::atomic<bool> passe{false};
      std::thread client([&] {
        ConversationDDEQt conversation;
        passe = conversation.Ouvre("BORNE", "ServeurDDE") && conversation.ExecuteMacro("focus");
      });
      const bool recue = QTest::qWaitFor([&] { return recues == attendues; }, delaiMs);
      client.join();
      return recue && passe.load();
    };
    // Every place held by a client that sends nothing: a conversation still goes through.
    QVERIFY(macroPasse(1, 3000));
    QTRY_COMPARE_WITH_TIMEOUT(ouverts(), 0, TGardeServeurLocal::kInactiviteMs + 3000);
    for (const int fd : clients) ::close(fd);
    QTest::qWait(200); // the server's ends of them deleted

    // The open-file limit at what the process holds: the next accept fails.
    rlimit avant{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &avant), 0);
    int tenus = 0;
    for (int fd = 0; fd < 4096; ++fd) tenus += ::fcntl(fd, F_GETFD) != -1;
    const pid_t enfant = ::fork();
    QVERIFY(enfant >= 0);
    if (enfant == 0) { // the clients, under their own limit
      for (int i = 0; i < 20; ++i) {
        connecte();
        ::usleep(20000);
      }
      ::pause();
      ::_exit(0);
    }
    rlimit bas = avant;
    bas.rlim_cur = static_cast<rlim_t>(tenus + 2);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &bas), 0);
    QTest::qWait(600);
    // Gone, or already back (closing it freed a descriptor), with the failed accept said.
    const bool tombe =
        !QFile::exists(serveur.chemin()) || serveur.erreur().contains("QLocalSocket::activated");
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &avant), 0);
    ::kill(enfant, SIGKILL);
    ::waitpid(enfant, nullptr, 0);
    QVERIFY2(tombe, qPrintable(QStringLiteral("the listener did not fail (%1 held, %2)")
                                   .arg(tenus)
                                   .arg(serveur.erreur())));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(serveur.chemin()), 3000);
    QVERIFY(macroPasse(2, 5000));
  }
};

int main(int argc, char** argv) {
  // Sockets, locks, the registry and the documents of this run stay in one folder.
  QTemporaryDir racine;
  if (!racine.isValid()) return 2;
  const QString run = racine.path() + "/run";
  QDir().mkpath(run);
  QFile::setPermissions(run,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(racine.path() + "/config"));
  qputenv("HOME", QFile::encodeName(racine.path() + "/home"));
  qputenv("CURVALIS_PEER_JOURNAL", QFile::encodeName(racine.path() + "/journal.txt"));
  qputenv("CURVALIS_PEER_DUREE_MS", "60000");
  QApplication app(argc, argv);
  TestLienCurvalis test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_lien_curvalis.moc"
