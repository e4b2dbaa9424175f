// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

#include "langue/Langue.h"
#include "systeme/PageAide.h"

class QWidget;
class TFenetreAide;

// The help: the HTML pages beside the program, shown in the program's own help window
// at the anchor the core gives each place, in the language the program speaks. One
// window serves every request: a new one brings it to the front at the new place.
class TAide {
  Q_DECLARE_TR_FUNCTIONS(TAide)

public:
  // dossier: the program's folder; the page is the one of the language installed.
  explicit TAide(QString dossier);
  TAide(QString dossier, vilmaro::TLangue langue);

  // The page's address at the place's anchor.
  QUrl url(vilmaro::TContexteAide contexte) const;
  // Shows the help at the place, over parent's top window, which owns the help window
  // (over the dialog that holds the program while one does, so that the help can be read
  // and searched meanwhile); says so when the page is missing. parent: the widget asking.
  void ouvre(vilmaro::TContexteAide contexte, QWidget* parent) const;

  // The help window once it has opened, else nothing.
  TFenetreAide* fenetre() const;

  // What opens an address outside the help, on the user's click on its link (the
  // desktop's handler unless a test sets another).
  std::function<bool(const QUrl&)> ouvreur;

private:
  vilmaro::TLangue langue_;
  QString fichier_;
  // Showing the help changes nothing the callers hold: the window lives on its own.
  mutable QPointer<TFenetreAide> fenetre_;
};
