// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LambdaDlg.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "affichage/TraceReferences.h"
#include "capteur/LimitesCapteur.h"
#include "capteur/ModeleCapteur.h"
#include "liaison/LiaisonPylex.h"
#include "qt/TexteAffiche.h"
#include "systeme/CadreFenetre.h"
#include "ui/Aide.h"
#include "ui/BoutonsFleches.h"
#include "ui/ZoneTrace.h"

// logique_ receives the link and this dialog as its VueChoixLambda, and it calls back redessine,
// boutons and position. Members are initialised in their declared order: liaison_, aide_,
// logique_, lambda_, couleurCourbe_.
TLambdaDlg::TLambdaDlg(vilmaro::TLiaisonPylex& liaison, const TAide& aide, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      liaison_(liaison), aide_(aide), logique_(liaison, *this), lambda_(liaison.spectro()),
      couleurCourbe_(vilmaro::clBleu) {
  setObjectName(QStringLiteral("LambdaDlg"));
  setWindowTitle(tr("Choix de la longeur d'onde de travail"));
  setModal(true);

  // One translatable string feeds both the tooltip and the status-bar tip, through ConseilCourt
  // and ConseilLong.
  const QString conseil = tr("Tracé en bleu|Lecture du spectre brut");
  spectreBtn = new QPushButton(tr("Visualiser le spectre"), this);
  spectreBtn->setObjectName(QStringLiteral("spectreBtn"));
  spectreBtn->setToolTip(QString::fromStdString(vilmaro::ConseilCourt(conseil.toStdString())));
  spectreBtn->setStatusTip(QString::fromStdString(vilmaro::ConseilLong(conseil.toStdString())));
  HelpBtn = new QPushButton(tr("&Aide"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  CloseBtn = new QPushButton(tr("&Fermer"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

  auto* Label1 = new QLabel(tr("Longueur d'onde (nm)"), this);
  // "500" matches position_'s starting value, so the box and the arrow buttons begin at the same
  // wavelength.
  Edit1 = new QLineEdit(QStringLiteral("500"), this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaximumWidth(60);
  Label1->setBuddy(Edit1);
  LambdaUD = new TBoutonsFleches(this);
  LambdaUD->setObjectName(QStringLiteral("LambdaUD"));
  LambdaUD->setNomAccessible(tr("Longueur d'onde"));
  auto* Label7 = new QLabel(QStringLiteral("nm"), this);
  auto* Label6 = new QLabel(tr("Cliquer sur le graphe pour définir la longueur d'onde"), this);
  Label4 = new QLabel(tr("Longueur d'onde"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  QFont gras = Label4->font();
  gras.setBold(true);
  Label4->setFont(gras);
  auto* Label2 = new QLabel(tr("En gris la réponse brute au blanc"), this);

  auto* AbsTransRG = new QGroupBox(tr("Mesure"), this);
  AbsTransRG->setObjectName(QStringLiteral("AbsTransRG"));
  // The button ids are 0 for Absorbance and 1 for Transmittance. showEvent checks the button by
  // these ids from isTransmittance.
  absTrans_ = new QButtonGroup(AbsTransRG);
  auto* rg = new QHBoxLayout(AbsTransRG);
  const QStringList items{tr("Absorbance"), tr("Transmittance")};
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], AbsTransRG);
    r->setObjectName(QStringLiteral("AbsTransRG%1").arg(i));
    absTrans_->addButton(r, i);
    rg->addWidget(r);
  }

  PaintBox1 = new TZoneTrace(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setMinimumSize(300, 200);
  // Nothing is drawn once logique_.sortie is set. Otherwise the link's spectrum is drawn in
  // couleurCourbe_.
  PaintBox1->dessin = [this](vilmaro::ICanevas& c, int l, int h) {
    if (logique_.sortie) return;
    vilmaro::TraceLambda(c, l, h, liaison_.spectro(), couleurCourbe_);
  };

  auto* haut = new QHBoxLayout;
  haut->addWidget(spectreBtn);
  haut->addWidget(HelpBtn);
  haut->addWidget(CloseBtn);
  haut->addSpacing(16);
  haut->addWidget(Label1);
  haut->addWidget(Edit1);
  haut->addWidget(LambdaUD);
  haut->addWidget(Label7);
  haut->addStretch(1);
  haut->addWidget(AbsTransRG);
  auto* textes = new QHBoxLayout;
  textes->addWidget(Label6);
  textes->addStretch(1);
  textes->addWidget(Label2);
  auto* tout = new QVBoxLayout(this);
  tout->addLayout(haut);
  tout->addLayout(textes);
  tout->addWidget(Label4);
  tout->addWidget(PaintBox1, 1);

  connect(spectreBtn, &QPushButton::clicked, this, [this] {
    // The curve goes back to blue before each new reading of the spectrum.
    couleurCourbe_ = vilmaro::clBleu;
    logique_.spectreBtnClick();
  });
  connect(HelpBtn, &QPushButton::clicked, this,
          [this] { aide_.ouvre(vilmaro::TContexteAide::Etalonnage, this); });
  // accept() passes through done(), which can still refuse to close.
  connect(CloseBtn, &QPushButton::clicked, this, [this] {
    logique_.FermerClick();
    accept();
  });
  connect(absTrans_, &QButtonGroup::idClicked, this,
          [this](int i) { logique_.AbsTransRGClick(i); });
  // textEdited fires only on typing, not on setText. The position and the drawing change only when
  // EditChange yields a value.
  connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (const auto v = lambda_.EditChange(t.toStdString())) {
      position_ = *v;
      redessine();
    }
  });
  connect(LambdaUD, &TBoutonsFleches::haut, this, [this] { fleche(1); });
  connect(LambdaUD, &TBoutonsFleches::bas, this, [this] { fleche(-1); });
  connect(PaintBox1, &TZoneTrace::sourisBouge, this, &TLambdaDlg::curseur);
  connect(PaintBox1, &TZoneTrace::sourisRelachee, this,
          [this](int x) { logique_.clicGraphe(vilmaro::arrondiPixel(x / aX())); });

  resize(760, 520);
}

// This is pixels per unit over a 500-unit span. For example, a box 1000 pixels wide gives 2.0, so
// x = 600 maps to 300. A zero width falls back to 1.0, so the divisions in the callers never
// divide by zero.
double TLambdaDlg::aX() const {
  return PaintBox1->width() > 0 ? PaintBox1->width() / 500.0 : 1.0;
}

void TLambdaDlg::fleche(int pas) {
  // position_ + pas is clamped to the working-wavelength limits. At a limit the result equals
  // position_, so the arrow does nothing further.
  const int v = static_cast<int>(vilmaro::LimitesCapteur(liaison_.spectro())
                                     .lambdaTravail.borne(static_cast<double>(position_ + pas)));
  if (v == position_) return;
  position(v);
  // position() has already written Edit1 with its signals blocked, so lambda_ is told here
  // instead.
  lambda_.UDChanging(v);
  redessine();
}

void TLambdaDlg::curseur(int x) {
  Label4->setText(texteAffiche(logique_.texteCurseur(vilmaro::arrondiPixel(x / aX()))));
}

QString TLambdaDlg::texteCurseur() const {
  return Label4->text();
}

QImage TLambdaDlg::imageTrace() {
  return PaintBox1->image();
}

void TLambdaDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The radio choice is taken from the spectrometer's state each time the dialog appears, before
  // the logic is activated.
  absTrans_->button(liaison_.spectro().isTransmittance ? 1 : 0)->setChecked(true);
  logique_.activation();
}

void TLambdaDlg::redessine() {
  // Repaints are skipped while the logic is in its exit state, matching the check in the drawing
  // callback.
  if (!logique_.sortie) PaintBox1->update();
}

void TLambdaDlg::boutons(bool spectre, bool fermer) {
  spectreBtn->setEnabled(spectre);
  CloseBtn->setEnabled(fermer);
}

void TLambdaDlg::position(int lambda) {
  // Any wavelength set from the logic is clamped to the working limits, the same as the arrows.
  position_ = static_cast<int>(
      vilmaro::LimitesCapteur(liaison_.spectro()).lambdaTravail.borne(static_cast<double>(lambda)));
  // The blocker keeps Edit1's signals quiet while the program itself sets the text.
  const QSignalBlocker bloque(Edit1);
  Edit1->setText(QString::number(position_));
}

// accept, reject and the window's close button all end here, so each obeys peutFermer.
void TLambdaDlg::done(int resultat) {
  // Refused while a reading is in progress ("&Fermer" abandons it first).
  if (!logique_.peutFermer()) return;
  logique_.fermeture();
  QDialog::done(resultat);
}

void TLambdaDlg::closeEvent(QCloseEvent* event) {
  // The close event is ignored and turned into reject(), so closing goes through done() and its
  // check.
  event->ignore();
  reject();
}
