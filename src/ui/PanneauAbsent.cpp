// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PanneauAbsent.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "liaison/DetectionPylex.h"

namespace {

// Gives a frame the red alert look: a raised two-pixel box whose own background is filled with the
// palette's Window colour (red), with white text for the children that inherit the palette.
void enRouge(QFrame* panneau) {
  panneau->setFrameStyle(QFrame::Box | QFrame::Raised);
  panneau->setLineWidth(2);
  panneau->setAutoFillBackground(true);
  QPalette p = panneau->palette();
  p.setColor(QPalette::Window, QColor(220, 0, 0));
  p.setColor(QPalette::WindowText, Qt::white);
  panneau->setPalette(p);
}

// The size is the inherited font's point size plus `increment`: with a 9-point base and increment
// 4 the label shows at 13 points. Word wrap lets long texts fold to the panel's width.
QLabel* etiquetteGrasse(const QString& texte, QWidget* parent, int increment = 2) {
  auto* l = new QLabel(texte, parent);
  QFont f = l->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + increment);
  l->setFont(f);
  l->setWordWrap(true);
  return l;
}

} // namespace

TPanneauAbsent::TPanneauAbsent(QWidget* parent)
    : QFrame(parent), etiquette_(etiquetteGrasse(tr("Pylex non connectée"), this, 4)),
      eteindre_(new QLabel(tr("Eteindre Pylex pendant 5 s puis rallumer"), this)),
      deconnecter_(new QLabel(tr("Déconnecter Pylex Lab puis le reconnecter"), this)),
      verifier_(new QPushButton(tr("Vérifier puis cliquer ici"), this)),
      abandon_(new QPushButton(tr("Abandon"), this)), groupe_(new QGroupBox(tr("Pylex"), this)),
      modeles_(new QButtonGroup(this)) {
  // The object names on the panel and its children let the rest of the program find them by name.
  setObjectName(QStringLiteral("PylexAbsent"));
  enRouge(this);
  etiquette_->setObjectName(QStringLiteral("AbsentLabel"));
  verifier_->setObjectName(QStringLiteral("ComBtn"));
  verifier_->setToolTip(tr("Test"));
  verifier_->setStatusTip(tr("Test"));
  abandon_->setObjectName(QStringLiteral("EscapeBtn"));
  groupe_->setObjectName(QStringLiteral("PylexRG"));
  // The buttons and the group box fill their own background with a fresh default palette, so they
  // do not take on the red and white that enRouge set on the panel.
  for (QPushButton* b : {verifier_, abandon_}) {
    b->setAutoFillBackground(true);
    b->setPalette(QPalette());
  }
  groupe_->setAutoFillBackground(true);
  groupe_->setPalette(QPalette());

  auto* colonne = new QVBoxLayout(groupe_);
  // One radio per model, with the model's enum value as its id, so retireModele and
  // selectionneModele find a button by that value.
  for (int i = 0; i < static_cast<int>(vilmaro::NbreModelesPylex); ++i) {
    auto* r = new QRadioButton(
        QString::fromStdString(vilmaro::itemChoixPylex(static_cast<vilmaro::Tpylex>(i))), groupe_);
    r->setObjectName(QStringLiteral("PylexRG%1").arg(i));
    modeles_->addButton(r, i);
    colonne->addWidget(r);
  }
  // The first model starts chosen, so modeleSelectionne gives 0 rather than -1 before any click.
  modeles_->button(0)->setChecked(true);
  // The panel passes its buttons' clicks on as its own signals: owners connect to the panel, never
  // to its children.
  connect(modeles_, &QButtonGroup::idClicked, this, &TPanneauAbsent::modeleClique);
  connect(verifier_, &QPushButton::clicked, this, &TPanneauAbsent::verifierClique);
  connect(abandon_, &QPushButton::clicked, this, &TPanneauAbsent::abandonClique);

  auto* gauche = new QVBoxLayout;
  gauche->addWidget(etiquette_);
  gauche->addSpacing(8);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(verifier_);
  boutons->addWidget(abandon_);
  boutons->addStretch(1);
  gauche->addLayout(boutons);
  gauche->addSpacing(8);
  gauche->addWidget(eteindre_);
  gauche->addWidget(deconnecter_);
  gauche->addStretch(1);
  auto* tout = new QHBoxLayout(this);
  tout->setContentsMargins(16, 12, 12, 12);
  tout->addLayout(gauche, 1);
  tout->addWidget(groupe_);
  // Widths are measured once the children exist; changeEvent and setEtiquette measure them again
  // later.
  ajusteLargeurs();
}

namespace {

// A device path wraps after its "/" and "-" only, not inside a name: a zero-width
// space after each marks the place.
QString coupuresApresSeparateurs(const QString& texte) {
  QString t;
  // Each "/" and "-" is followed by a zero-width space: "/dev/ttyUSB0" becomes "/", ZWSP, "dev/",
  // ZWSP, "ttyUSB0", so a break can fall only at those marks.
  for (const QChar c : texte) {
    t += c;
    if (c == u'/' || c == u'-') t += QChar(0x200B);
  }
  return t;
}

} // namespace

void TPanneauAbsent::setEtiquette(const QString& texte) {
  texte_ = texte;
  // The label shows the marked text, while texte_ keeps the bare text, so etiquette() returns
  // exactly what was given.
  etiquette_->setText(coupuresApresSeparateurs(texte));
  // New text can change the longest unbreakable piece, so the minimum width is measured again.
  ajusteLargeurs();
}

QString TPanneauAbsent::etiquette() const {
  return texte_;
}

void TPanneauAbsent::changeEvent(QEvent* evenement) {
  QFrame::changeEvent(evenement);
  // The base class applies the new font first; every width measured with the old font is then
  // stale.
  if (evenement->type() == QEvent::FontChange) ajusteLargeurs();
}

void TPanneauAbsent::ajusteLargeurs() {
  // The style's button is barely wider than its text, which then touches its edge:
  // two characters of room.
  // Measured with the panel's font, which the buttons take.
  const QFontMetrics fmBoutons(font());
  // Text advance plus four average character widths: for "Abandon" with an advance of 50 px and 7
  // px per average character, the minimum is 50 + 28 = 78 px.
  for (QPushButton* b : {verifier_, abandon_})
    b->setMinimumWidth(fmBoutons.horizontalAdvance(b->text()) + 4 * fmBoutons.averageCharWidth());
  // The label is at least as wide as its longest piece that may not be broken.
  // Pieces end at a space or at a zero-width space (cut by hand: no regular expression
  // engine to load at start for two characters).
  const QFontMetrics fm(etiquette_->font());
  int plusLong = 0;
  const QString texte = etiquette_->text();
  qsizetype debut = 0;
  // i runs one past the end so that the last piece, which has no separator after it, is measured
  // too, and debut skips each separator. For "/" ZWSP "dev/" ZWSP "ttyUSB0" the pieces are "/",
  // "dev/" and "ttyUSB0".
  for (qsizetype i = 0; i <= texte.size(); ++i)
    if (i == texte.size() || texte[i] == u' ' || texte[i] == QChar(0x200B)) {
      plusLong = std::max(plusLong, fm.horizontalAdvance(texte.mid(debut, i - debut)));
      debut = i + 1;
    }
  etiquette_->setMinimumWidth(plusLong + 2);
}

void TPanneauAbsent::etiquettes(bool eteindre, bool deconnecter) {
  // Each hint is shown or hidden on its own; the layout closes up the space of a hidden one.
  eteindre_->setVisible(eteindre);
  deconnecter_->setVisible(deconnecter);
}

void TPanneauAbsent::retireModele(vilmaro::Tpylex modele) {
  QAbstractButton* bouton = modeles_->button(static_cast<int>(modele));
  // An unknown or already removed model is ignored, and the last remaining button is never
  // removed, so at least one model stays on offer.
  if (bouton == nullptr || modeles_->buttons().size() <= 1) return;
  const bool choisi = bouton->isChecked();
  // removeButton only takes the radio out of the group; deleting it also takes it out of the group
  // box and its layout.
  modeles_->removeButton(bouton);
  delete bouton;
  // The first of the group's remaining buttons becomes the choice, so a checked id always exists
  // after a removal.
  if (choisi) modeles_->buttons().front()->setChecked(true);
}

void TPanneauAbsent::selectionneModele(int index) {
  // An index with no button (removed, or out of range) changes nothing.
  if (QAbstractButton* b = modeles_->button(index)) b->setChecked(true);
}

int TPanneauAbsent::modeleSelectionne() const {
  // The id is the model's enum value, not a position, and is -1 only when no button is checked.
  return modeles_->checkedId();
}

int TPanneauAbsent::nbreModeles() const {
  // After removals this can be smaller than NbreModelesPylex, and the remaining ids need not be
  // consecutive.
  return static_cast<int>(modeles_->buttons().size());
}

QRadioButton* TPanneauAbsent::boutonModele(int index) const {
  // Null for a removed or unknown index.
  return qobject_cast<QRadioButton*>(modeles_->button(index));
}

// Same red look as the absent panel; the first label starts empty until setTexte fills it.
TPanneauAttente::TPanneauAttente(QWidget* parent)
    : QFrame(parent), texte_(etiquetteGrasse(QString(), this, 4)) {
  setObjectName(QStringLiteral("PanelAttente"));
  enRouge(this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(24, 16, 24, 16);
  texte_->setAlignment(Qt::AlignCenter);
  l->addWidget(texte_);
  QLabel* patientez = etiquetteGrasse(tr("Patientez"), this, 2);
  patientez->setAlignment(Qt::AlignCenter);
  l->addWidget(patientez);
}

void TPanneauAttente::setTexte(const QString& texte) {
  texte_->setText(texte);
}
