// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QTableWidget;
class TAide;

namespace vilmaro {
class TConstantePage;
class IDialogues;
} // namespace vilmaro

// "Renseignements sur la page courante": the page constant (name, unit, value), the
// comment and the choice between a new file and a new page of the analysis program.
// Its logic is TConstantePage.
class TFenetreConstantes : public QDialog {
  Q_OBJECT
public:
  TFenetreConstantes(vilmaro::TConstantePage& page, vilmaro::IDialogues& dialogues,
                     const TAide& aide, QWidget* parent = nullptr);

  QTableWidget* ConstGrid;
  QLineEdit* CommentaireEdit;
  QButtonGroup* CurvalisRG;

  void accept() override;
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void versPage();
  vilmaro::TConstantePage& page_;
  vilmaro::IDialogues& dialogues_;
  const TAide& aide_;
};
