// SPDX-License-Identifier: GPL-3.0-or-later
// The link's, the reading dialogs', the window life's and the export's views of the
// main window.
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <vector>

#include "acquisition/ApresReferences.h"
#include "modele/ProfilMode.h"
#include "qt/TexteAffiche.h"
#include "systeme/CadreFenetre.h"
#include "ui/BlancBeerDlg.h"
#include "ui/DialogueEtalonnage.h"
#include "ui/FenetreConstantes.h"
#include "ui/LambdaDlg.h"
#include "ui/Oscillo.h"
#include "ui/PanneauAbsent.h"
#include "ui/PanneauGraphe.h"
#include "ui/Sablier.h"
#include "ui/ZVTmainFormVues.h"

using vilmaro::TControleAcq;

// --- the link

void TZVTmainForm::VueLien::panneauStatut(const std::string& texte) {
  f_.panneau0_->setText(texteAffiche(texte));
}

// Shows the panel with the new label, lays the panels out once it is visible, and then raises it
// above the other widgets. Focus goes first to the panel and then to its verify button when it has
// one. If `boutonVerifier` returns null, focus stays on the panel itself.
void TZVTmainForm::VueLien::afficheAbsent(const std::string& etiquette) {
  f_.absent_->setEtiquette(texteAffiche(etiquette));
  f_.absent_->show();
  f_.placePanneaux();
  f_.absent_->raise();
  f_.absent_->setFocus();
  if (QWidget* b = f_.absent_->boutonVerifier()) b->setFocus();
}

void TZVTmainForm::VueLien::cacheAbsent() {
  f_.absent_->hide();
}

void TZVTmainForm::VueLien::etiquettesAbsent(bool eteindre, bool deconnecter) {
  f_.absent_->etiquettes(eteindre, deconnecter);
}

void TZVTmainForm::VueLien::retireChoixModele(vilmaro::Tpylex modele) {
  f_.absent_->retireModele(modele);
}

void TZVTmainForm::VueLien::selectionneModele(vilmaro::Tpylex modele) {
  // The panel selects by integer, so the model's enum value is passed as its underlying number.
  f_.absent_->selectionneModele(static_cast<int>(modele));
}

void TZVTmainForm::VueLien::sablier(bool actif) {
  curseurSablier(actif);
}

// The text is replaced even when the panel is being hidden. Layout and raising are done only on
// showing, since a hidden panel needs neither.
void TZVTmainForm::VueLien::panneauAttente(bool visible, const std::string& texte) {
  f_.attente_->setTexte(texteAffiche(texte));
  f_.attente_->setVisible(visible);
  if (visible) {
    f_.placePanneaux();
    f_.attente_->raise();
  }
}

// The window is given as parent and the application's name is passed along with the text.
void TZVTmainForm::VueLien::message(const std::string& texte) {
  messageSansSablier(&f_, QApplication::applicationName(), texte);
}

// The session stops the timer and sets the mode up itself.
void TZVTmainForm::VueLien::arreteTimer() {}
void TZVTmainForm::VueLien::ChangeModeAcq() {}
void TZVTmainForm::VueLien::InterfaceTrouvee() {}

// Only modes whose profile has no parameter (`pmAucun`) redraw the oscillo after each spectrum is
// read. In any other mode this call leaves the plot as it is.
void TZVTmainForm::VueLien::spectreLu() {
  if (vilmaro::profilMode(f_.donnees().ModeAcq).parametre == vilmaro::TparametreMode::pmAucun)
    f_.Panel1->Oscillo()->Refresh();
}

// --- the dialogs the readings refresh

bool TZVTmainForm::Lectures::sortieEtalon() const {
  // Not built yet: as a dialog never opened.
  return f_.etalonDlg_ != nullptr && f_.etalonDlg_->logique().sortie;
}

// Unlike `sortieEtalon`, this goes through the `etalonDlg()` accessor rather than reading the
// `etalonDlg_` pointer directly.
void TZVTmainForm::Lectures::MaJEtalon() {
  f_.etalonDlg()->logique().MaJ();
}

// Returns false while the lambda dialog does not exist; otherwise it returns that dialog logic's
// `sortie` flag.
bool TZVTmainForm::Lectures::sortieLambda() const {
  return f_.lambdaDlg_ != nullptr && f_.lambdaDlg_->logique().sortie;
}

void TZVTmainForm::Lectures::MaJLambda() {
  f_.lambdaDlg()->logique().MaJ();
}

// Returns true when `blancBeerDlg_` is null, the reverse of `sortieEtalon` and `sortieLambda`,
// which return false in that case.
bool TZVTmainForm::Lectures::sortieBeer() const {
  return f_.blancBeerDlg_ == nullptr || f_.blancBeerDlg_->logique().sortieBeer;
}

// Does nothing while the Beer blank dialog does not exist.
void TZVTmainForm::Lectures::MaJBlancBeer() {
  if (f_.blancBeerDlg_ != nullptr) f_.blancBeerDlg_->logique().MaJ();
}

// --- the window's life and its settings

bool TZVTmainForm::Cycle::avecReticule() const {
  // The reticle setting is held by the oscillo widget, so both reading and writing it go to
  // Panel1's oscillo.
  return f_.Panel1->Oscillo()->avecReticule();
}

void TZVTmainForm::Cycle::setAvecReticule(bool actif) {
  f_.Panel1->Oscillo()->setAvecReticule(actif);
}

vilmaro::TetatFenetre TZVTmainForm::Cycle::etatFenetre() const {
  // Minimised is tested first, so a window flagged both minimised and maximised reports
  // `efMinimise`.
  if (f_.isMinimized()) return vilmaro::TetatFenetre::efMinimise;
  if (f_.isMaximized()) return vilmaro::TetatFenetre::efMaximise;
  return vilmaro::TetatFenetre::efNormal;
}

// `setWindowState` replaces every state flag at once; for example, `efNormal` clears both
// minimised and maximised.
void TZVTmainForm::Cycle::setEtatFenetre(vilmaro::TetatFenetre etat) {
  switch (etat) {
  case vilmaro::TetatFenetre::efMinimise:
    f_.setWindowState(Qt::WindowMinimized);
    break;
  case vilmaro::TetatFenetre::efMaximise:
    f_.setWindowState(Qt::WindowMaximized);
    break;
  case vilmaro::TetatFenetre::efNormal:
    f_.setWindowState(Qt::WindowNoState);
    break;
  }
}

// Returns the outer rectangle, frame included, of the normal geometry. Example: client at
// (108,131) sized 800x600 with an outer frame at (100,100) sized 816x639 gives `bordL` 8, `bordH`
// 31, `extraL` 16 and `extraH` 39. The result is height 639, width 816, top 100, left 100.
vilmaro::TgeometrieFenetre TZVTmainForm::Cycle::geometrie() const {
  // The normal size and place, also while maximised or minimised.
  const QRect client = f_.normalGeometry().isValid() ? f_.normalGeometry() : f_.geometry();
  // The frame's borders are measured on the current geometry and then applied to the normal one.
  const QRect cadre = f_.frameGeometry();
  const int bordL = f_.geometry().x() - cadre.x();
  const int bordH = f_.geometry().y() - cadre.y();
  const int extraL = cadre.width() - f_.geometry().width();
  const int extraH = cadre.height() - f_.geometry().height();
  return {client.height() + extraH, client.width() + extraL, client.y() - bordH,
          client.x() - bordL};
}

// Turns a stored outer rectangle back into a client size by removing the current frame extras,
// after `PlaceFenetre` has fitted it to the available area of the screens.
void TZVTmainForm::Cycle::setGeometrie(const vilmaro::TgeometrieFenetre& g) {
  const int extraL = f_.frameGeometry().width() - f_.geometry().width();
  const int extraH = f_.frameGeometry().height() - f_.geometry().height();
  // On a screen, whatever the file holds: a place stored on a screen that is no
  // longer there, or values no screen can show, bring the window on the current one.
  std::vector<vilmaro::TRectangle> ecrans;
  // Copies a `QRect` into a `TRectangle` in the order x, y, width, height.
  const auto rectangle = [](const QRect& r) {
    return vilmaro::TRectangle{r.x(), r.y(), r.width(), r.height()};
  };
  for (const QScreen* ecran : QGuiApplication::screens())
    ecrans.push_back(rectangle(ecran->availableGeometry()));
  // The current screen's area is passed as an empty rectangle when the window has no screen. The
  // minimum is given as an outer size: a 400x300 minimum with a 16x39 frame becomes 416x339.
  const vilmaro::TRectangle cadre = vilmaro::PlaceFenetre(
      {g.gauche, g.haut, g.largeur, g.hauteur}, ecrans,
      f_.screen() != nullptr ? rectangle(f_.screen()->availableGeometry()) : vilmaro::TRectangle{},
      f_.minimumWidth() + extraL, f_.minimumHeight() + extraH);
  // Example: an 816x639 outer rectangle with extras of 16 and 39 gives a client size of 800x600.
  // `expandedTo` then raises each side to at least the minimum size.
  const QSize taille =
      QSize(cadre.largeur - extraL, cadre.hauteur - extraH).expandedTo(f_.minimumSize());
  const QPoint coin(cadre.x, cadre.y);
  // In these states the rectangle is applied in one `setGeometry` call, the frame tracking below
  // is skipped, and `geometrieLue_` is left as it was.
  if (f_.isMaximized() || f_.isMinimized()) {
    f_.setGeometry(QRect(coin, taille));
    return;
  }
  // The frame a window manager adds comes after the window shows, with no event
  // of its own: until it is known the saved outer size would become the client's,
  // a little larger at each start. For 3 s the size is applied again whenever the
  // frame's size changes (recadre).
  if (!f_.geometrieLue_) {
    // The timer is a child of the window, so it goes with the window. Only one timer runs: a
    // second call within the 3 s finds `geometrieLue_` set and only replaces the stored values,
    // and the running timer keeps its first deadline.
    auto* veille = new QTimer(&f_);
    veille->setInterval(50);
    // The deadline is started when the lambda is built, so the 3 s count from the call that
    // created the timer. Every 50 ms `recadre` runs before the deadline is checked.
    QObject::connect(veille, &QTimer::timeout, &f_, [&f = f_, veille, fin = QDeadlineTimer(3000)] {
      f.recadre();
      if (!fin.hasExpired()) return;
      // Clearing `geometrieLue_` ends the tracking, so the next `setGeometrie` starts a new timer.
      f.geometrieLue_.reset();
      veille->deleteLater();
    });
    veille->start();
  }
  // These hold the requested geometry and the frame extras it was computed with, for `recadre` to
  // use.
  f_.geometrieLue_ = g;
  f_.cadreApplique_ = QSize(extraL, extraH);
  // `resize` takes the client size while `move` takes the outer top-left corner, since a window's
  // position includes its frame.
  f_.resize(taille);
  f_.move(coin);
}

// --- the export

void TZVTmainForm::Hote::SuspendAcq() {
  f_.acquisition().SuspendAcq();
}

void TZVTmainForm::Hote::ReprendAcq() {
  f_.acquisition().ReprendAcq();
}

bool TZVTmainForm::Hote::ExecuteConstantes(vilmaro::TConstantePage&) {
  return f_.constantesDlg()->exec() == QDialog::Accepted;
}

std::optional<std::string>
TZVTmainForm::Hote::DemandeFichier(const vilmaro::TFormatFichier& format) {
  const auto filtre = [](const std::string& nom, const std::string& extension) {
    return QStringLiteral("%1 (*.%2)")
        .arg(QString::fromStdString(nom), QString::fromStdString(extension));
  };
  // Builds one name filter per format, the main one first, with a parallel list of extensions at
  // the same indexes. The main extension is the default suffix until another filter is chosen.
  QFileDialog dialogue(&f_, QString::fromStdString(format.titre));
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  QStringList filtres{filtre(format.nom, format.extension)};
  QStringList extensions{QString::fromStdString(format.extension)};
  for (const auto& [nom, extension] : format.autres) {
    filtres << filtre(nom, extension);
    extensions << QString::fromStdString(extension);
  }
  dialogue.setNameFilters(filtres);
  dialogue.setDefaultSuffix(extensions.front());
  // A name typed without extension takes the kind chosen.
  QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
                   [&dialogue, filtres, extensions](const QString& choisi) {
                     // The chosen filter is looked up in the captured list; a filter text not
                     // found there leaves the suffix unchanged.
                     const auto i = filtres.indexOf(choisi);
                     if (i >= 0) dialogue.setDefaultSuffix(extensions[i]);
                   });
  dialogue.setFileMode(QFileDialog::AnyFile);
  // Returns no value on cancel, or when no file was selected; otherwise it returns the first
  // selected path.
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
    return std::nullopt;
  return dialogue.selectedFiles().front().toStdString();
}

std::optional<std::string> TZVTmainForm::Hote::DemandeOuverture() {
  QFileDialog dialogue(&f_, TZVTmainForm::tr("Ouvrir des données"));
  dialogue.setAcceptMode(QFileDialog::AcceptOpen);
  dialogue.setFileMode(QFileDialog::ExistingFile);
  dialogue.setNameFilters({TZVTmainForm::tr("Données Vilmaro (*.vilmaro *.kvx *.txt)"),
                           TZVTmainForm::tr("Fichier Vilmaro (*.vilmaro)"),
                           TZVTmainForm::tr("Fichier Curvalis (*.kvx)"),
                           TZVTmainForm::tr("Fichier texte (*.txt)"),
                           TZVTmainForm::tr("Tous les fichiers (*)")});
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
    return std::nullopt;
  return dialogue.selectedFiles().front().toStdString();
}

void TZVTmainForm::Hote::setSablier(bool sablier) {
  curseurSablier(sablier);
}

// A minimised window is first restored to its normal state so that raising and activating it has
// something visible to act on.
void TZVTmainForm::Hote::PrendFocus() {
  if (f_.isMinimized()) f_.showNormal();
  f_.raise();
  f_.activateWindow();
}
