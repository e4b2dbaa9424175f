// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;

namespace vilmaro {
class TClavierDlg;
}

// "Entrée de données au clavier": the quantity typed on the keyboard (symbol, unit,
// meaning, range). Its logic is TClavierDlg.
class TFenetreClavier : public QDialog {
  Q_OBJECT
public:
  TFenetreClavier(vilmaro::TClavierDlg& logique, QWidget* parent = nullptr);

  QLineEdit* SymboleEdit;
  QLineEdit* UniteEdit;
  QLineEdit* SignifEdit;
  QLineEdit* MiniEdit;
  QLineEdit* MaxiEdit;

  void accept() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  vilmaro::TClavierDlg& logique_;
};
