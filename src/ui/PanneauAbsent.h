// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

#include "modele/ZVTDEF.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The red panel shown when no interface answers: what is missing, "Vérifier puis
// cliquer ici", "Abandon", two hints, and the model radio group "Pylex".
class TPanneauAbsent : public QFrame {
  Q_OBJECT
public:
  explicit TPanneauAbsent(QWidget* parent = nullptr);

  void setEtiquette(const QString& texte);
  QString etiquette() const;
  void etiquettes(bool eteindre, bool deconnecter);
  // Drops the model's item (one the program cannot reach now); the others keep their
  // index, and the first left is chosen if it was the one chosen.
  void retireModele(vilmaro::Tpylex modele);
  void selectionneModele(int index);
  int modeleSelectionne() const;
  int nbreModeles() const;
  QRadioButton* boutonModele(int index) const;
  QPushButton* boutonVerifier() const { return verifier_; }
  QPushButton* boutonAbandon() const { return abandon_; }

signals:
  void verifierClique();
  void abandonClique();
  void modeleClique(int index);

protected:
  void changeEvent(QEvent* evenement) override;

private:
  // The widths that the text needs, at the current font.
  void ajusteLargeurs();

  QString texte_; // the label as given
  QLabel* etiquette_;
  QLabel* eteindre_;
  QLabel* deconnecter_;
  QPushButton* verifier_;
  QPushButton* abandon_;
  QGroupBox* groupe_;
  QButtonGroup* modeles_;
};

// The red wait panel: its first label, and "Patientez".
class TPanneauAttente : public QFrame {
  Q_OBJECT
public:
  explicit TPanneauAttente(QWidget* parent = nullptr);
  void setTexte(const QString& texte);

private:
  QLabel* texte_;
};
