// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "affichage/Canevas.h"
#include "capteur/LambdaTravail.h"
#include "liaison/ChoixLambdaTravail.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class TAide;
class TBoutonsFleches;
class TZoneTrace;

namespace vilmaro {
class TLiaisonPylex;
}

// "Choix de la longeur d'onde de travail": the sample's absorbance spectrum, on which
// a click sets the working wavelength, with the cursor readout. Its logic is
// TChoixLambda.
class TLambdaDlg : public QDialog, public vilmaro::VueChoixLambda {
  Q_OBJECT
public:
  TLambdaDlg(vilmaro::TLiaisonPylex& liaison, const TAide& aide, QWidget* parent = nullptr);

  vilmaro::TChoixLambda& logique() { return logique_; }
  int positionUD() const { return position_; }
  QString texteCurseur() const;
  QImage imageTrace();

  // VueChoixLambda
  void redessine() override;
  void boutons(bool spectre, bool fermer) override;
  void position(int lambda) override;

  void done(int resultat) override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  double aX() const;
  void fleche(int pas);
  void curseur(int x);

  vilmaro::TLiaisonPylex& liaison_;
  const TAide& aide_;
  vilmaro::TChoixLambda logique_;
  vilmaro::TLambdaTravail lambda_;
  vilmaro::Tcouleur couleurCourbe_;
  int position_ = 500;

  QPushButton* spectreBtn;
  QPushButton* HelpBtn;
  QPushButton* CloseBtn;
  QLineEdit* Edit1;
  TBoutonsFleches* LambdaUD;
  QLabel* Label4;
  QButtonGroup* absTrans_;
  TZoneTrace* PaintBox1;
};
