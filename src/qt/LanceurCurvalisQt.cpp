// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanceurCurvalisQt.h"

#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "LienCurvalisQt.h"

bool LanceurCurvalisQt::EnMarche() {
  const QByteArray chemin =
      QFile::encodeName(lienCurvalis::cheminVerrou(QStringLiteral("Curvalis")));
  // Opened read-only and without O_CREAT, so the test never creates the lock file.
  const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false; // nobody ever took it
  // The program counts as running only when a non-blocking shared lock fails with EWOULDBLOCK,
  // that is, when another process holds it exclusively; any other failure counts as not running.
  const bool tenu = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd); // releases the shared lock, if it was granted
  return tenu;
}

bool LanceurCurvalisQt::Lance(const std::string& executable) {
  const QString programme = QString::fromStdString(executable);
  const QFileInfo info(programme);
  // A missing, non-regular or non-executable path is refused before any process is started.
  if (!info.isFile() || !info.isExecutable()) return false;
  QProcess processus;
  processus.setProgram(info.absoluteFilePath());
  processus.setArguments({});
  processus.setWorkingDirectory(info.absolutePath());
  processus.setStandardInputFile(QProcess::nullDevice());
  // The child is detached, so it outlives this QProcess object; the result tells only whether it
  // started.
  return processus.startDetached();
}
