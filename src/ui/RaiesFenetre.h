// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QTableWidget;
class QTimer;
class QWidget;
class TOscillo;

namespace vilmaro {
class TSession;
}

// "Raies…" in the "Analyse" menu: the lines of the light last read, labelled on the plot
// while their table is open (with its copy to the clipboard). The lines, their labels and
// the table's texts are the core's.
class TRaiesFenetre : public QObject {
  Q_OBJECT
public:
  TRaiesFenetre(QWidget* fenetre, vilmaro::TSession& session, TOscillo* oscillo, QMenu* menu,
                QLabel* statut);

  QAction* action() const { return action_; }
  // The table's dialog once opened (null before).
  QDialog* dialogue() const { return dialogue_; }
  // The table from the reading now.
  void remplit();

private:
  void ouvre();
  void affiche(bool raies);

  QWidget* fenetre_;
  vilmaro::TSession& session_;
  TOscillo* oscillo_;
  QLabel* statut_;
  QAction* action_ = nullptr;
  QPointer<QDialog> dialogue_;
  QTableWidget* grille_ = nullptr;
  QLabel* element_ = nullptr;
  QTimer* minuterie_ = nullptr;
};
