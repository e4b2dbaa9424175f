// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The help: an HTML file beside the program, opened at the anchor of a context with
// the desktop's handler for web pages.
class TAide {
  Q_DECLARE_TR_FUNCTIONS(TAide)

public:
  // dossier: the program's folder.
  explicit TAide(QString dossier);

  QUrl url(int contexte) const;
  // The address at a help keyword's anchor ("balayage").
  QUrl urlMotCle(const QString& ancre) const;
  // Opens the help at the context; says so when the file is missing or nothing
  // can show it.
  void ouvre(int contexte, QWidget* parent) const;
  void ouvre(const QUrl& url, QWidget* parent) const;

  // What opens the address (the desktop's handler unless a test sets another).
  std::function<bool(const QUrl&)> ouvreur;

private:
  QString fichier_;
};
