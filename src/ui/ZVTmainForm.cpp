#include "ui/ZVTmainForm.h"

#include "app/Identite.h"

TZVTmainForm::TZVTmainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(vilmaro::kTitreFenetre.data(),
                                   static_cast<qsizetype>(vilmaro::kTitreFenetre.size())));
  setMinimumSize(vilmaro::kLargeurMinimale, vilmaro::kHauteurMinimale);
  resize(806, 600);
}
