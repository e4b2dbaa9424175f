// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

#include "liaison/BlancBeerReferences.h"

class QPushButton;

namespace vilmaro {
class TLiaisonPylex;
}

// "Blanc": the blank at the working wavelength with its own exposure, the zero of
// the Beer absorbances. Its logic is TBlancBeer.
class TBlancBeerDlg : public QDialog, public vilmaro::VueBlancBeer {
  Q_OBJECT
public:
  explicit TBlancBeerDlg(vilmaro::TLiaisonPylex& liaison, QWidget* parent = nullptr);

  vilmaro::TBlancBeer& logique() { return logique_; }
  // Called when the dialog closes, with the timer state to restore.
  std::function<void(bool)> restaureTimer;

  // VueBlancBeer
  void boutons(bool actifs) override;
  void message(const std::string& texte) override;

  void done(int resultat) override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  vilmaro::TBlancBeer logique_;
  QPushButton* BlancBtn;
  QPushButton* CloseBtn;
};
