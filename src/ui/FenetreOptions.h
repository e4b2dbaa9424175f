// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class TAide;

namespace vilmaro {
class TmodeAcqDlg;
}

// "Options": the acquisition mode, the grid, the size of the point marks, the
// Beer-Lambert display and the spectrometer generation. Its logic is TmodeAcqDlg.
class TFenetreOptions : public QDialog {
  Q_OBJECT
public:
  TFenetreOptions(vilmaro::TmodeAcqDlg& logique, const TAide& aide, QWidget* parent = nullptr);

  // Shows the keyboard-quantity dialog (the mode becomes "Clavier").
  std::function<void()> demandeClavier;

  QButtonGroup* ModeRG;
  QSpinBox* DimPointSE;
  QCheckBox* GrilleCB;
  QCheckBox* BeerCB;
  QLabel* GenerationLabel;
  QButtonGroup* CouleurRG;
  QComboBox* LangueCB;

  void accept() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void ModeRGClick();
  vilmaro::TmodeAcqDlg& logique_;
  const TAide& aide_;
};
