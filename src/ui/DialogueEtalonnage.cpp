// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogueEtalonnage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "acquisition/RaiesLues.h"
#include "affichage/TraceReferences.h"
#include "capteur/ConstantesCapteur.h"
#include "capteur/LimitesCapteur.h"
#include "capteur/ModeleCapteur.h"
#include "liaison/LiaisonPylex.h"
#include "qt/TexteAffiche.h"
#include "systeme/CadreFenetre.h"
#include "ui/Aide.h"
#include "ui/Sablier.h"
#include "ui/ZoneTrace.h"

namespace {

// The tooltip and the status-bar tip are set together, and only when there is advice to give.
QPushButton* bouton(const QString& texte, const QString& nom, const QString& conseil,
                    QWidget* parent) {
  auto* b = new QPushButton(texte, parent);
  b->setObjectName(nom);
  if (!conseil.isEmpty()) {
    b->setToolTip(conseil);
    b->setStatusTip(conseil);
  }
  return b;
}

// A disabled check box that only reports a step's state. Its palette copies the active text
// colours into the disabled state so it does not look greyed out.
QCheckBox* fait(const QString& nom, QWidget* parent) {
  auto* c = new QCheckBox(QCoreApplication::translate("TDialogueEtalonnage", "Fait"), parent);
  c->setObjectName(nom);
  c->setEnabled(false);
  // Shown, not clicked: its caption keeps the text colour.
  QPalette p = c->palette();
  p.setColor(QPalette::Disabled, QPalette::WindowText,
             p.color(QPalette::Active, QPalette::WindowText));
  p.setColor(QPalette::Disabled, QPalette::ButtonText,
             p.color(QPalette::Active, QPalette::ButtonText));
  c->setPalette(p);
  return c;
}

// A radio group laid out in `colonnes` columns; item i has the id i.
QGroupBox* groupeRadio(const QString& titre, const QStringList& items, int colonnes,
                       QButtonGroup*& groupe, const QString& nom, QWidget* parent) {
  // Item i sits at row i / colonnes and column i % colonnes. For example, with 2 columns, item 2
  // goes to row 1, column 0. The button group is a child of the box and comes back through groupe.
  auto* g = new QGroupBox(titre, parent);
  g->setObjectName(nom);
  groupe = new QButtonGroup(g);
  auto* grille = new QGridLayout(g);
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], g);
    r->setObjectName(nom + QString::number(i));
    groupe->addButton(r, i);
    grille->addWidget(r, i / colonnes, i % colonnes);
  }
  return g;
}

// A finished step also turns bold, so it stands out from the steps still to do.
void coche(QCheckBox* c, bool fait) {
  c->setChecked(fait);
  QFont f = c->font();
  f.setBold(fait);
  c->setFont(f);
}

} // namespace

// Stays above the other windows while open. liaison and aide are kept by reference and must
// outlive the dialog. logique_ takes this dialog as its view.
TEtalonSpectroDlg::TEtalonSpectroDlg(vilmaro::TLiaisonPylex& liaison, const TAide& aide,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      liaison_(liaison), aide_(aide), logique_(liaison, *this) {
  setObjectName(QStringLiteral("EtalonSpectroDlg"));
  setWindowTitle(tr("Etalonnage du spectrophotomètre"));
  setModal(true);

  BlancBtn = bouton(tr("Référence"), QStringLiteral("BlancBtn"), tr("Tracé en blanc"), this);
  BlancCB = fait(QStringLiteral("BlancCB"), this);
  NoirBtn = bouton(tr("Noir"), QStringLiteral("NoirBtn"), tr("Tracé en noir"), this);
  NoirCB = fait(QStringLiteral("NoirCB"), this);
  VertBtn = bouton(tr("Vert"), QStringLiteral("VertBtn"), tr("Le blanc doit avoir été fait"), this);
  VertCB = fait(QStringLiteral("VertCB"), this);
  auto* Label2 = new QLabel(tr("Mettre une cuve avec le solvant et cliquer sur \"Référence\""));
  auto* Label1 = new QLabel(tr("Mettre la diapositive noire et cliquer sur \"Noir\""));
  auto* Label3 = new QLabel(
      tr("Après avoir fait le blanc, mettre la diapositive verte et cliquer sur \"Vert\""));
  Label2->setObjectName(QStringLiteral("Label2"));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label3->setObjectName(QStringLiteral("Label3"));
  for (QLabel* l : {Label1, Label2, Label3}) l->setWordWrap(true);

  CloseBtn = bouton(tr("&Fermer"), QStringLiteral("CloseBtn"), QString(), this);
  HelpBtn = bouton(tr("&Aide"), QStringLiteral("HelpBtn"), QString(), this);
  ManuelBtn = bouton(tr("Mode manuel"), QStringLiteral("ManuelBtn"), QString(), this);
  ManuelBtn->setCheckable(true);
  // The manual panel starts shown, matching the initial height kHauteurManuel; toggling later goes
  // through manuelClick.
  ManuelBtn->setChecked(true);

  AbsTransRG = groupeRadio(tr("Mesure"), {tr("Absorbance"), tr("Transmittance")}, 2, absTrans_,
                           QStringLiteral("AbsTransRG"), this);
  auto* VertGB = new QGroupBox(tr("Filtre vert (usuellement 534 nm)"), this);
  VertGB->setObjectName(QStringLiteral("VertGB"));
  filtreVertSE = new QSpinBox(VertGB);
  filtreVertSE->setObjectName(QStringLiteral("filtreVertSE"));
  filtreVertSE->setValue(vilmaro::lambdaFiltreVertDefaut);
  auto* vertLigne = new QHBoxLayout(VertGB);
  vertLigne->addWidget(filtreVertSE);
  vertLigne->addWidget(new QLabel(QStringLiteral("nm"), VertGB));
  vertLigne->addStretch(1);

  // The scale of a mercury lamp (a fluorescent tube before the slit), beside the green filter's.
  auto* LampeGB = new QGroupBox(tr("Etalonnage par lampe"), this);
  LampeGB->setObjectName(QStringLiteral("LampeGB"));
  LampeBtn =
      bouton(tr("Lampe à mercure"), QStringLiteral("LampeBtn"),
             tr("Après le noir, tenir un tube fluorescent devant la fente et cliquer"), LampeGB);
  EchelleLabel = new QLabel(LampeGB);
  EchelleLabel->setObjectName(QStringLiteral("EchelleLabel"));
  EchelleLabel->setWordWrap(true);
  LampeLabel = new QLabel(LampeGB);
  LampeLabel->setObjectName(QStringLiteral("LampeLabel"));
  LampeLabel->setWordWrap(true);
  LampeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Word-wrapped labels in a grid get one line's height: room for what they say.
  EchelleLabel->setMinimumHeight(EchelleLabel->fontMetrics().lineSpacing() * 2);
  LampeLabel->setMinimumHeight(LampeLabel->fontMetrics().lineSpacing() * 4);
  LampeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* lampe = new QGridLayout(LampeGB);
  lampe->addWidget(LampeBtn, 0, 0, Qt::AlignTop);
  lampe->addWidget(EchelleLabel, 0, 1);
  lampe->addWidget(LampeLabel, 1, 0, 1, 2);
  lampe->setColumnStretch(1, 1);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  // Tab and Shift+Tab go on to the next control, as everywhere.
  Memo1->setTabChangesFocus(true);
  Memo1->setAccessibleName(tr("Comment lire le graphe"));
  Memo1->setPlainText(tr(
      "Le graphe ci-dessous représente la mesure brute de l'intensité lumineuse\n"
      "La ligne blanche représente le \"blanc\" : ce doit être une courbe en cloche (comme la "
      "jaune)\n"
      "La ligne grise représente le \"noir\" : les autres courbes doivent être au dessus\n"
      "La ligne verte est la réponse du filtre vert\n"
      "En cas de problème essayer de régler le temps de pose manuellement (bouton mode manuel)"));
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Seven text lines plus 8 pixels of margin.
  Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 7 + 8);

  PanelManuel = new QFrame(this);
  PanelManuel->setObjectName(QStringLiteral("PanelManuel"));
  PanelManuel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  poseSE = new QSpinBox(PanelManuel);
  poseSE->setObjectName(QStringLiteral("poseSE"));
  poseSE->setAccessibleName(tr("Temps de pose"));
  // The model's ranges are set before the initial 10, so that value is clamped to them. The
  // valueChanged connections are made further down, so these first values never reach the logic.
  appliqueLimites();
  poseSE->setValue(10);
  BlancManuelBtn =
      bouton(tr("Cliquer ici pour tester le temps de pose"), QStringLiteral("BlancManuelBtn"),
             tr("Mettre une cuve avec le solvant puis cliquer "), PanelManuel);
  CouleurSpectroRG = groupeRadio(tr("Génération du spectro"),
                                 {tr("Reconnaissance automatique"),
                                  tr("bleu ou noir avant mai 2005"), tr("noir après mai 2005")},
                                 3, couleur_, QStringLiteral("CouleurSpectroRG"), PanelManuel);
  // Automatic recognition is checked until activation selects the spectrometer's own generation.
  couleur_->button(0)->setChecked(true);
  NbrePoseLabel = new QLabel(tr("Nombre de poses"), PanelManuel);
  NbrePoseEdit = new QLineEdit(PanelManuel);
  NbrePoseEdit->setObjectName(QStringLiteral("NbrePoseEdit"));
  // Read only: exposition fills it from the logic.
  NbrePoseEdit->setReadOnly(true);
  NbrePoseLabel->setBuddy(NbrePoseEdit);
  NbrePoseEdit->setAccessibleName(NbrePoseLabel->text());
  NbrePoseEdit->setMaximumWidth(80);
  auto* manuel = new QGridLayout(PanelManuel);
  manuel->addWidget(new QLabel(tr("Temps de pose"), PanelManuel), 0, 0);
  manuel->addWidget(poseSE, 0, 1);
  manuel->addWidget(BlancManuelBtn, 0, 2, 1, 2);
  manuel->addWidget(NbrePoseLabel, 1, 0);
  manuel->addWidget(NbrePoseEdit, 1, 1);
  manuel->addWidget(CouleurSpectroRG, 2, 0, 1, 4);
  manuel->setColumnStretch(3, 1);

  PaintBox1 = new TZoneTrace(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setMinimumHeight(207);
  // Draws the raw reference curves from the spectrometer's current data, with the green curve in
  // progress when the logic has one.
  PaintBox1->dessin = [this](vilmaro::ICanevas& c, int l, int h) {
    if (logique_.sortie) return; // nothing is drawn while the dialog closes
    vilmaro::TraceBrutEtalon(c, l, h, liaison_.spectro(), logique_.vertEnCours);
  };

  auto* references = new QGridLayout;
  references->addWidget(BlancBtn, 0, 0);
  references->addWidget(BlancCB, 0, 1);
  references->addWidget(Label2, 0, 2);
  references->addWidget(NoirBtn, 1, 0);
  references->addWidget(NoirCB, 1, 1);
  references->addWidget(Label1, 1, 2);
  references->addWidget(VertBtn, 2, 0);
  references->addWidget(VertCB, 2, 1);
  references->addWidget(Label3, 2, 2);
  references->setColumnStretch(2, 1);
  auto* commandes = new QHBoxLayout;
  commandes->addWidget(CloseBtn);
  commandes->addWidget(HelpBtn);
  commandes->addWidget(ManuelBtn);
  commandes->addStretch(1);
  auto* choix = new QHBoxLayout;
  choix->addWidget(AbsTransRG, 1);
  choix->addWidget(VertGB, 1);
  auto* tout = new QVBoxLayout(this);
  tout->addLayout(references);
  tout->addLayout(commandes);
  tout->addLayout(choix);
  tout->addWidget(LampeGB);
  tout->addWidget(Memo1);
  tout->addWidget(PanelManuel);
  tout->addWidget(PaintBox1, 1);

  // Tab follows the rows: the exposure count comes before the generation below it.
  QList<QWidget*> ordre{BlancBtn, NoirBtn, VertBtn, CloseBtn, HelpBtn, ManuelBtn};
  for (QAbstractButton* b : absTrans_->buttons()) ordre << b;
  ordre << filtreVertSE << LampeBtn << Memo1 << poseSE << BlancManuelBtn << NbrePoseEdit;
  for (QAbstractButton* b : couleur_->buttons()) ordre << b;
  // Chains each widget to the next, so Tab follows the list from the reference buttons down to the
  // generation choices.
  for (qsizetype i = 1; i < ordre.size(); ++i) setTabOrder(ordre[i - 1], ordre[i]);

  connect(BlancBtn, &QPushButton::clicked, this, [this] {
    // Marks a reference step as launched, so boutons moves the focus on once the reading ends.
    etapeLancee_ = true;
    logique_.BlancBtnClick();
  });
  connect(NoirBtn, &QPushButton::clicked, this, [this] {
    etapeLancee_ = true;
    logique_.NoirBtnClick();
  });
  connect(VertBtn, &QPushButton::clicked, this, [this] {
    etapeLancee_ = true;
    logique_.VertBtnClick();
  });
  connect(BlancManuelBtn, &QPushButton::clicked, this,
          [this] { logique_.BlancManuelBtnClick(poseSE->value()); });
  // Only user changes arrive here: the program's own updates (exposition, activation,
  // appliqueLimites) block the signal, so nothing echoes back to the logic.
  connect(poseSE, &QSpinBox::valueChanged, this, [this](int v) { logique_.poseSEChange(v); });
  connect(filtreVertSE, &QSpinBox::valueChanged, this, [this](int v) {
    logique_.filtreVertSEChange(v);
    // The filter's wavelength changes the drawing, so the checks and the plot are redone.
    redessine();
  });
  connect(couleur_, &QButtonGroup::idClicked, this, [this](int i) {
    logique_.CouleurSpectroRGClick(i);
    redessine();
  });
  connect(absTrans_, &QButtonGroup::idClicked, this,
          [this](int i) { logique_.AbsTransRGClick(i); });
  connect(ManuelBtn, &QPushButton::toggled, this, &TEtalonSpectroDlg::manuelClick);
  connect(LampeBtn, &QPushButton::clicked, this, &TEtalonSpectroDlg::lampeClick);
  connect(CloseBtn, &QPushButton::clicked, this, [this] {
    logique_.FermerClick();
    // accept passes through done, which may refuse to close while a reading cannot be ended.
    accept();
  });
  connect(HelpBtn, &QPushButton::clicked, this,
          [this] { aide_.ouvre(vilmaro::TContexteAide::Etalonnage, this); });

  resize(640, kHauteurManuel);
}

QImage TEtalonSpectroDlg::imageTrace() {
  return PaintBox1->image();
}

void TEtalonSpectroDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs at every showing, so a reopened dialog reflects the spectrometer's current state rather
  // than that of its last closing.
  activation();
}

void TEtalonSpectroDlg::appliqueLimites() {
  // The ranges the core gives for the current model.
  const vilmaro::TLimitesCapteur l = vilmaro::LimitesCapteur(liaison_.spectro());
  {
    const QSignalBlocker bloque(filtreVertSE);
    filtreVertSE->setRange(l.filtreVert.entierMini(), l.filtreVert.entierMaxi());
  }
  const QSignalBlocker bloque(poseSE);
  poseSE->setRange(l.pose.entierMini(), l.pose.entierMaxi());
  poseSE->setToolTip(
      tr("Temps de pose entre %1 et %2").arg(poseSE->minimum()).arg(poseSE->maximum()));
  poseSE->setStatusTip(poseSE->toolTip());
}

void TEtalonSpectroDlg::activation() {
  const vilmaro::Tspectro& s = liaison_.spectro();
  // Absorbance has id 0, transmittance id 1.
  absTrans_->button(s.isTransmittance ? 1 : 0)->setChecked(true);
  // A model that takes one exposure a reading has no count to show.
  const bool sansNombre = s.profil().poseUnique;
  NbrePoseLabel->setVisible(!sansNombre);
  NbrePoseEdit->setVisible(!sansNombre);
  appliqueLimites();
  // Only a generation with a matching button (ids 0 to 2) is checked; any other leaves the
  // previous choice.
  if (QAbstractButton* b = couleur_->button(static_cast<int>(s.couleurSpectro)))
    b->setChecked(true);
  // Brings the green filter and the exposure within the spin edits' limits, and MaJ.
  logique_.activation();
  {
    const QSignalBlocker bloque(filtreVertSE);
    filtreVertSE->setValue(vilmaro::lambdaFiltreVert);
  }
  majCoches();
  // A fresh showing forgets any step launched before and puts the focus on the next step to do.
  etapeLancee_ = false;
  focusEtape();
}

void TEtalonSpectroDlg::majCoches() {
  const vilmaro::Tspectro& s = liaison_.spectro();
  coche(NoirCB, s.getNoirFait());
  coche(BlancCB, s.blancFait);
  coche(VertCB, s.getVertFait());
  EchelleLabel->setText(texteAffiche(vilmaro::TexteEchelle(s)));
}

void TEtalonSpectroDlg::lampeClick() {
  // Without an etalonnageLampe callback the button does nothing.
  if (!etalonnageLampe) return;
  const vilmaro::TetalonnageLampe e = etalonnageLampe();
  // The lamp's result goes to its label; majCoches then refreshes the scale text and the checks.
  LampeLabel->setText(texteAffiche(vilmaro::TexteEtalonnageLampe(e)));
  majCoches();
  redessine();
}

void TEtalonSpectroDlg::redessine() {
  // Nothing is refreshed while the dialog closes.
  if (logique_.sortie) return;
  majCoches();
  PaintBox1->update();
}

QPushButton* TEtalonSpectroDlg::prochaineEtape() const {
  const vilmaro::Tspectro& s = liaison_.spectro();
  // Steps in order: black, then blank, then green, then Fermer. For example, with black done and
  // blank not, the blank comes next whatever the green's state.
  if (!s.getNoirFait()) return NoirBtn;
  if (!s.blancFait) return BlancBtn;
  if (!s.getVertFait()) return VertBtn;
  return CloseBtn;
}

void TEtalonSpectroDlg::focusEtape() {
  QPushButton* b = prochaineEtape();
  // A disabled step, during a reading, does not take the focus; boutons calls again once the
  // reading ends.
  if (b->isEnabled()) b->setFocus(Qt::OtherFocusReason);
}

void TEtalonSpectroDlg::boutons(const vilmaro::EtatBoutonsEtalon& etat) {
  NoirBtn->setEnabled(etat.noir);
  BlancBtn->setEnabled(etat.reference);
  VertBtn->setEnabled(etat.vert);
  CloseBtn->setEnabled(etat.fermer);
  BlancManuelBtn->setEnabled(etat.manuel);
  // The lamp follows "Noir", which is enabled only when no reading is under way.
  LampeBtn->setEnabled(etat.noir); // no reading under way
  // A reference taken ("Noir" is enabled again once no reading is under way): the
  // keyboard goes on to the next step, not to whatever the disabled button left
  // the focus on.
  if (etapeLancee_ && etat.noir) {
    etapeLancee_ = false;
    focusEtape();
  }
}

void TEtalonSpectroDlg::exposition(int pose, int nbrePose) {
  {
    // Blocked so that an exposure the logic chose is not sent back to it as a user change.
    const QSignalBlocker bloque(poseSE);
    poseSE->setValue(pose);
  }
  NbrePoseEdit->setText(QString::number(nbrePose));
}

void TEtalonSpectroDlg::blancCoche() {
  coche(BlancCB, true);
}

void TEtalonSpectroDlg::sablier(bool actif) {
  curseurSablier(actif);
}

void TEtalonSpectroDlg::message(const std::string& texte) {
  messageSansSablier(this, windowTitle(), texte);
}

void TEtalonSpectroDlg::manuelClick(bool enfonce) {
  PanelManuel->setVisible(enfonce);
  // Hiding the panel shrinks the dialog by the panel's preferred height.
  const int hauteur = enfonce ? kHauteurManuel : kHauteurManuel - PanelManuel->sizeHint().height();
  resize(width(), hauteur);
}

bool TEtalonSpectroDlg::demandeFermeture() {
  // A request that arrives while another is being handled is refused.
  if (enFermeture_) return false;
  enFermeture_ = true;
  // Waits, bounded, for the reading under way, then abandons it.
  const bool ok = logique_.fermeture();
  enFermeture_ = false;
  // A refusal keeps the dialog open and leaves the cursor as it is.
  if (ok) curseurSablier(false);
  return ok;
}

void TEtalonSpectroDlg::done(int resultat) {
  // Any close the logic refuses leaves the dialog open, whatever its result code.
  if (!demandeFermeture()) return;
  QDialog::done(resultat);
}

void TEtalonSpectroDlg::closeEvent(QCloseEvent* event) {
  // done() runs the close query; the close box goes through it too.
  event->ignore();
  reject();
}
