// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the analysis program Curvalis, for the tests of the link: it takes
// the lock "Curvalis", listens as the analysis program would, records every macro it
// receives and, after "CLIP|..." macros, the clipboard's text and the data file of the
// client. It shares no code with the program: it follows the link's documented
// conventions (src/qt/LienCurvalisQt.h).
//
// Environment: CURVALIS_PEER_JOURNAL (required) names the journal, one event a line:
//   DEMARRE <pid> | DEJA <pid> | ECOUTE <path> | CONNEXION <client pid> |
//   MACRO <n> <text> | PRESSE-PAPIERS <n> <lines> | FICHIER <n> <path>
// with the clipboard text in <journal>.<n>.txt and the file's bytes in <journal>.<n>.kvx.
// CURVALIS_PEER_SERVICE overrides the service (default: the executable's name in
// capitals), CURVALIS_PEER_REFUSE=1 answers "NON" to every macro,
// CURVALIS_PEER_DUREE_MS ends it after that long (default 120000).
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString journal;

void note(const QString& ligne) {
  QFile f(journal);
  if (f.open(QIODevice::Append | QIODevice::Text)) {
    f.write(ligne.toUtf8() + "\n");
    f.flush();
    ::fsync(f.handle());
  }
}

QString dossierExecution() {
  QString d = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  while (d.size() > 1 && d.endsWith('/')) d.chop(1);
  return d;
}

// The client's uid and pid, from the connected socket.
bool identite(qintptr fd, uid_t& uid, pid_t& pid) {
  struct ucred c {};
  socklen_t n = sizeof c;
  if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &c, &n) != 0) return false;
  uid = c.uid;
  pid = c.pid;
  return true;
}

// Where the client leaves a data file: beside its executable, else in the user's
// data folder, named after the executable.
QStringList fichiersDuClient(pid_t pid) {
  const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
  if (exe.isEmpty()) return {};
  const QFileInfo info(exe);
  const QString nom = info.completeBaseName() + QStringLiteral(".kvx");
  return {info.absolutePath() + '/' + nom,
          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
              QStringLiteral("/Curvalis/") + nom};
}

void litDonnees(int n, pid_t client) {
  const QString texte = QGuiApplication::clipboard()->text();
  if (!texte.isEmpty()) {
    QFile f(journal + QStringLiteral(".%1.txt").arg(n));
    if (f.open(QIODevice::WriteOnly)) f.write(texte.toUtf8());
    f.close(); // complete before the journal says so
    note(QStringLiteral("PRESSE-PAPIERS %1 %2").arg(n).arg(texte.count('\n')));
  }
  for (const QString& chemin : fichiersDuClient(client)) {
    QFile source(chemin);
    if (!source.open(QIODevice::ReadOnly)) continue;
    QFile copie(journal + QStringLiteral(".%1.kvx").arg(n));
    if (copie.open(QIODevice::WriteOnly)) copie.write(source.readAll());
    copie.close();
    note(QStringLiteral("FICHIER %1 %2").arg(n).arg(chemin));
    break;
  }
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  journal = qEnvironmentVariable("CURVALIS_PEER_JOURNAL");
  if (journal.isEmpty()) {
    fprintf(stderr, "CURVALIS_PEER_JOURNAL manque\n");
    return 2;
  }
  const QString service =
      qEnvironmentVariableIsSet("CURVALIS_PEER_SERVICE")
          ? qEnvironmentVariable("CURVALIS_PEER_SERVICE")
          : QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper();
  const bool refuse = qEnvironmentVariable("CURVALIS_PEER_REFUSE") == QLatin1String("1");
  const int duree = qEnvironmentVariableIsSet("CURVALIS_PEER_DUREE_MS")
                        ? qEnvironmentVariableIntValue("CURVALIS_PEER_DUREE_MS")
                        : 120000;

  const QByteArray verrou = QFile::encodeName(dossierExecution() + "/Curvalis.lock");
  const int fd = ::open(verrou.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    note(QStringLiteral("DEJA %1").arg(::getpid()));
    return 0;
  }
  note(QStringLiteral("DEMARRE %1").arg(::getpid()));

  QLocalServer serveur;
  serveur.setSocketOptions(QLocalServer::UserAccessOption);
  const QString chemin = dossierExecution() + "/dde-" + service + "-SERVEURDDE";
  QLocalServer::removeServer(chemin); // we hold the lock: any socket there is stale
  if (!serveur.listen(chemin)) {
    note("ERREUR " + serveur.errorString());
    return 1;
  }
  note("ECOUTE " + chemin);

  int compteur = 0;
  QObject::connect(&serveur, &QLocalServer::newConnection, [&] {
    while (QLocalSocket* s = serveur.nextPendingConnection()) {
      uid_t uid = 0;
      pid_t pid = 0;
      if (!identite(s->socketDescriptor(), uid, pid) || uid != ::getuid()) {
        note("ETRANGER");
        s->abort();
        s->deleteLater();
        continue;
      }
      note(QStringLiteral("CONNEXION %1").arg(pid));
      QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      auto tampon = std::make_shared<QByteArray>();
      QObject::connect(s, &QLocalSocket::readyRead, s, [&, s, pid, tampon] {
        tampon->append(s->readAll());
        for (;;) {
          const qsizetype nl = tampon->indexOf('\n');
          if (nl < 0) return;
          const QByteArray entete = tampon->left(nl);
          bool ok = false;
          const qlonglong n = entete.startsWith("EXECUTE ") ? entete.mid(8).toLongLong(&ok) : -1;
          if (!ok || n < 0) {
            note("ENTETE " + QString::fromUtf8(entete));
            s->write("NON\n");
            s->disconnectFromServer();
            return;
          }
          if (tampon->size() < nl + 1 + n) return;
          const QString macro = QString::fromUtf8(tampon->mid(nl + 1, n));
          tampon->remove(0, nl + 1 + n);
          const int numero = ++compteur;
          note(QStringLiteral("MACRO %1 %2").arg(numero).arg(macro));
          s->write(refuse ? "NON\n" : "OK\n");
          s->flush();
          // The client waits for the answer only; the data are read afterwards, as
          // the clipboard's owner must be free to hand them over.
          if (!refuse && macro.startsWith(QLatin1String("CLIP|")))
            QTimer::singleShot(50, [numero, pid] { litDonnees(numero, pid); });
        }
      });
    }
  });
  QTimer::singleShot(duree, &app, &QCoreApplication::quit);
  return app.exec();
}
