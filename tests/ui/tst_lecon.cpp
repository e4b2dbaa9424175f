// SPDX-License-Identifier: GPL-3.0-or-later
// A whole lesson in the real window against pylex-sim, as a teacher runs it: the
// calibration, five standards, a wrong one, "Défaire", an unknown and "Calcul"; a
// kinetics with two markers, saved and opened again; a series of spectra, saved, another
// run, then the series opened again; a single spectrum and its λmax clicked; too little
// light and too much. Qt Test drives the widgets and the keys; every answer is read from
// what the window shows (grids, legend, status bar, clipboard, files) and compared with
// what the simulator's physics gives for the concentrations and the rate it was told.
// The lesson runs in French with the mouse, in English with the mouse, and in French
// with the keyboard alone. Each step's mismatches are gathered and reported together, so
// that one wrong answer does not hide the next ones. Pictures of every step go to the
// build's captures folder.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

#include "Guichet.h"
#include "SimulateurQt.h"
#include "affichage/Graphe.h"
#include "affichage/Surimpression.h"
#include "modele/FormatNombre.h"
#include "qt/TraductionsQt.h"
#include "ui/GrilleClavier.h"
#include "ui/Oscillo.h"
#include "ui/ZVTmainForm.h"

namespace {

// --- what the simulator's physics gives (its README: the dye, the lamp, the noise)

// Blue dye, L/(mmol·cm).
double epsBleu(double l) {
  return 50 * (std::exp(-0.5 * std::pow((l - 610) / 30, 2)) +
               0.25 * std::exp(-0.5 * std::pow((l - 560) / 22, 2)));
}
double epsRouge(double l) {
  return 2.4 * std::exp(-0.5 * std::pow((l - 525) / 35, 2));
}
// The blue dye's peak, found on a fine grid.
double picBleu() {
  double meilleur = 400;
  for (double l = 400; l <= 800; l += 0.01)
    if (epsBleu(l) > epsBleu(meilleur)) meilleur = l;
  return meilleur;
}
// One cell's standard deviation of an absorbance A on the ZVT2 (full scale 65536, dark
// 10400, read-out σ 8, shot noise 1e-6·signal·full scale), the blank at 85 % of full
// scale: no averaging over cells or exposures is assumed, so this bounds the noise.
double sigmaA(double A) {
  const double pleine = 65536;
  const double blanc = 0.85 * pleine - 10400;
  const auto relatif = [pleine](double I) { return std::sqrt(64 + 1e-6 * I * pleine) / I; };
  const double I = blanc * std::pow(10, -A);
  return std::hypot(relatif(I), relatif(blanc)) / std::log(10.0);
}

// --- reading what the window shows

// A number as the window writes it, with "," or "." ("1,23E-4" too).
std::optional<double> nombre(QString t) {
  t = t.trimmed().replace(',', '.').replace(QChar(0x2212), '-');
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}
// The first capture of `motif` in `texte`, read as a number.
std::optional<double> nombreApres(const QString& texte, const QString& motif) {
  const auto m = QRegularExpression(motif).match(texte);
  return m.hasMatch() ? nombre(m.captured(1)) : std::nullopt;
}
const QString kNombre = QStringLiteral("(-?[0-9]+(?:[.,][0-9]+)?(?:E-?[0-9]+)?)");

QString core(const char* texte) {
  return QCoreApplication::translate("Messages", texte);
}

// How many mmol/L one unit of the keyboard quantity holds.
std::optional<double> mmolParUnite(QString u) {
  u = u.trimmed().toLower().replace(QChar(0x00B5), 'u').replace(QChar(0x03BC), 'u');
  if (u == "mol/l") return 1000;
  if (u == "mmol/l") return 1;
  if (u == "umol/l") return 0.001;
  return std::nullopt;
}

QString texte(const std::optional<double>& v) {
  return v ? QString::number(*v, 'g', 7) : QStringLiteral("(none)");
}

// The pictures of the steps: the build's captures folder.
QString dossierCaptures() {
  return QDir(QCoreApplication::applicationDirPath() + "/../captures").absolutePath();
}

} // namespace

class TestLecon : public QObject {
  Q_OBJECT

  // One lesson: its window, its simulator, how it is driven, what went wrong.
  struct Lecon {
    QString nom;
    bool auClavier = false;
    std::unique_ptr<SimulateurQt> sim;
    std::unique_ptr<TZVTmainForm> f;
    test::Guichet guichet;
    QStringList echecs;
    QString etape;
    int numeroCapture = 0;
    QTemporaryDir dossier;

    // --- checks that note and go on
    bool verifie(bool condition, const QString& quoi) {
      if (!condition) echecs << QStringLiteral("[%1] %2").arg(etape, quoi);
      return condition;
    }
    bool proche(const std::optional<double>& vu, double attendu, double tolerance,
                const QString& quoi) {
      return verifie(vu && std::abs(*vu - attendu) <= tolerance,
                     QStringLiteral("%1: observed %2, expected %3 ± %4")
                         .arg(quoi, texte(vu), QString::number(attendu, 'g', 6),
                              QString::number(tolerance, 'g', 3)));
    }
    // Waits for `condition`; a failure is noted with `quoi`.
    bool attend(const std::function<bool()>& condition, int ms, const QString& quoi) {
      return verifie(QTest::qWaitFor(condition, ms), QStringLiteral("timeout: ") + quoi);
    }

    // --- the window's widgets
    template <typename T> T* w(const char* nom) const {
      return f->findChild<T*>(QString::fromLatin1(nom));
    }
    QAction* action(const char* nom) const { return w<QAction>(nom); }
    QWidget* bouton(const char* nom) const {
      QAction* a = action(nom);
      auto* barre = w<QToolBar>("ToolBar1");
      return a && barre ? barre->widgetForAction(a) : nullptr;
    }
    static bool cliquable(QWidget* b) { return b && b->isVisible() && b->isEnabled(); }
    QString legende() const {
      auto* o = w<TOscillo>("Oscillo");
      if (o == nullptr) return {};
      o->Refresh();
      o->image();
      QCoreApplication::processEvents();
      return o->accessibleDescription();
    }
    QString etiquette(const char* nom) const {
      auto* l = w<QLabel>(nom);
      return l && l->isVisible() ? l->text() : QString();
    }

    void capture(const QString& quoi, QWidget* fenetre = nullptr) {
      QDir().mkpath(dossierCaptures());
      QCoreApplication::processEvents();
      QWidget* cible = fenetre ? fenetre : f.get();
      cible->grab().save(QStringLiteral("%1/lecon_%2_%3_%4.png")
                             .arg(dossierCaptures(), nom)
                             .arg(++numeroCapture, 2, 10, QChar('0'))
                             .arg(quoi));
    }

    // --- driving: the mouse, or the keyboard alone

    // The focus on `cible` by Tab (then Shift+Tab) from where it is; noted when it
    // cannot be reached, and then given to it, so that the lesson goes on.
    void atteint(QWidget* cible) {
      if (cible == nullptr) return;
      QWidget* fenetre = cible->window();
      const auto dessus = [cible] {
        QWidget* fw = QApplication::focusWidget();
        return fw != nullptr && (fw == cible || cible->isAncestorOf(fw));
      };
      for (const Qt::KeyboardModifiers m : {Qt::NoModifier, Qt::ShiftModifier}) {
        for (int i = 0; i < 60 && !dessus(); ++i) {
          if (QApplication::activeWindow() != fenetre) QApplication::setActiveWindow(fenetre);
          QWidget* fw = QApplication::focusWidget();
          QTest::keyClick(fw ? fw : fenetre, Qt::Key_Tab, m);
        }
        if (dessus()) return;
      }
      verifie(false, QStringLiteral("'%1' is not reached by Tab or Shift+Tab (focus stays on %2)")
                         .arg(cible->objectName(), QApplication::focusWidget()
                                                       ? QApplication::focusWidget()->objectName()
                                                       : QStringLiteral("nothing")));
      cible->setFocus(Qt::TabFocusReason);
    }
    // A key where the focus is, the window back in front once a dialog has closed (as the
    // window manager does): its shortcuts and the space bar need an active window.
    void tape(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
      if (QApplication::activeModalWidget() == nullptr && QApplication::activeWindow() != f.get())
        QApplication::setActiveWindow(f.get());
      QWidget* fw = QApplication::focusWidget();
      QTest::keyClick(fw ? fw : f.get(), k, m);
    }
    // A button pressed: clicked, or reached and pressed with its key.
    void presse(QWidget* b) {
      if (b == nullptr) {
        verifie(false, QStringLiteral("a button is missing"));
        return;
      }
      if (!auClavier) {
        // Left of the middle: the main part of a button with a menu arrow.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 3, b->height() / 2));
        return;
      }
      atteint(b);
      // In the main window the space bar is the acquisition's, wherever the focus is:
      // its buttons and boxes are pressed by Return.
      const bool entree =
          b->window() == f.get() || qobject_cast<QToolButton*>(b) || qobject_cast<QGroupBox*>(b);
      QTest::keyClick(QApplication::focusWidget(), entree ? Qt::Key_Return : Qt::Key_Space);
    }
    // A line edit's text replaced.
    void ecrit(QLineEdit* e, const QString& t) {
      if (e == nullptr) return;
      if (auClavier)
        atteint(e);
      else
        QTest::mouseClick(e, Qt::LeftButton);
      e->setFocus();
      // End then Shift+Home: the scan edits' typing filter lets no Ctrl+A through.
      QTest::keyClick(e, Qt::Key_End);
      QTest::keyClick(e, Qt::Key_Home, Qt::ShiftModifier);
      QTest::keyClicks(e, t);
    }
    // In a dialog: a button of the button box by role, or a named button.
    void presseDans(QWidget* d, QAbstractButton* b) {
      if (b == nullptr) {
        verifie(false, QStringLiteral("a button of '%1' is missing").arg(d->objectName()));
        return;
      }
      if (!auClavier) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
      atteint(b);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    static QAbstractButton* boutonOK(QWidget* d) {
      for (auto* bb : d->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : bb->buttons())
          if (bb->buttonRole(b) == QDialogButtonBox::AcceptRole) return b;
      return nullptr;
    }

    // --- the simulator
    long trames() {
      const QString e = QString::fromUtf8(sim->commande("etat"));
      const auto m = QRegularExpression(QStringLiteral("trames=(\\d+)")).match(e);
      return m.hasMatch() ? m.captured(1).toLong() : -1;
    }
    // The cuvette changed, then a live reading of it completed.
    void cuvette(const QByteArray& contenu) {
      sim->commande(contenu);
      const long n = trames();
      attend([&] { return trames() > n; }, 10000, "a reading after " + contenu);
      auto* afficheur = w<QLabel>("SpectroLabel");
      const QString avant = afficheur ? afficheur->text() : QString();
      // Its value shown, or the next reading asked for (which waits for it to end).
      attend([&] { return (afficheur && afficheur->text() != avant) || trames() > n + 1; }, 10000,
             "the reading after " + contenu + " shown");
    }
  };

  // The file dialog answered with this path.
  static void fichier(Lecon& l, const QString& chemin, const QString& quoi) {
    auto fait =
        l.guichet.attend([](QWidget* m) { return qobject_cast<QFileDialog*>(m) != nullptr; },
                         [&l, chemin](QWidget* m) {
                           auto* d = static_cast<QFileDialog*>(m);
                           auto* nomEdit = d->findChild<QLineEdit*>("fileNameEdit");
                           if (!l.verifie(nomEdit != nullptr, "file dialog without a name")) return;
                           QApplication::setActiveWindow(d);
                           (void)QTest::qWaitForWindowActive(d, 2000);
                           if (l.auClavier)
                             l.verifie(QApplication::focusWidget() == nomEdit,
                                       "the file dialog opens with its name field focused");
                           nomEdit->setFocus();
                           nomEdit->clear();
                           QTest::keyClicks(nomEdit, chemin);
                           QTest::keyClick(nomEdit, Qt::Key_Return);
                           // Return may only close the name's completion.
                           if (!QTest::qWaitFor([d] { return !d->isVisible(); }, 500)) {
                             l.verifie(!l.auClavier, "Return does not accept the file dialog");
                             if (QAbstractButton* ok = Lecon::boutonOK(d))
                               QTest::mouseClick(ok, Qt::LeftButton);
                           }
                           (void)QTest::qWaitFor([d] { return !d->isVisible(); }, 3000);
                         });
    (void)quoi;
    (void)fait;
  }

  // The options dialog: this acquisition mode.
  static std::shared_ptr<bool> choisitMode(Lecon& l, int mode) {
    auto fait =
        l.guichet.attend([](QWidget* m) { return m->objectName() == QLatin1String("ModeAcqDlg"); },
                         [&l, mode](QWidget* d) {
                           auto* r =
                               d->findChild<QRadioButton*>(QStringLiteral("ModeRG%1").arg(mode));
                           if (!l.verifie(r != nullptr, "mode radio missing")) return;
                           if (l.auClavier) {
                             // The checked radio of the group takes the focus; arrows move the
                             // choice.
                             QRadioButton* premier = nullptr;
                             for (auto* b : d->findChildren<QRadioButton*>())
                               if (b->isChecked() && b->objectName().startsWith("ModeRG"))
                                 premier = b;
                             l.atteint(premier);
                             for (int i = 0; i < 5 && !r->isChecked(); ++i)
                               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                             for (int i = 0; i < 5 && !r->isChecked(); ++i)
                               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
                             l.verifie(r->isChecked(), "the mode is chosen with the arrows");
                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                           } else {
                             // On its circle: a short caption leaves the radio's right part dead.
                             QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
                             l.verifie(r->isChecked(), "the mode's radio is checked by a click");
                             l.capture(QStringLiteral("options"), d);
                             QTest::mouseClick(Lecon::boutonOK(d), Qt::LeftButton);
                           }
                         });
    l.presse(l.w<QGroupBox>("ModeGB"));
    return fait;
  }

  // The Balayage box: duration and number of intervals typed in.
  static void balayage(Lecon& l, const QString& duree, const QString& nombre_) {
    auto* d = l.w<QLineEdit>("DureeEdit");
    auto* n = l.w<QLineEdit>("NbreEdit");
    l.attend([d] { return d && d->isVisible(); }, 5000, "the scan box");
    l.ecrit(d, duree);
    QTest::keyClick(d, Qt::Key_Return);
    l.ecrit(n, nombre_);
    QTest::keyClick(n, Qt::Key_Return);
    l.ecrit(d, duree); // the number can change the duration's bounds
    QTest::keyClick(d, Qt::Key_Return);
    l.verifie(nombre(n->text()) == nombre(nombre_),
              QStringLiteral("scan shows %1 / %2, typed %3 s / %4")
                  .arg(d->text(), n->text(), duree, nombre_));
  }

  // "Sauver" with no analysis program: to a file.
  static void sauve(Lecon& l, const QString& chemin) {
    fichier(l, chemin, "save");
    l.presse(l.bouton("SauverBtn"));
    l.attend(
        [&] { return QFileInfo::exists(chemin) && QApplication::activeModalWidget() == nullptr; },
        10000, "'Sauver' writes " + chemin);
  }

  // "Ouvrir…" (its shortcut on the keyboard) answered with this file.
  static void ouvre(Lecon& l, const QString& chemin) {
    fichier(l, chemin, "open");
    if (l.auClavier)
      l.tape(Qt::Key_O, Qt::ControlModifier);
    else
      l.action("OuvrirItem")->trigger();
    l.attend([] { return QApplication::activeModalWidget() == nullptr; }, 10000, "opening ends");
  }

  // --- the steps

  static void demarre(Lecon& l) {
    l.etape = QStringLiteral("calibration");
    l.guichet.boutonsParDefaut = {QStringLiteral("Oui"), QStringLiteral("Yes"),
                                  QStringLiteral("OK")};
    l.sim = std::make_unique<SimulateurQt>();
    QVERIFY(l.sim->pret());
    TOptionsFenetre o;
    o.cheminReglages = l.sim->reglages();
    o.dossierProgramme = QCoreApplication::applicationDirPath();
    o.serveurDDE = false;
    o.peripheriques = [] { return std::vector<std::string>{}; };
    l.f = std::make_unique<TZVTmainForm>(o);
    l.f->resize(1100, 780);
    // The calibration dialog opens by itself at the first tick after the detection.
    auto fait = l.guichet.attend(
        [](QWidget* m) { return m->objectName() == QLatin1String("EtalonSpectroDlg"); },
        [&l](QWidget* d) {
          const auto b = [d](const char* nom) {
            return d->findChild<QPushButton*>(QString::fromLatin1(nom));
          };
          const auto coche = [d](const char* nom) {
            auto* c = d->findChild<QCheckBox*>(QString::fromLatin1(nom));
            return c && c->isChecked();
          };
          l.capture(QStringLiteral("etalonnage_ouvert"), d);
          const struct {
            const char* commande;
            const char* bouton;
            const char* coche;
            const char* suivant;
          } pas[] = {{"noir", "NoirBtn", "NoirCB", "BlancBtn"},
                     {"solvant", "BlancBtn", "BlancCB", "VertBtn"},
                     {"vert", "VertBtn", "VertCB", "CloseBtn"}};
          for (const auto& p : pas) {
            l.sim->commande(p.commande);
            l.presseDans(d, b(p.bouton));
            l.attend([&] { return coche(p.coche) && b(p.suivant)->isEnabled(); }, 30000,
                     QString::fromLatin1(p.bouton) + " done");
            // The keyboard goes on from the step just done to the next one.
            if (l.auClavier && QString::fromLatin1(p.suivant) != "CloseBtn")
              l.verifie(QApplication::focusWidget() == b(p.suivant),
                        QStringLiteral("after %1 the focus is on %2, not on %3")
                            .arg(p.bouton,
                                 QApplication::focusWidget()
                                     ? QApplication::focusWidget()->objectName()
                                     : QStringLiteral("nothing"),
                                 p.suivant));
          }
          l.capture(QStringLiteral("etalonnage_fait"), d);
          l.presseDans(d, b("CloseBtn"));
        });
    l.f->show();
    QVERIFY(QTest::qWaitForWindowExposed(l.f.get()));
    QApplication::setActiveWindow(l.f.get());
    QVERIFY2(QTest::qWaitFor([&] { return *fait; }, 60000),
             "the calibration dialog did not open by itself after the detection");
    l.attend([] { return QApplication::activeModalWidget() == nullptr; }, 5000,
             "the calibration dialog closes");
    l.capture(QStringLiteral("apres_etalonnage"));
  }

  static void clavier(Lecon& l) {
    l.etape = QStringLiteral("Clavier");
    // The keyboard quantity in the simulator's unit.
    auto* boite = l.w<QGroupBox>("ClavierGB");
    QVERIFY(l.attend([boite] { return boite && boite->isVisible(); }, 5000, "the Clavier box"));
    auto fait =
        l.guichet.attend([](QWidget* m) { return m->objectName() == QLatin1String("ClavierDlg"); },
                         [&l](QWidget* d) {
                           auto* u = d->findChild<QLineEdit*>("UniteEdit");
                           if (!l.verifie(u != nullptr, "unit field")) return;
                           if (l.auClavier) {
                             l.atteint(u);
                           } else {
                             QTest::mouseClick(u, Qt::LeftButton);
                           }
                           u->setFocus();
                           QTest::keyClick(u, Qt::Key_A, Qt::ControlModifier);
                           QTest::keyClicks(u, QStringLiteral("mmol/L"));
                           l.capture(QStringLiteral("grandeur"), d);
                           if (l.auClavier)
                             QTest::keyClick(u, Qt::Key_Return);
                           else
                             QTest::mouseClick(Lecon::boutonOK(d), Qt::LeftButton);
                         });
    if (l.auClavier) {
      l.atteint(boite);
      QTest::keyClick(boite, Qt::Key_Return);
    } else {
      QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(boite->width() / 2, 4));
    }
    l.attend([&] { return *fait; }, 5000, "the keyboard quantity dialog");
    auto* grille = l.f->grilleClavier();
    QString uniteGrille;
    for (int c = 0; c < grille->columnCount(); ++c)
      for (int r = 0; r < 2; ++r)
        if (const QString t = QString::fromStdString(grille->cellule(c, r)); mmolParUnite(t))
          uniteGrille = t;
    const std::optional<double> parUnite = mmolParUnite(uniteGrille);
    l.verifie(parUnite.has_value(), "the grid's header shows a concentration unit");
    const double u = parUnite.value_or(1); // mmol/L in one unit of the grid

    // The working wavelength at the dye's maximum, its Beer blank on the solvent.
    ecritLambda(l, QStringLiteral("610"));
    l.sim->commande("solvant");
    auto blanc = l.guichet.attend(
        [](QWidget* m) { return m->objectName() == QLatin1String("BlancBeerDlg"); },
        [&l](QWidget* d) {
          auto* b = d->findChild<QPushButton*>("BlancBtn");
          l.presseDans(d, b);
          l.attend([b] { return b->isEnabled(); }, 20000, "the Beer blank");
          l.capture(QStringLiteral("blanc_beer"), d);
          l.presseDans(d, d->findChild<QPushButton*>("CloseBtn"));
        });
    l.presse(l.w<QToolButton>("ZeroBtn"));
    if (!QTest::qWaitFor([&] { return *blanc; }, 3000) && l.auClavier) {
      l.verifie(false, "Return on the focused λ₀ button does not open the blank dialog");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    l.attend([&] { return *blanc; }, 20000, "the Beer blank dialog");

    const double lambda = 610;
    const double eps = epsBleu(lambda); // A per mmol/L over 1 cm
    // Typed in the grid's unit: c (mmol/L) / u.
    const auto saisit = [&](double cGrille) {
      QLineEdit* e = grille->editeur();
      if (l.auClavier) {
        // The window back in front once a dialog has closed, as the window manager does.
        if (QApplication::activeWindow() != l.f.get()) QApplication::setActiveWindow(l.f.get());
        l.verifie(e != nullptr && QApplication::focusWidget() == e,
                  "the grid's editor keeps the focus for the next standard");
        if (e == nullptr || QApplication::focusWidget() != e) l.atteint(grille);
        e = grille->editeur();
      } else if (e != nullptr) {
        QTest::mouseClick(e, Qt::LeftButton);
      }
      if (!l.verifie(e != nullptr, "the grid has an editor on the next row")) return;
      e->setFocus();
      QTest::keyClicks(
          e, QString::number(cGrille, 'g', 6).replace('.', QChar(vilmaro::SeparateurDecimal())));
      QTest::keyClick(e, Qt::Key_Return);
    };
    const double etalons[] = {0.002, 0.004, 0.006, 0.008, 0.010};
    double sigma2 = 0;
    for (const double c : etalons) {
      l.cuvette("solution bleu " + QByteArray::number(c));
      saisit(c / u);
      sigma2 += std::pow(sigmaA(eps * c), 2);
    }
    l.capture(QStringLiteral("cinq_etalons"));
    QString d = l.legende();
    l.verifie(!d.contains(core("Hors de la droite : %1").section('%', 0, 0).trimmed()),
              "no clean standard is flagged off the line; legend: " + d);
    l.verifie(l.etiquette("StatusAvis").isEmpty(),
              "no notice on five clean standards; notice: " + l.etiquette("StatusAvis"));
    // Each standard's absorbance, as the grid shows it.
    for (int i = 0; i < 5; ++i) {
      l.proche(nombre(QString::fromStdString(grille->cellule(1, 2 + i))), eps * etalons[i],
               5 * sigmaA(eps * etalons[i]) + 0.0005,
               QStringLiteral("A of standard %1 in the grid").arg(i + 1));
    }

    // A sixth standard typed wrong: the cuvette at 0.0095, typed 0.007.
    l.cuvette("solution bleu 0.0095");
    saisit(0.007 / u);
    d = l.legende();
    l.capture(QStringLiteral("etalon_faux"));
    l.verifie(d.contains(core("Hors de la droite : %1").arg(6)),
              "the wrong standard 6 is flagged off the line; legend: " + d);
    l.verifie(l.etiquette("StatusAvis").contains('6'),
              "the notice names the wrong standard 6; notice: " + l.etiquette("StatusAvis"));

    l.presse(l.bouton("UndoBtn"));
    l.attend([&] { return grille->cellule(1, 7).empty(); }, 3000, "Défaire empties the sixth row");
    d = l.legende();
    l.verifie(!d.contains(core("Hors de la droite : %1").section('%', 0, 0).trimmed()),
              "after Défaire nothing is flagged; legend: " + d);

    // The unknown and "Calcul".
    const double inconnue = 0.005;
    l.cuvette("solution bleu 0.005");
    QWidget* calcul = l.bouton("EnregistreBtn");
    l.verifie(Lecon::cliquable(calcul), "'Calcul' can be clicked with five standards");
    if (l.auClavier) {
      // The space bar, wherever the focus is.
      l.tape(Qt::Key_Space);
    } else {
      l.presse(calcul);
    }
    auto* resultats = l.w<QTableWidget>("beerCalcGrid");
    l.attend(
        [resultats] {
          return resultats && resultats->item(0, 0) && !resultats->item(0, 0)->text().isEmpty();
        },
        5000, "'Calcul' writes a result");
    l.capture(QStringLiteral("calcul"));
    const std::optional<double> cGrille =
        resultats && resultats->item(0, 0) ? nombre(resultats->item(0, 0)->text()) : std::nullopt;
    const double sPente = std::sqrt(sigma2) / (0.030);
    const double tolC =
        5 * inconnue * std::hypot(sigmaA(eps * inconnue) / (eps * inconnue), sPente / eps);
    l.proche(cGrille ? std::optional<double>(*cGrille * u) : std::nullopt, inconnue, tolC,
             "concentration found by 'Calcul' (mmol/L)");
    d = l.legende();
    const auto pente = nombreApres(d, QStringLiteral("A = ") + kNombre + QStringLiteral("·"));
    l.proche(pente ? std::optional<double>(*pente / u) : std::nullopt, eps, 5 * sPente + 0.06,
             "slope through the origin in the legend (A per mmol/L); legend: " + d);
    // "Copier les résultats" says the same as the grid and the legend.
    l.action("ResultatsClipItem")->trigger();
    const QString copie = QGuiApplication::clipboard()->text();
    const auto ligne = [&copie](const char* libelle) {
      for (const QString& x : copie.split('\n'))
        if (x.startsWith(core(libelle))) return nombreApres(x.mid(core(libelle).size()), kNombre);
      return std::optional<double>();
    };
    const auto cCopie = ligne("Concentration (droite par l'origine)");
    l.verifie(
        cCopie && cGrille && std::abs(*cCopie - *cGrille) <= 1e-4 * std::abs(*cGrille),
        QStringLiteral("copied concentration %1, grid %2").arg(texte(cCopie), texte(cGrille)));
    const auto pCopie = ligne("Pente (droite par l'origine)");
    l.verifie(pCopie && pente && std::abs(*pCopie - *pente) <= 0.006 * std::abs(*pente),
              QStringLiteral("copied slope %1, legend %2").arg(texte(pCopie), texte(pente)));
    // The grid's concentration follows the shown slope: A / slope.
    const auto aGrille =
        resultats && resultats->item(0, 1) ? nombre(resultats->item(0, 1)->text()) : std::nullopt;
    l.verifie(aGrille && pCopie && cGrille &&
                  std::abs(*aGrille / *pCopie - *cGrille) <= 1e-3 * std::abs(*cGrille),
              QStringLiteral("the result's A %1 / the slope %2 is not its concentration %3")
                  .arg(texte(aGrille), texte(pCopie), texte(cGrille)));
  }

  static void ecritLambda(Lecon& l, const QString& nm) {
    auto* e = l.w<QLineEdit>("LambdaEdit");
    l.ecrit(e, nm);
    l.verifie(e && e->text() == nm, "the working wavelength typed in");
  }

  static void cinetique(Lecon& l) {
    l.etape = QStringLiteral("Cinétique");
    auto fait = choisitMode(l, 1);
    l.attend([&] { return *fait; }, 5000, "the options dialog");
    balayage(l, QStringLiteral("30"), QStringLiteral("10"));
    ecritLambda(l, QStringLiteral("610"));
    const double K = 0.05;
    l.sim->commande("reaction bleu 0.02 " + QByteArray::number(K));
    QWidget* acquisition = l.bouton("EnregistreBtn");
    l.attend([acquisition] { return Lecon::cliquable(acquisition); }, 5000,
             "'Acquisition' in Cinétique");
    if (l.auClavier)
      l.tape(Qt::Key_Space);
    else
      l.presse(acquisition);
    QElapsedTimer t;
    t.start();
    QWidget* stop = l.bouton("StopBtn");
    l.attend([stop] { return Lecon::cliquable(stop); }, 5000, "the run starts");
    for (const auto& [instant, texteRepere] :
         {std::pair{2500, QStringLiteral("debut")}, std::pair{13000, QStringLiteral("fin")}}) {
      l.attend([&t, ms = instant] { return t.elapsed() >= ms; }, 30000, "the run's time");
      auto repere =
          l.guichet.attend([](QWidget* m) { return qobject_cast<QInputDialog*>(m) != nullptr; },
                           [&l, tx = texteRepere](QWidget* d) {
                             auto* e = d->findChild<QLineEdit*>();
                             if (!l.verifie(e != nullptr, "the marker's text field")) return;
                             QTest::keyClicks(e, tx);
                             QTest::keyClick(e, Qt::Key_Return);
                           });
      l.presse(l.bouton("RepereBtn"));
      l.attend([&] { return *repere; }, 5000, "the marker's box");
    }
    // Stopped once the span after the second marker has a point or two.
    l.attend([&t] { return t.elapsed() >= 16500; }, 30000, "the run's time");
    l.presse(stop);
    l.attend([stop] { return !Lecon::cliquable(stop); }, 10000, "the kinetics ends");
    const QString d = l.legende();
    l.capture(QStringLiteral("cinetique"));
    const QString motifDemiVie = QStringLiteral("t½ = ") + kNombre + QStringLiteral(" s");
    const auto demiVie = nombreApres(d, motifDemiVie);
    const double attendu = std::log(2.0) / K;
    l.proche(demiVie, attendu, 0.04 * attendu, "half-life in the legend (s); legend: " + d);

    const QString chemin = l.dossier.filePath("cinetique.txt");
    sauve(l, chemin);
    ouvre(l, chemin);
    const QString rouvert = l.legende();
    l.capture(QStringLiteral("cinetique_rouverte"));
    const auto demiVieRouverte = nombreApres(rouvert, motifDemiVie);
    l.verifie(demiVie && demiVieRouverte && *demiVie == *demiVieRouverte,
              QStringLiteral("half-life reopened %1, before saving %2")
                  .arg(texte(demiVieRouverte), texte(demiVie)));
  }

  static void serie(Lecon& l) {
    l.etape = QStringLiteral("Spectre=f(temps)");
    auto fait = choisitMode(l, 2);
    l.attend([&] { return *fait; }, 5000, "the options dialog");
    balayage(l, QStringLiteral("30"), QStringLiteral("10"));
    const double c = 0.015;
    l.sim->commande("solution bleu " + QByteArray::number(c));
    QWidget* acquisition = l.bouton("EnregistreBtn");
    l.attend([acquisition] { return Lecon::cliquable(acquisition); }, 10000,
             "'Acquisition' in Spectre=f(temps)");
    if (l.auClavier)
      l.tape(Qt::Key_Space);
    else
      l.presse(acquisition);
    QWidget* stop = l.bouton("StopBtn");
    l.attend([stop] { return Lecon::cliquable(stop); }, 5000, "the series starts");
    // Three spectra (at 0, 3 and 6 s), then "Stop".
    l.attend([&l] { return l.legende().contains(core("%1 spectres").arg(3)); }, 20000,
             "three spectra");
    l.presse(stop);
    l.attend([stop] { return !Lecon::cliquable(stop); }, 10000, "the series ends");
    // The live curve changes after the run: the "(dernier)" spectrum does not.
    l.cuvette("solution bleu 0.005");
    const double A = epsBleu(picBleu()) * c;
    const auto dernier = [&l](const QString& d) {
      const QString pic = QStringLiteral("λmax = ([0-9]+) nm, A = ") + kNombre;
      const QStringList bouts = core("%1 (dernier)").split(QStringLiteral("%1"));
      const auto m = QRegularExpression(QRegularExpression::escape(bouts.value(0)) + pic +
                                        QRegularExpression::escape(bouts.value(1)))
                         .match(d);
      return m.hasMatch() ? std::pair(nombre(m.captured(1)), nombre(m.captured(2)))
                          : std::pair(std::optional<double>(), std::optional<double>());
    };
    QString d = l.legende();
    l.capture(QStringLiteral("serie"));
    l.verifie(d.contains(core("%1 spectres").arg(3)), "the series has 3 spectra; legend: " + d);
    l.proche(dernier(d).second, A, 5 * sigmaA(A) + 0.01,
             "A of the last spectrum's λmax after the cuvette changed; legend: " + d);
    l.proche(dernier(d).first, picBleu(), 1.5, "the last spectrum's λmax (nm)");

    const QString chemin = l.dossier.filePath("serie.kvx");
    sauve(l, chemin);
    // Another run: one spectrum of another solution.
    fait = choisitMode(l, 3);
    l.attend([&] { return *fait; }, 5000, "the options dialog");
    l.sim->commande("solution rouge 0.4");
    spectreUnique(l);
    d = l.legende();
    l.capture(QStringLiteral("spectre_rouge"));
    l.proche(nombreApres(d, QStringLiteral("λmax = ([0-9]+) nm")), 525, 2,
             "λmax of the red dye; legend: " + d);
    l.proche(nombreApres(d, QStringLiteral("λmax = [0-9]+ nm, A = ") + kNombre),
             epsRouge(525) * 0.4, 5 * sigmaA(0.96) + 0.01, "A of the red dye at λmax");

    ouvre(l, chemin);
    d = l.legende();
    l.capture(QStringLiteral("serie_rouverte"));
    l.verifie(d.contains(core("%1 spectres").arg(3)),
              "the reopened series names its 3 spectra; legend: " + d);
    l.proche(dernier(d).second, A, 5 * sigmaA(A) + 0.01, "reopened: the last spectrum's A");
    l.verifie(!d.contains(QRegularExpression(QStringLiteral("λmax = 5[12][0-9] nm"))),
              "reopened: nothing of the red run is named; legend: " + d);
  }

  static void spectreUnique(Lecon& l) {
    QWidget* acquisition = l.bouton("EnregistreBtn");
    (void)QTest::qWaitFor([acquisition] { return Lecon::cliquable(acquisition); }, 3000);
    l.verifie(Lecon::cliquable(acquisition),
              QStringLiteral("'Acquisition' can be clicked in Spectre (hint: %1)")
                  .arg(acquisition ? acquisition->toolTip() : QString()));
    const long n = l.trames();
    if (l.auClavier || !Lecon::cliquable(acquisition)) {
      l.tape(Qt::Key_Space);
      if (!l.auClavier) l.verifie(false, "the space bar measured instead");
    } else {
      l.presse(acquisition);
    }
    const bool avant = Lecon::cliquable(acquisition);
    // Read, and the button given back (when it could be clicked).
    l.attend([&] { return l.trames() > n && (!avant || Lecon::cliquable(acquisition)); }, 10000,
             "a spectrum is read");
  }

  static void spectre(Lecon& l) {
    l.etape = QStringLiteral("Spectre");
    auto fait = choisitMode(l, 3);
    l.attend([&] { return *fait; }, 5000, "the options dialog");
    // The calibration dialog opened and closed: the spectrum can still be taken.
    fait = l.guichet.attend(
        [](QWidget* m) { return m->objectName() == QLatin1String("EtalonSpectroDlg"); },
        [&l](QWidget* d) { l.presseDans(d, d->findChild<QPushButton*>("CloseBtn")); });
    l.presse(l.w<QPushButton>("EtalonBtn"));
    l.attend([&] { return *fait; }, 5000, "the calibration dialog");
    const double c = 0.015;
    l.sim->commande("solution bleu " + QByteArray::number(c));
    spectreUnique(l);
    QString d = l.legende();
    const double A = epsBleu(picBleu()) * c;
    l.proche(nombreApres(d, QStringLiteral("λmax = ([0-9]+) nm")), picBleu(), 1.5,
             "λmax of the blue dye (nm); legend: " + d);
    l.proche(nombreApres(d, QStringLiteral("λmax = [0-9]+ nm, A = ") + kNombre), A,
             5 * sigmaA(A) + 0.01, "A at λmax");
    // The blue dye's colour, said beside the plot: a blue, little red in it.
    const auto rouge = nombreApres(d, QStringLiteral("sRGB ([0-9]+), [0-9]+, [0-9]+"));
    const auto bleu = nombreApres(d, QStringLiteral("sRGB [0-9]+, [0-9]+, ([0-9]+)"));
    l.verifie(rouge && bleu && *bleu > *rouge + 100, "the blue dye looks blue; legend: " + d);
    l.capture(QStringLiteral("spectre"));
    if (l.auClavier) {
      l.tape(Qt::Key_M, Qt::ControlModifier);
    } else {
      // The λmax label where the plot draws it.
      auto* o = l.w<TOscillo>("Oscillo");
      const auto* s = o->vue().surimpression();
      if (l.verifie(s != nullptr && s->pic.has_value(), "a λmax is drawn")) {
        vilmaro::TgrapheZVT& g = l.f->graphe();
        QTest::mouseClick(
            o, Qt::LeftButton, {},
            QPoint(g.echelleX().XWindow(s->pic->lambda), g.echelleY().XWindow(s->pic->a)));
      }
    }
    const QString attendu = QString::number(std::lround(picBleu()));
    l.attend([&] { return l.etiquette("StatusPanel0").contains(attendu); }, 3000,
             "the λmax clicked becomes the working wavelength " + attendu +
                 "; status: " + l.etiquette("StatusPanel0"));
    l.capture(QStringLiteral("lambda_max"));

    l.etape = QStringLiteral("lumière");
    auto* sante = l.w<QLabel>("StatusSante");
    l.sim->commande("lampe 0.05");
    spectreUnique(l);
    const QString peu = core("Trop peu de lumière : vérifier la cuve");
    l.attend([&] { return sante->isVisible() && sante->text().contains(peu); }, 8000,
             "the health strip says '" + peu + "'; it says: " + l.etiquette("StatusSante"));
    d = l.legende();
    l.verifie(!d.contains(QStringLiteral("λmax")),
              "no λmax is offered on a spectrum without light; legend: " + d);
    l.capture(QStringLiteral("lumiere_faible"));
    l.sim->commande("lampe 5");
    spectreUnique(l);
    const QString sature = core("Saturation : refaire la référence");
    l.attend([&] { return sante->isVisible() && sante->text().contains(sature); }, 8000,
             "the health strip says '" + sature + "'; it says: " + l.etiquette("StatusSante"));
    l.capture(QStringLiteral("saturation"));
    l.sim->commande("lampe 1");
  }

  static void lecon(const QString& nom, bool auClavier) {
    Lecon l;
    l.nom = nom;
    l.auClavier = auClavier;
    demarre(l);
    if (QTest::currentTestFailed()) return;
    clavier(l);
    cinetique(l);
    serie(l);
    spectre(l);
    l.etape = QStringLiteral("fin");
    l.guichet.oublie();
    l.f->close();
    QCoreApplication::processEvents();
    if (!l.guichet.journal.isEmpty())
      qInfo().noquote() << "boxes:\n  " + l.guichet.journal.join(QStringLiteral("\n  "));
    for (const QString& e : l.echecs) qInfo().noquote() << "mismatch" << e;
    QVERIFY2(l.echecs.isEmpty(),
             qPrintable(QStringLiteral("%1 mismatches, listed above").arg(l.echecs.size())));
  }

private slots:
  void initTestCase() {
    if (!SimulateurQt::disponible()) QSKIP("pylex-sim is not built beside the tests");
  }

  void leconEnFrancais() {
    vilmaro::setSeparateurDecimal(',');
    lecon(QStringLiteral("fr"), false);
  }

  void leconEnAnglais() {
    const TTraductions traductions = installeTraductions(vilmaro::TLangue::Anglais);
    QVERIFY2(traductions.manque.isEmpty(), qPrintable(traductions.manque));
    vilmaro::setSeparateurDecimal('.');
    lecon(QStringLiteral("en"), false);
  }

  void leconAuClavier() {
    vilmaro::setSeparateurDecimal(',');
    lecon(QStringLiteral("clavier"), true);
  }
};

QTEST_MAIN(TestLecon)
#include "tst_lecon.moc"
