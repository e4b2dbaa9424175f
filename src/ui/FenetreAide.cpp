// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FenetreAide.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The character as the search compares it: without its accent, its case or the
// typographer's apostrophe and spaces, so that "etalonnage" finds "Étalonnage". One
// character for one, so that a match's place in the folded text is its place in the page.
QChar plie(QChar c) {
  // A canonically decomposed character keeps only the first character of its decomposition, its
  // base letter: "É" decomposes to "E" plus a combining accent and folds to "E". One character
  // still yields one character.
  if (c.decompositionTag() == QChar::Canonical) {
    const QString base = c.decomposition();
    if (!base.isEmpty()) c = base.at(0);
  }
  // Curly single quotes become the plain apostrophe, and the no-break and narrow no-break spaces
  // become a plain space. Any other character is case-folded.
  switch (c.unicode()) {
  case 0x2018:
  case 0x2019:
    return QLatin1Char('\'');
  case 0x00A0:
  case 0x202F:
    return QLatin1Char(' ');
  default:
    return c.toCaseFolded();
  }
}

QString plie(const QString& texte) {
  // The result is sized like the input and filled index by index. An index in the folded text is
  // therefore the same index in the original, which lets majRecherche use folded offsets as
  // document positions.
  QString resultat(texte.size(), QChar());
  for (qsizetype i = 0; i < texte.size(); ++i) resultat[i] = plie(texte.at(i));
  return resultat;
}

// A shortcut as the user's keyboard names it.
QString texteTouche(const QKeySequence& touche) {
  // The placeholder and tooltips show shortcuts in the platform's own notation, not Qt's portable
  // form.
  return touche.toString(QKeySequence::NativeText);
}

} // namespace

TFenetreAide::TFenetreAide(QUrl accueil, QWidget* parent)
    : QWidget(parent, Qt::Window), accueil_(std::move(accueil)),
      dossier_(QFileInfo(accueil_.toLocalFile()).absolutePath()) {
  setObjectName(QStringLiteral("FenetreAide"));
  setWindowTitle(tr("Aide"));
  resize(760, 640);

  auto* barre = new QToolBar(this);
  barre->setObjectName(QStringLiteral("BarreAide"));
  barre->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  precedente_ = barre->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Précédente"));
  precedente_->setObjectName(QStringLiteral("PagePrecedente"));
  precedente_->setShortcut(QKeySequence::Back);
  precedente_->setToolTip(
      tr("Revenir à l'endroit précédent (%1)").arg(texteTouche(QKeySequence::Back)));
  suivante_ = barre->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Suivante"));
  suivante_->setObjectName(QStringLiteral("PageSuivante"));
  suivante_->setShortcut(QKeySequence::Forward);
  suivante_->setToolTip(
      tr("Retourner à l'endroit suivant (%1)").arg(texteTouche(QKeySequence::Forward)));
  QAction* sommaire =
      barre->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Sommaire"));
  sommaire->setObjectName(QStringLiteral("SommaireAide"));
  sommaire->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
  sommaire->setToolTip(tr("Le début de l'aide (%1)").arg(texteTouche(sommaire->shortcut())));
  barre->addSeparator();

  recherche_ = new QLineEdit(barre);
  recherche_->setObjectName(QStringLiteral("RechercheAide"));
  recherche_->setPlaceholderText(tr("Chercher (%1)").arg(texteTouche(QKeySequence::Find)));
  // The field is kept wide enough for about 24 average characters, so a typical search stays
  // visible beside the arrows.
  recherche_->setMinimumWidth(recherche_->fontMetrics().averageCharWidth() * 24);
  recherche_->setClearButtonEnabled(true);
  recherche_->setAccessibleName(tr("Chercher dans la page"));
  barre->addWidget(recherche_);
  QAction* avant =
      barre->addAction(style()->standardIcon(QStyle::SP_ArrowUp), tr("Occurrence précédente"));
  avant->setObjectName(QStringLiteral("OccurrencePrecedente"));
  avant->setToolTip(tr("Occurrence précédente (%1)").arg(texteTouche(QKeySequence::FindPrevious)));
  avant->setShortcut(QKeySequence::FindPrevious);
  QAction* apres =
      barre->addAction(style()->standardIcon(QStyle::SP_ArrowDown), tr("Occurrence suivante"));
  apres->setObjectName(QStringLiteral("OccurrenceSuivante"));
  apres->setToolTip(
      tr("Occurrence suivante (%1, Entrée)").arg(texteTouche(QKeySequence::FindNext)));
  apres->setShortcut(QKeySequence::FindNext);
  for (QAction* a : {avant, apres}) {
    // Icons only for the two arrows beside the field; their names stay for the reader.
    if (auto* bouton = barre->widgetForAction(a)) {
      bouton->setProperty("toolButtonStyle", QVariant::fromValue(Qt::ToolButtonIconOnly));
      bouton->setAccessibleName(a->text());
    }
  }
  // The action is added to the window itself, not the toolbar, so the Find shortcut reaches the
  // search field from anywhere in the window, even while focus is in the text.
  auto* chercher = new QAction(this);
  chercher->setShortcut(QKeySequence::Find);
  addAction(chercher);

  texte_ = new QTextBrowser(this);
  texte_->setObjectName(QStringLiteral("TexteAide"));
  // The window decides where a link goes: nothing opens by itself.
  texte_->setOpenLinks(false);
  texte_->setOpenExternalLinks(false);
  texte_->setSearchPaths({dossier_});
  // A fixed pixel width lets borneLignes set the line length itself instead of following the
  // viewport.
  texte_->setLineWrapMode(QTextEdit::FixedPixelWidth);
  // The filter watches the viewport's resizes so the line width is capped again each time the
  // window's width changes.
  texte_->viewport()->installEventFilter(this);

  etat_ = new QLabel(this);
  etat_->setObjectName(QStringLiteral("EtatAide"));
  etat_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  etat_->setWordWrap(true);

  auto* disposition = new QVBoxLayout(this);
  disposition->setContentsMargins(0, 0, 0, 4);
  disposition->setSpacing(2);
  disposition->addWidget(barre);
  disposition->addWidget(texte_, 1);
  auto* ligneEtat = new QHBoxLayout;
  ligneEtat->setContentsMargins(6, 0, 6, 0);
  ligneEtat->addWidget(etat_);
  disposition->addLayout(ligneEtat);

  // Both start disabled; the browser's backwardAvailable and forwardAvailable signals then enable
  // them as the history grows.
  precedente_->setEnabled(false);
  suivante_->setEnabled(false);
  connect(precedente_, &QAction::triggered, texte_, &QTextBrowser::backward);
  connect(suivante_, &QAction::triggered, texte_, &QTextBrowser::forward);
  connect(texte_, &QTextBrowser::backwardAvailable, precedente_, &QAction::setEnabled);
  connect(texte_, &QTextBrowser::forwardAvailable, suivante_, &QAction::setEnabled);
  connect(sommaire, &QAction::triggered, this, [this] { texte_->setSource(accueil_); });
  connect(texte_, &QTextBrowser::anchorClicked, this, &TFenetreAide::suitLien);
  connect(texte_, qOverload<const QUrl&>(&QTextBrowser::highlighted), this, &TFenetreAide::survol);
  // A new page gets its own title, and its occurrences are counted again without moving the view:
  // deplace is false, so the page stays at its anchor.
  connect(texte_, &QTextBrowser::sourceChanged, this, [this] {
    const QString titre = texte_->documentTitle();
    setWindowTitle(titre.isEmpty() ? tr("Aide") : titre);
    majRecherche(false);
  });
  // Each keystroke recounts the occurrences and jumps to the first one from the top of what is
  // shown.
  connect(recherche_, &QLineEdit::textChanged, this, [this] { majRecherche(true); });
  connect(recherche_, &QLineEdit::returnPressed, this, &TFenetreAide::chercheSuivant);
  connect(apres, &QAction::triggered, this, &TFenetreAide::chercheSuivant);
  connect(avant, &QAction::triggered, this, &TFenetreAide::cherchePrecedent);
  connect(chercher, &QAction::triggered, this, [this] {
    recherche_->setFocus(Qt::ShortcutFocusReason);
    recherche_->selectAll();
  });
}

bool TFenetreAide::eventFilter(QObject* objet, QEvent* evenement) {
  // The event is only observed: the base class's answer is returned, so the resize still reaches
  // the viewport.
  if (objet == texte_->viewport() && evenement->type() == QEvent::Resize) borneLignes();
  return QWidget::eventFilter(objet, evenement);
}

void TFenetreAide::borneLignes() {
  // The pages ask for lines of 46 em at most, which the text browser does not know: long
  // lines in a wide window are hard to follow.
  const int em = QFontInfo(texte_->document()->defaultFont()).pixelSize();
  // With a 16-pixel em and a 4-pixel document margin, the cap is 46 × 16 + 2 × 4 = 744 pixels; a
  // narrower viewport uses its own width.
  const int maxi = 46 * em + 2 * static_cast<int>(texte_->document()->documentMargin());
  const int largeur = std::min(texte_->viewport()->width(), maxi);
  // The width is set only when it changes, so each new value triggers one relayout, not one per
  // resize event.
  if (largeur != texte_->lineWrapColumnOrWidth()) texte_->setLineWrapColumnOrWidth(largeur);
}

void TFenetreAide::montre(const QUrl& adresse) {
  // Shown and laid out first: the anchor's place depends on the page's width.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  layout()->activate();
  texte_->setSource(adresse);
  raise();
  activateWindow();
}

QUrl TFenetreAide::source() const {
  return texte_->source();
}

bool TFenetreAide::dansAide(const QUrl& cible) const {
  // A help page must be a local file directly in the start page's folder, end in .html and exist
  // as a regular file. A page in a subfolder is not the help's.
  if (!cible.isLocalFile()) return false;
  const QFileInfo fichier(cible.toLocalFile());
  return fichier.absolutePath() == dossier_ && fichier.suffix() == QLatin1String("html") &&
         fichier.isFile();
}

void TFenetreAide::suitLien(const QUrl& lien) {
  // Relative links are resolved against the page shown, so "suite.html#x" from a help page names a
  // file in the same folder.
  const QUrl cible = texte_->source().resolved(lien);
  if (dansAide(cible)) {
    texte_->setSource(cible);
    return;
  }
  const QString adresse = cible.toDisplayString();
  // A local file or a scheme-less address that is not a help page is refused and only reported on
  // the status line.
  if (cible.isLocalFile() || cible.scheme().isEmpty()) {
    montreEtat(tr("Ce lien ne mène à aucune page de l'aide, il n'est pas suivi : %1").arg(adresse));
    return;
  }
  // Out of the help: the user's click is the choice to leave it, for this address only.
  if (ouvreur && ouvreur(cible))
    montreEtat(tr("Ouvert hors du programme (navigateur ou messagerie) : %1").arg(adresse));
  else
    montreEtat(tr("Aucun programme du bureau n'a pu ouvrir %1").arg(adresse));
}

void TFenetreAide::survol(const QUrl& lien) {
  // An empty link means the pointer has left the link, so the last fixed message returns.
  if (lien.isEmpty()) {
    etat_->setText(etatFixe_);
    return;
  }
  const QUrl cible = texte_->source().resolved(lien);
  // Links inside the help, local files and scheme-less addresses change nothing on hover; only
  // addresses that suitLien would hand to ouvreur are announced.
  if (dansAide(cible) || cible.isLocalFile() || cible.scheme().isEmpty()) return;
  etat_->setText(tr("Lien hors de l'aide : un clic ouvre %1 dans le programme du bureau")
                     .arg(cible.toDisplayString()));
}

void TFenetreAide::montreEtat(const QString& texte) {
  // The text is kept in etatFixe_ so that survol can restore it after a hover's temporary message.
  etatFixe_ = texte;
  etat_->setText(texte);
}

void TFenetreAide::majRecherche(bool deplace) {
  // Any change of page or searched text drops the old occurrences and the current one before they
  // are counted again.
  occurrences_.clear();
  courante_ = -1;
  // The last search's selection goes with it; the place in the page stays (setting the
  // cursor would scroll to it).
  if (texte_->textCursor().hasSelection()) {
    // Clearing the selection through setTextCursor could scroll the view, so the scroll bar's
    // value is saved and put back.
    const int haut = texte_->verticalScrollBar()->value();
    QTextCursor curseur = texte_->textCursor();
    curseur.clearSelection();
    texte_->setTextCursor(curseur);
    texte_->verticalScrollBar()->setValue(haut);
  }
  const QString cherche = plie(recherche_->text());
  // Folding keeps lengths, so the folded length is also the number of page characters each
  // occurrence covers.
  longueur_ = static_cast<int>(cherche.size());
  // A search of blanks only counts as no search: the highlights, the red field and the status line
  // are all cleared.
  if (cherche.trimmed().isEmpty()) {
    marqueIntrouvable(false);
    surligne();
    montreEtat(QString());
    return;
  }
  // Block by block: a block's positions in the page are its own plus its start.
  const QTextDocument* document = texte_->document();
  for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
    const QString texte = plie(bloc.text());
    // Each search restarts one character after the last match, so overlapping matches are all
    // counted: "aa" in "aaa" is found at 0 and at 1.
    for (qsizetype i = texte.indexOf(cherche); i >= 0; i = texte.indexOf(cherche, i + 1))
      occurrences_ << bloc.position() + static_cast<int>(i);
  }
  marqueIntrouvable(occurrences_.isEmpty());
  if (occurrences_.isEmpty()) {
    surligne();
    montreEtat(tr("« %1 » n'est pas dans cette page.").arg(recherche_->text()));
    return;
  }
  // When deplace is true, the first occurrence at or below the top of the view becomes the current
  // one, highlighted and announced.
  if (deplace) {
    allerA(premiereVisible(), false);
    return;
  }
  // A page just opened stays at its anchor: F3 goes to the occurrences.
  surligne();
  montreEtat(tr("Occurrences dans cette page : %1").arg(occurrences_.size()));
}

int TFenetreAide::premiereVisible() const {
  // The document position under the viewport's top-left corner marks where the visible text
  // begins.
  const int haut = texte_->cursorForPosition(QPoint(0, 0)).position();
  int premiere = 0;
  while (premiere < occurrences_.size() && occurrences_[premiere] < haut) ++premiere;
  // With occurrences at 10, 50 and 90 and the view starting at 60, the result is 2. Starting at
  // 100, no occurrence lies below, and the search wraps to 0.
  return premiere == occurrences_.size() ? 0 : premiere;
}

void TFenetreAide::marqueIntrouvable(bool introuvable) {
  // The field turns pale red too, for the eye that stays on it.
  if (!introuvable) {
    recherche_->setPalette(QPalette());
    return;
  }
  // The application's palette for a line edit is the starting point, so only the base and text
  // colours change; the default palette above undoes both.
  QPalette couleurs = QApplication::palette(recherche_);
  couleurs.setColor(QPalette::Base, QColor(0xff, 0xd6, 0xd6));
  couleurs.setColor(QPalette::Text, Qt::black);
  recherche_->setPalette(couleurs);
}

void TFenetreAide::chercheSuivant() {
  if (occurrences_.isEmpty()) {
    majRecherche(true);
    return;
  }
  // After a recount there is no current occurrence yet, so the search starts from what is shown,
  // not from the page's top.
  if (courante_ < 0) {
    allerA(premiereVisible(), false);
    return;
  }
  // Past the last occurrence the search wraps to the first. The wrap is announced only when there
  // are several occurrences, since a single one is simply found again.
  const bool reprise = courante_ + 1 >= occurrences_.size();
  allerA(reprise ? 0 : courante_ + 1, reprise && occurrences_.size() > 1);
}

void TFenetreAide::cherchePrecedent() {
  if (occurrences_.isEmpty()) {
    majRecherche(true);
    return;
  }
  if (courante_ < 0) {
    const int premiere = premiereVisible();
    // Without a current occurrence, the previous one is the one just before the first visible
    // occurrence, or the last in the page when that index is 0.
    allerA(premiere > 0 ? premiere - 1 : static_cast<int>(occurrences_.size()) - 1, false);
    return;
  }
  const bool reprise = courante_ <= 0;
  allerA(reprise ? static_cast<int>(occurrences_.size()) - 1 : courante_ - 1,
         reprise && occurrences_.size() > 1);
}

void TFenetreAide::allerA(int indice, bool reprise) {
  courante_ = indice;
  // The selection covers longueur_ characters from the occurrence's position, and
  // ensureCursorVisible scrolls it into view.
  QTextCursor curseur(texte_->document());
  curseur.setPosition(occurrences_[indice]);
  curseur.setPosition(occurrences_[indice] + longueur_, QTextCursor::KeepAnchor);
  texte_->setTextCursor(curseur);
  texte_->ensureCursorVisible();
  surligne();
  // The rank is shown from 1: the third of five occurrences reads "Occurrence 3 sur 5".
  const QString rang = tr("Occurrence %1 sur %2").arg(indice + 1).arg(occurrences_.size());
  montreEtat(reprise ? tr("%1, reprise à l'autre bout de la page").arg(rang) : rang);
}

void TFenetreAide::surligne() {
  // The highlights are rebuilt in full each time. With no occurrences the list is empty, which
  // removes every earlier highlight.
  QList<QTextEdit::ExtraSelection> marques;
  for (int i = 0; i < occurrences_.size(); ++i) {
    QTextEdit::ExtraSelection marque;
    marque.cursor = QTextCursor(texte_->document());
    marque.cursor.setPosition(occurrences_[i]);
    marque.cursor.setPosition(occurrences_[i] + longueur_, QTextCursor::KeepAnchor);
    // Every occurrence in yellow, the current one in orange: readable in both themes.
    marque.format.setBackground(i == courante_ ? QColor(0xff, 0x9f, 0x43)
                                               : QColor(0xff, 0xe8, 0x6b));
    marque.format.setForeground(Qt::black);
    marques << marque;
  }
  texte_->setExtraSelections(marques);
}
