// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QTextBrowser;

// The help window: the help's HTML pages in a text browser, with back, forward and the
// start page, links between the help's pages, and a search of the page shown that
// highlights every occurrence and says when there is none. A link out of the help opens
// only on its click, in the desktop's program for it, and the window says so.
class TFenetreAide : public QWidget {
  Q_OBJECT

public:
  // accueil: the help's start page; the pages beside it are the help's.
  explicit TFenetreAide(QUrl accueil, QWidget* parent = nullptr);

  // Shows the address (a page of the help, at its anchor) and brings the window to
  // the front.
  void montre(const QUrl& adresse);
  QUrl source() const;

  // Follows a link as a click does: a page of the help opens here, an address outside
  // it through ouvreur, anything else not at all; the status line says which.
  void suitLien(const QUrl& lien);
  // The next or previous occurrence of the searched text, from the current one, round
  // the page's end.
  void chercheSuivant();
  void cherchePrecedent();

  // What opens an address outside the help.
  std::function<bool(const QUrl&)> ouvreur;

protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
  void borneLignes();
  // The occurrences of the searched text in the page; deplace: and the first one from the
  // top of what is shown becomes the current one.
  void majRecherche(bool deplace);
  int premiereVisible() const;
  void allerA(int indice, bool reprise);
  void surligne();
  void marqueIntrouvable(bool introuvable);
  void montreEtat(const QString& texte);
  void survol(const QUrl& lien);
  bool dansAide(const QUrl& cible) const;

  QUrl accueil_;
  QString dossier_;
  QTextBrowser* texte_ = nullptr;
  QLineEdit* recherche_ = nullptr;
  QLabel* etat_ = nullptr;
  QAction* precedente_ = nullptr;
  QAction* suivante_ = nullptr;
  // The document positions of the searched text's occurrences, and the current one.
  QList<int> occurrences_;
  int longueur_ = 0;
  int courante_ = -1;
  // The status line's text outside a link's hovering.
  QString etatFixe_;
};
