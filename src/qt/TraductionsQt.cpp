// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/TraductionsQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QVariant>

#include "langue/Messages.h"
#include "systeme/FichierIni.h"

// Reads the language saved in the settings file, empty when absent, and lets ChoisitLangue weigh
// it against the environment's.
vilmaro::TLangue langueDuProgramme(const QString& cheminReglages) {
  vilmaro::TFichierIni ini(cheminReglages.toStdString());
  ini.charge();
  return vilmaro::ChoisitLangue(ini.ReadString(vilmaro::kSectionLangue, vilmaro::kCleLangue, ""),
                                vilmaro::EnvironnementLangue());
}

namespace {
// Application property in which installeTraductions records the language code that langueInstallee
// reads back.
const char* const kProprieteLangue = "vilmaroLangue";
}

vilmaro::TLangue langueInstallee() {
  const QVariant v = QCoreApplication::instance()
                         ? QCoreApplication::instance()->property(kProprieteLangue)
                         : QVariant();
  // Only "en" means English; no application or no property gives French.
  return v.toString() == QLatin1String("en") ? vilmaro::TLangue::Anglais
                                             : vilmaro::TLangue::Francais;
}

QLocale localeDesTextes() {
  return langueInstallee() == vilmaro::TLangue::Anglais
             ? QLocale(QLocale::English, QLocale::UnitedKingdom)
             : QLocale(QLocale::French, QLocale::France);
}

TTraductions installeTraductions(vilmaro::TLangue langue, TtextesDeQt textesDeQt) {
  TTraductions t;
  // The language is recorded first, so langueInstallee and localeDesTextes report it from now on.
  if (QCoreApplication::instance())
    QCoreApplication::instance()->setProperty(kProprieteLangue,
                                              QString::fromLatin1(vilmaro::CodeLangue(langue)));
  auto charge = [&t](const QLocale& locale, const QString& nom, const QString& dossier) {
    auto traducteur = std::make_unique<QTranslator>();
    // A file that fails to load is named in manque, and nothing is installed for it.
    if (!traducteur->load(locale, nom, QStringLiteral("_"), dossier)) {
      t.manque = nom + QStringLiteral("_") + locale.name();
      return;
    }
    // The translator stays owned by the returned object, which must be kept while the translator
    // is installed.
    QCoreApplication::installTranslator(traducteur.get());
    t.traducteurs.push_back(std::move(traducteur));
  };
  if (langue == vilmaro::TLangue::Anglais) {
    // Qt's own texts are English already.
    charge(QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("vilmaro"),
           QStringLiteral(":/i18n"));
  } else if (textesDeQt == TtextesDeQt::Charges) {
    charge(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }
  // In both languages, core messages are looked up through Qt under kContexteMessages; translate
  // gives back the source text when nothing matches.
  vilmaro::InstalleTraducteur([](std::string_view source) {
    const QByteArray octets(source.data(), static_cast<qsizetype>(source.size()));
    return QCoreApplication::translate(vilmaro::kContexteMessages, octets.constData())
        .toStdString();
  });
  return t;
}
