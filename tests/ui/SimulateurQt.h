// SPDX-License-Identifier: GPL-3.0-or-later
// pylex-sim for the window tests: started beside the test executable on a
// pseudo-terminal reached through a link in a private folder, driven on its
// standard input (the cuvette's contents), with a settings file that names the link
// as port 1.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class SimulateurQt {
public:
  static QString chemin() { return QCoreApplication::applicationDirPath() + "/pylex-sim"; }
  static bool disponible() { return QFileInfo(chemin()).isExecutable(); }

  // modele: ZVT2, ZVK, ...; numero: its index in the settings.
  explicit SimulateurQt(const QString& modele = QStringLiteral("ZVT2"), int numero = 0,
                        const QStringList& options = {}) {
    lien_ = dossier_.filePath(QStringLiteral("pylex"));
    reglages_ = dossier_.filePath(QStringLiteral("vilmaro.ini"));
    QFile f(reglages_);
    if (f.open(QIODevice::WriteOnly))
      f.write(QStringLiteral("[Ports]\r\nCOM1=%1\r\n[COM]\r\nNum=1\r\n[Spectro]\r\nPylex=%2\r\n")
                  .arg(lien_)
                  .arg(numero)
                  .toUtf8());
    f.close();
    processus_.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList args{QStringLiteral("--model"),
                     modele,
                     QStringLiteral("--link"),
                     lien_,
                     QStringLiteral("--no-prompt"),
                     QStringLiteral("--seed"),
                     QStringLiteral("7")};
    args << options;
    processus_.start(chemin(), args);
    pret_ = processus_.waitForStarted(5000);
    QElapsedTimer t;
    t.start();
    while (pret_ && !sortie_.contains("\npret") && !sortie_.startsWith("pret") &&
           t.elapsed() < 5000) {
      processus_.waitForReadyRead(100);
      sortie_ += processus_.readAllStandardOutput();
    }
    pret_ = pret_ && sortie_.contains("pret");
  }
  ~SimulateurQt() {
    if (processus_.state() != QProcess::NotRunning) {
      processus_.write("quitter\n");
      if (!processus_.waitForFinished(2000)) processus_.kill();
      processus_.waitForFinished(1000);
    }
  }

  bool pret() const { return pret_; }
  QString reglages() const { return reglages_; }
  QString dossier() const { return dossier_.path(); }
  // One control command ("noir", "solvant", "vert", "solution bleu 0.05"); its
  // answer line.
  QByteArray commande(const QByteArray& ligne) {
    sortie_ += processus_.readAllStandardOutput();
    const qsizetype avant = sortie_.size();
    processus_.write(ligne + "\n");
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000) {
      processus_.waitForReadyRead(50);
      sortie_ += processus_.readAllStandardOutput();
      const QByteArray nouveau = sortie_.mid(avant);
      const qsizetype ok = nouveau.indexOf("ok");
      const qsizetype erreur = nouveau.indexOf("erreur");
      if ((ok >= 0 || erreur >= 0) && nouveau.endsWith('\n')) return nouveau.trimmed();
      QCoreApplication::processEvents();
    }
    return {};
  }

private:
  QTemporaryDir dossier_;
  QString lien_;
  QString reglages_;
  QProcess processus_;
  QByteArray sortie_;
  bool pret_ = false;
};
