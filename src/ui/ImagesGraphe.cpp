#include "ui/ImagesGraphe.h"

#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "qt/ImageGraphe.h"

namespace images_graphe {

namespace {

const QString kPng = QStringLiteral("Image PNG, taille du graphe (*.png)");
const QString kPngDouble = QStringLiteral("Image PNG, taille double (*.png)");
const QString kSvg = QStringLiteral("Image SVG, vectorielle (*.svg)");

QSize bornee(QSize taille) {
  return taille.boundedTo(QSize(TailleImageMaxi, TailleImageMaxi))
      .expandedTo(QSize(TailleImageMini, TailleImageMini));
}

} // namespace

QString Enregistre(QWidget* parent, vilmaro::TvueGraphe& vue, QSize taille) {
  QFileDialog dialogue(parent, QStringLiteral("Enregistrer le graphe"));
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  dialogue.setFileMode(QFileDialog::AnyFile);
  dialogue.setNameFilters({kPng, kPngDouble, kSvg});
  dialogue.setDefaultSuffix(QStringLiteral("png"));
  QObject::connect(
      &dialogue, &QFileDialog::filterSelected, &dialogue, [&dialogue](const QString& f) {
        dialogue.setDefaultSuffix(f == kSvg ? QStringLiteral("svg") : QStringLiteral("png"));
      });
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
  QString nom = dialogue.selectedFiles().front();
  const QString filtre = dialogue.selectedNameFilter();
  // The filter says the format when the name does not.
  if (!FormatImageDe(nom.toStdString()))
    nom += filtre == kSvg ? QStringLiteral(".svg") : QStringLiteral(".png");
  const QSize t = bornee(filtre == kPngDouble ? taille * 2 : taille);
  std::string erreur;
  if (!EnregistreGraphe(vue, nom.toStdString(), t.width(), t.height(), erreur)) {
    QMessageBox::warning(parent, QStringLiteral("Enregistrer le graphe"),
                         QString::fromStdString(erreur));
    return {};
  }
  return nom;
}

void Copie(vilmaro::TvueGraphe& vue, QSize taille) {
  const QSize t = bornee(taille);
  QGuiApplication::clipboard()->setImage(ImageGraphe(vue, t.width(), t.height()));
}

void Imprime(QWidget* parent, vilmaro::TvueGraphe& vue, const QString& titre) {
  QPrinter imprimante(QPrinter::HighResolution);
  imprimante.setPageOrientation(QPageLayout::Landscape);
  imprimante.setDocName(titre);
  QPrintPreviewDialog apercu(&imprimante, parent);
  apercu.setWindowTitle(QStringLiteral("Imprimer le graphe"));
  const QString date =
      QLocale(QLocale::French)
          .toString(QDateTime::currentDateTime(), QStringLiteral("d MMMM yyyy, HH:mm"));
  QObject::connect(
      &apercu, &QPrintPreviewDialog::paintRequested, &apercu, [&vue, titre, date](QPrinter* p) {
        QPainter peintre(p);
        const QRect page = peintre.viewport();
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setPointSize(14);
        fonte.setBold(true);
        peintre.setFont(fonte);
        const int haut = peintre.fontMetrics().height() * 2;
        peintre.drawText(QRect(page.left(), page.top(), page.width(), haut),
                         Qt::AlignLeft | Qt::AlignVCenter, titre + " — " + date);
        // The plot at a screen-like size, so that its text reads on paper, scaled to the page:
        // the renderer lays its text out for screen pixels.
        const QRect zone(page.left(), page.top() + haut, page.width(), page.height() - haut);
        const QSize pixels = QSize(1100, 1100 * zone.height() / std::max(1, zone.width()))
                                 .boundedTo(QSize(TailleImageMaxi, TailleImageMaxi));
        const QImage image = ImageGraphe(vue, pixels.width(), pixels.height());
        peintre.drawImage(zone, image);
      });
  apercu.exec();
}

} // namespace images_graphe
