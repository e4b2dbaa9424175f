// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ImagesGraphe.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpinBox>

#include "qt/ImageGraphe.h"
#include "qt/TraductionsQt.h"
#include "ui/BoutonsDialogue.h"

namespace images_graphe {

namespace {

// The save dialog's filters, in the language spoken (hence made when asked, not at start).
struct Filtres {
  // Each of these strings is both shown in the save dialog and compared with the filter the user
  // chose, so Enregistre builds a single Filtres and uses it for both. The first three filters
  // share "*.png" and differ only in their text.
  QString png = QCoreApplication::translate("ImagesGraphe", "Image PNG, taille du graphe (*.png)");
  QString pngDouble = QCoreApplication::translate(
      "ImagesGraphe", "Image PNG, échelle 2 pour écran haute densité (*.png)");
  QString pngChoisie =
      QCoreApplication::translate("ImagesGraphe", "Image PNG, taille choisie (*.png)");
  QString svg = QCoreApplication::translate("ImagesGraphe", "Image SVG, vectorielle (*.svg)");
};

// Limits each side to TailleImageMaxi / echelle (integer division) and then raises it to
// TailleImageMini, so the mini bound wins if the two cross. With echelle 2, a side is cut to half
// of TailleImageMaxi, so the picture stays within TailleImageMaxi pixels once drawn at scale 2.
QSize bornee(QSize taille, int echelle = 1) {
  return taille.boundedTo(QSize(TailleImageMaxi / echelle, TailleImageMaxi / echelle))
      .expandedTo(QSize(TailleImageMini, TailleImageMini));
}

// The picture's size and scale, the plot's size offered first. False when abandoned.
bool DemandeTaille(QWidget* parent, QSize& taille, int& echelle) {
  // The dialog lives on the stack and owns the spin boxes, the combo box and the layout made
  // below.
  QDialog dialogue(parent);
  dialogue.setWindowTitle(QCoreApplication::translate("ImagesGraphe", "Taille de l'image"));
  auto* largeur = new QSpinBox(&dialogue);
  auto* hauteur = new QSpinBox(&dialogue);
  for (QSpinBox* b : {largeur, hauteur}) {
    b->setRange(TailleImageMini, TailleImageMaxi);
    b->setSuffix(QStringLiteral(" px"));
  }
  // QSpinBox clamps these starting values into the range just set, so a plot smaller than
  // TailleImageMini is offered at that minimum.
  largeur->setValue(taille.width());
  hauteur->setValue(taille.height());
  auto* choixEchelle = new QComboBox(&dialogue);
  // The item data (1 or 2) is what is read back as echelle once the dialog is accepted.
  choixEchelle->addItem(QStringLiteral("1 ×"), 1);
  choixEchelle->addItem(QCoreApplication::translate("ImagesGraphe", "2 × (écran haute densité)"),
                        2);
  auto* grille = new QFormLayout(&dialogue);
  grille->addRow(QCoreApplication::translate("ImagesGraphe", "&Largeur :"), largeur);
  grille->addRow(QCoreApplication::translate("ImagesGraphe", "&Hauteur :"), hauteur);
  grille->addRow(QCoreApplication::translate("ImagesGraphe", "É&chelle :"), choixEchelle);
  grille->addRow(boutonsOkAbandon(&dialogue));
  // On cancel, neither taille nor echelle is touched.
  if (dialogue.exec() != QDialog::Accepted) return false;
  echelle = choixEchelle->currentData().toInt();
  // The chosen size is bounded with the chosen scale. For example, the largest width entered with
  // "2 ×" is cut to TailleImageMaxi / 2.
  taille = bornee(QSize(largeur->value(), hauteur->value()), echelle);
  return true;
}

} // namespace

// Runs the file dialog, settles the format and the scale from the filter chosen, asks for a size
// only for the "taille choisie" filter, and then draws through EnregistreGraphe. It returns an
// empty string on cancel or failure.
QString Enregistre(QWidget* parent, vilmaro::TvueGraphe& vue, QSize taille) {
  QFileDialog dialogue(parent,
                       QCoreApplication::translate("ImagesGraphe", "Enregistrer le graphe"));
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  dialogue.setFileMode(QFileDialog::AnyFile);
  const Filtres f;
  dialogue.setNameFilters({f.png, f.pngDouble, f.pngChoisie, f.svg});
  dialogue.setDefaultSuffix(QStringLiteral("png"));
  // Picking the SVG filter switches the suffix added to a bare name to "svg", and any other filter
  // switches it back to "png". The SVG text is captured by value for the comparison.
  QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
                   [&dialogue, svg = f.svg](const QString& choisi) {
                     dialogue.setDefaultSuffix(choisi == svg ? QStringLiteral("svg")
                                                             : QStringLiteral("png"));
                   });
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
  QString nom = dialogue.selectedFiles().front();
  const QString filtre = dialogue.selectedNameFilter();
  // The filter says the format when the name does not.
  if (!FormatImageDe(nom.toStdString()))
    nom += filtre == f.svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  // Only the scale-2 filter starts at 2. The "taille choisie" filter can still change the scale
  // through DemandeTaille.
  int echelle = filtre == f.pngDouble ? 2 : 1;
  QSize t = taille;
  // The size dialog comes only after a file is chosen and offers the plot's own size. Abandoning
  // it abandons the whole save.
  if (filtre == f.pngChoisie && !DemandeTaille(parent, t, echelle)) return {};
  // Applies to every filter, so the plot size passed by the caller is bounded too.
  t = bornee(t, echelle);
  std::string erreur;
  // EnregistreGraphe fills erreur when it fails, and that text is shown in the warning box.
  if (!EnregistreGraphe(vue, nom.toStdString(), t.width(), t.height(), erreur, echelle)) {
    QMessageBox::warning(parent,
                         QCoreApplication::translate("ImagesGraphe", "Enregistrer le graphe"),
                         QString::fromStdString(erreur));
    return {};
  }
  return nom;
}

void Copie(vilmaro::TvueGraphe& vue, QSize taille) {
  // The clipboard copy is always at scale 1, bounded like a saved PNG.
  const QSize t = bornee(taille);
  QGuiApplication::clipboard()->setImage(ImageGraphe(vue, t.width(), t.height()));
}

void Imprime(QWidget* parent, vilmaro::TvueGraphe& vue, const QString& titre) {
  // The printer is high-resolution and landscape. The preview dialog drives every rendering, both
  // on screen and to paper.
  QPrinter imprimante(QPrinter::HighResolution);
  imprimante.setPageOrientation(QPageLayout::Landscape);
  imprimante.setDocName(titre);
  QPrintPreviewDialog apercu(&imprimante, parent);
  apercu.setWindowTitle(QCoreApplication::translate("ImagesGraphe", "Imprimer le graphe"));
  // The date is formatted once, before the dialog opens, so each repaint of the preview shows the
  // same time. Its format is translatable.
  const QString date =
      localeDesTextes().toString(QDateTime::currentDateTime(),
                                 QCoreApplication::translate("ImagesGraphe", "d MMMM yyyy, HH:mm"));
  QObject::connect(
      &apercu, &QPrintPreviewDialog::paintRequested, &apercu, [&vue, titre, date](QPrinter* p) {
        QPainter peintre(p);
        const QRect page = peintre.viewport();
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setPointSize(14);
        fonte.setBold(true);
        peintre.setFont(fonte);
        // The heading band is two lines of the 14-point bold font tall. The plot takes the rest of
        // the page below it.
        const int haut = peintre.fontMetrics().height() * 2;
        peintre.drawText(QRect(page.left(), page.top(), page.width(), haut),
                         Qt::AlignLeft | Qt::AlignVCenter, titre + " — " + date);
        // The plot at a screen-like size, so that its text reads on paper, scaled to the page:
        // the renderer lays its text out for screen pixels.
        const QRect zone(page.left(), page.top() + haut, page.width(), page.height() - haut);
        // The width is fixed at 1100 pixels and the height follows the zone's aspect ratio. For
        // example, a 9000×6000 zone gives 1100×733. The max(1, …) guards a zero-width zone, and
        // the bound may break the ratio on a very tall zone.
        const QSize pixels = QSize(1100, 1100 * zone.height() / std::max(1, zone.width()))
                                 .boundedTo(QSize(TailleImageMaxi, TailleImageMaxi));
        const QImage image = ImageGraphe(vue, pixels.width(), pixels.height());
        // drawImage stretches the 1100-pixel-wide picture to fill the whole zone.
        peintre.drawImage(zone, image);
      });
  apercu.exec();
}

} // namespace images_graphe
