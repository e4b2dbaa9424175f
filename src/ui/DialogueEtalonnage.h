// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

#include "analyse/Raies.h"
#include "liaison/EtalonnageReferences.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TAide;
class TZoneTrace;

namespace vilmaro {
class TLiaisonPylex;
}

// "Etalonnage du spectrophotomètre": the dark, the blank and the green references,
// the raw plot, the measurement choice, the generation, the green filter and the
// manual exposure. Its logic is TEtalonnage; the window shows what it says.
class TEtalonSpectroDlg : public QDialog, public vilmaro::VueEtalonnage {
  Q_OBJECT
public:
  static constexpr int kHauteurManuel = 690;

  TEtalonSpectroDlg(vilmaro::TLiaisonPylex& liaison, const TAide& aide, QWidget* parent = nullptr);

  vilmaro::TEtalonnage& logique() { return logique_; }
  // The plot as it would be painted now.
  QImage imageTrace();
  // "Lampe à mercure": reads the lamp now and fits its scale (the session's, given by the
  // window).
  std::function<vilmaro::TetalonnageLampe()> etalonnageLampe;

  // VueEtalonnage
  void redessine() override;
  void boutons(const vilmaro::EtatBoutonsEtalon& etat) override;
  void exposition(int pose, int nbrePose) override;
  void blancCoche() override;
  void sablier(bool actif) override;
  void message(const std::string& texte) override;

  void done(int resultat) override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void activation();
  // The spin boxes' ranges and the exposure's hint, from the core's limits.
  void appliqueLimites();
  void majCoches();
  void lampeClick();
  void manuelClick(bool enfonce);
  // The first of "Noir", "Référence", "Vert" not done, else "Fermer"; and the focus on it.
  QPushButton* prochaineEtape() const;
  void focusEtape();
  bool demandeFermeture();

  vilmaro::TLiaisonPylex& liaison_;
  const TAide& aide_;
  vilmaro::TEtalonnage logique_;

  QPushButton* BlancBtn;
  QCheckBox* BlancCB;
  QPushButton* NoirBtn;
  QCheckBox* NoirCB;
  QPushButton* VertBtn;
  QCheckBox* VertCB;
  QPushButton* CloseBtn;
  QPushButton* HelpBtn;
  QPushButton* ManuelBtn;
  QPushButton* LampeBtn;
  QLabel* EchelleLabel;
  QLabel* LampeLabel;
  QGroupBox* AbsTransRG;
  QButtonGroup* absTrans_;
  QSpinBox* filtreVertSE;
  QPlainTextEdit* Memo1;
  QFrame* PanelManuel;
  QSpinBox* poseSE;
  QPushButton* BlancManuelBtn;
  QGroupBox* CouleurSpectroRG;
  QButtonGroup* couleur_;
  QLabel* NbrePoseLabel;
  QLineEdit* NbrePoseEdit;
  TZoneTrace* PaintBox1;
  bool enFermeture_ = false;
  // "Noir", "Référence" or "Vert" clicked: their reading is not over yet.
  bool etapeLancee_ = false;
};
