// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PanneauGraphe.h"

#include <QLabel>
#include <QVBoxLayout>

#include "qt/CanevasQt.h"
#include "ui/CouleursPB.h"
#include "ui/Oscillo.h"

namespace {

// A cursor label: opaque, tooltip colours, bold 16 px, sized to its text, hidden.
// The pointer goes through it to the plot, which keeps its mouse moves.
QLabel* etiquetteCurseur(QWidget* parent, const QString& nom) {
  // The label is a child of the panel, not of the plot, so it floats over the plot area and can
  // stand anywhere in the panel.
  auto* label = new QLabel(parent);
  label->setObjectName(nom);
  QFont fonte = TCanevasQt::fonteDeHauteur(QStringLiteral("DejaVu Sans"), 16, true);
  label->setFont(fonte);
  label->setAutoFillBackground(true);
  QPalette couleurs = label->palette();
  // The background is the palette's tooltip colour and the text is the active window text, so the
  // reading stays legible over whatever the plot has drawn.
  couleurs.setColor(QPalette::Window, couleurs.color(QPalette::ToolTipBase));
  couleurs.setColor(QPalette::WindowText, couleurs.color(QPalette::Active, QPalette::WindowText));
  label->setPalette(couleurs);
  // A value read from the plot is always shown as plain text, never read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->hide();
  return label;
}

} // namespace

TPanneauGraphe::TPanneauGraphe(vilmaro::TgrapheZVT& graphe, QWidget* parent)
    : QFrame(parent), oscillo_(new TOscillo(graphe, this)), couleurs_(new TCouleursPB(this)),
      labelX_(etiquetteCurseur(this, QStringLiteral("LabelX"))),
      labelY_(etiquetteCurseur(this, QStringLiteral("LabelY"))) {
  setObjectName(QStringLiteral("Panel1"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  auto* disposition = new QVBoxLayout(this);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->setSpacing(0);
  // Stretch 1 gives the plot every pixel of height that the colour bar does not take.
  disposition->addWidget(oscillo_, 1);
  disposition->addWidget(couleurs_);

  QPalette fond = oscillo_->palette();
  fond.setColor(QPalette::Window, Qt::white);
  oscillo_->setPalette(fond);

  // The bar keeps the address of the graph's LimiteCourbe, so later changes to the limits reach it
  // without a call; the graph must outlive the bar.
  couleurs_->setLimiteCourbe(&graphe.LimiteCourbe);
  oscillo_->setEtiquettes(labelX_, labelY_);
  // After each full redraw of the plot the bar repaints, keeping its colours in step with the
  // plot; the edges the signal passes are not used here.
  connect(oscillo_, &TOscillo::graphRedessine, couleurs_,
          [this](int, int) { couleurs_->update(); });
}
