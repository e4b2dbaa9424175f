// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMenu;
class QStatusBar;
class QTableWidget;
class QTimer;
class QWidget;
class TOscillo;

namespace vilmaro {
class TSession;
}

// The window's face of the analyses: the kinetics' order in the "Analyse" menu, the
// maximum taken as the working wavelength (a click on its mark or Ctrl+M), the table of
// the series' maxima, the notice and the health strip in the status bar, the Beer
// panel's equations. Every text comes from the core; this only shows it.
class TAnalyseFenetre : public QObject {
  Q_OBJECT
public:
  struct Elements {
    QWidget* fenetre;
    vilmaro::TSession& session;
    TOscillo* oscillo;
    QMenu* menu;                            // the "Analyse" menu: the items go on top
    QStatusBar* barre;                      // the notice and the health strip go to its right
    QLabel* equations;                      // under the Beer results, shown with them
    QLabel* statut;                         // the status panel that says what a command did
    std::function<void(int)> lambdaChoisie; // the window shows the new working wavelength
  };
  explicit TAnalyseFenetre(const Elements& e);

  QLabel* avis() const { return avis_; }
  QLabel* sante() const { return sante_; }
  QAction* ordre(int indice) const; // 0 auto, 1..3 orders 0..2
  QAction* lambdaPic() const { return lambdaPic_; }
  QAction* tableauPics() const { return tableauPics_; }
  // The table's dialog once opened (null before).
  QDialog* dialogueTableau() const { return tableau_; }
  // The health strip now (the timer calls it too).
  void rafraichitSante();
  // The maximum becomes the working wavelength (the click and the menu item).
  void prendLambdaPic();

private:
  void ouvreTableau();
  void remplitTableau();

  Elements e_;
  QLabel* avis_ = nullptr;
  QLabel* sante_ = nullptr;
  QActionGroup* ordres_ = nullptr;
  QAction* lambdaPic_ = nullptr;
  QAction* tableauPics_ = nullptr;
  QTimer* minuterie_ = nullptr;
  QPointer<QDialog> tableau_;
  QTableWidget* grille_ = nullptr;
  QLabel* erreurTableau_ = nullptr;
};
