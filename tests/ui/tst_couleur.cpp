// SPDX-License-Identifier: GPL-3.0-or-later
// The solution's colour in the window, no interface present: an absorbance spectrum's
// swatch and chromatic circle drawn over the plot (the absorbed band and the colour seen
// opposite), in a corner that hides no point of the spectrum, said in the plot's
// accessible description; a transmittance shown gives the same colour; in a series, a
// swatch per spectrum in the legend, paler as the dye fades. Screenshots go to
// $VILMARO_CAPTURES when it is set (QT_SCALE_FACTOR=2 for the 2x ones,
// VILMARO_TEST_LANGUE=en for the English ones).
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QtTest>

#include <cmath>

#include "SansInterface.h"
#include "acquisition/AffichageAnalyse.h"
#include "affichage/Surimpression.h"
#include "qt/TraductionsQt.h"
#include "ui/Oscillo.h"
#include "ui/ZVTmainForm.h"

using vilmaro::TModeAcq;

namespace {

bool anglais() {
  return qEnvironmentVariable("VILMARO_TEST_LANGUE") == QLatin1String("en");
}

void capture(QWidget* w, const QString& nom) {
  const QByteArray dossier = qgetenv("VILMARO_CAPTURES");
  if (dossier.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(dossier));
  const QString echelle = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? QStringLiteral("_x") + qEnvironmentVariable("QT_SCALE_FACTOR")
                              : QStringLiteral("_x1");
  QCoreApplication::processEvents();
  w->grab().save(QString::fromUtf8(dossier) + "/" + nom + (anglais() ? "_en" : "_fr") + echelle +
                 ".png");
}

double bande(double l, double centre, double sigma) {
  const double u = (l - centre) / sigma;
  return std::exp(-0.5 * u * u);
}

struct Fenetre {
  Fenetre() : f(test::sansInterface()) {
    f.resize(1000, 720);
    f.show();
    active = QTest::qWaitFor([this] { return !f.cycle().premiereFois; }, 5000);
    oscillo = f.findChild<TOscillo*>(QStringLiteral("Oscillo"));
  }
  void mode(TModeAcq m) {
    f.donnees().ModeAcq = m;
    f.acquisition().ChangeModeAcq();
  }
  void redessine() {
    oscillo->Refresh();
    oscillo->image();
    QCoreApplication::processEvents();
  }
  // The spectrum shown, A(λ) or T (%) of it.
  template <class F> void spectre(F absorbance, bool transmittance = false) {
    vilmaro::Tspectro& S = f.donnees().spectro();
    S.isTransmittance = transmittance;
    for (int i = 0; i < vilmaro::indiceSpectreMax; ++i) {
      const double a = absorbance(S.getLambda(static_cast<vilmaro::indiceSpectre>(i)));
      S.vecteurAff[static_cast<std::size_t>(i)] = transmittance ? 100 * std::pow(10.0, -a) : a;
    }
    S.suivi.spectreLu = true;
    S.setMini(0);
    S.setMaxi(transmittance ? 100 : 1.5);
  }
  // Pixels of this colour inside r on the plot's image.
  int pixels(const vilmaro::TRect& r, vilmaro::Tcouleur c) {
    const QImage& im = oscillo->image();
    const QRgb attendu = qRgb(vilmaro::rouge(c), vilmaro::vert(c), vilmaro::bleu(c));
    int n = 0;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, im.height()); ++y)
      for (int x = std::max(r.left, 0); x < std::min(r.right, im.width()); ++x)
        n += (im.pixel(x, y) & 0xFFFFFF) == (attendu & 0xFFFFFF);
    return n;
  }
  TZVTmainForm f;
  bool active = false;
  TOscillo* oscillo = nullptr;
};

double ecartTeintes(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360);
  return std::min(d, 360 - d);
}

} // namespace

class TestCouleur : public QObject {
  Q_OBJECT
  TTraductions traductions_; // installed while the test runs
private slots:
  void initTestCase() {
    if (anglais()) {
      traductions_ = installeTraductions(vilmaro::TLangue::Anglais);
      QVERIFY2(traductions_.manque.isEmpty(), qPrintable(traductions_.manque));
    }
  }

  void pastilleEtCercleDUnSpectre() {
    Fenetre w;
    QVERIFY(w.active);
    w.mode(TModeAcq::AcqSpectre);
    const auto bleu = [](double l) { return 1.1 * bande(l, 610, 30) + 0.25 * bande(l, 560, 22); };
    w.spectre(bleu);
    w.redessine();
    const auto* s = w.oscillo->vue().surimpression();
    QVERIFY(s != nullptr && s->couleur);
    const vilmaro::TcouleurTracee& c = *s->couleur;
    // A blue seen, the orange absorbed, opposite on the circle.
    QVERIFY(vilmaro::bleu(c.couleur) > vilmaro::rouge(c.couleur) + 100);
    QVERIFY(c.teintePercue && c.teinteAbsorbee);
    QVERIFY2(ecartTeintes(*c.teintePercue, *c.teinteAbsorbee) > 150,
             qPrintable(QStringLiteral("%1 / %2").arg(*c.teintePercue).arg(*c.teinteAbsorbee)));
    const QString d = w.oscillo->accessibleDescription();
    QVERIFY2(d.contains(anglais() ? QStringLiteral("perceived colour: sRGB ")
                                  : QStringLiteral("couleur perçue : sRGB ")),
             qPrintable(d));
    QCOMPARE(c.textePercue,
             anglais() ? std::string("perceived colour") : std::string("couleur perçue"));
    QCOMPARE(c.texteAbsorbee,
             anglais() ? std::string("absorbed colour") : std::string("couleur absorbée"));
    // Drawn, in its colour, where no point of the spectrum nor the maximum is.
    vilmaro::TgrapheZVT& g = w.f.graphe();
    const auto cadre = vilmaro::CadreCouleur(g, *s);
    QVERIFY(cadre.has_value());
    QVERIFY2(w.pixels(*cadre, c.couleur) > cadre->largeur() * cadre->hauteur() / 20,
             qPrintable(QString::number(w.pixels(*cadre, c.couleur))));
    int caches = 0;
    for (const vilmaro::TpointPixel p : vilmaro::PointsAffiches(g, *s))
      caches +=
          p.x >= cadre->left && p.x < cadre->right && p.y >= cadre->top && p.y < cadre->bottom;
    QCOMPARE(caches, 0);
    capture(w.oscillo, QStringLiteral("couleur_bleu"));

    // The transmittance of the same light: the same colour.
    const vilmaro::Tcouleur enA = c.couleur;
    w.spectre(bleu, true);
    w.redessine();
    s = w.oscillo->vue().surimpression();
    QVERIFY(s != nullptr && s->couleur);
    for (const auto composante : {vilmaro::rouge, vilmaro::vert, vilmaro::bleu})
      QVERIFY(std::abs(composante(s->couleur->couleur) - composante(enA)) <= 1);
    w.f.donnees().spectro().isTransmittance = false;

    // A dye that absorbs the green: a purple, the band marked around 525 nm.
    w.spectre([](double l) { return 0.9 * bande(l, 525, 35); });
    w.redessine();
    s = w.oscillo->vue().surimpression();
    QVERIFY(s != nullptr && s->couleur && s->couleur->teintePercue);
    QVERIFY(*s->couleur->teintePercue > 270 || *s->couleur->teintePercue < 20);
    capture(w.oscillo, QStringLiteral("couleur_pourpre"));
    capture(&w.f, QStringLiteral("couleur_fenetre"));
  }

  void unePastilleParSpectreDUneSerie() {
    Fenetre w;
    QVERIFY(w.active);
    w.mode(TModeAcq::AcqTempsSpectre);
    vilmaro::TdonneesRun& run = w.f.donnees();
    vilmaro::Tspectro& S = run.spectro();
    constexpr std::size_t n = 8;
    run.Nbre = static_cast<int>(n);
    for (std::size_t k = 0; k < n; ++k) {
      run.baseDeTemps().vecteurAff[k] = 30.0 * static_cast<double>(k);
      // The blue dye fading: c = c0 exp(−k t).
      const double c = std::exp(-0.4 * static_cast<double>(k));
      for (int i = 0; i < vilmaro::indiceSpectreMax; ++i)
        run.spectres().valeurs(k)[static_cast<std::size_t>(i)] =
            1.2 * c * bande(S.getLambda(static_cast<vilmaro::indiceSpectre>(i)), 610, 30);
    }
    std::copy(run.spectres().valeurs(n - 1).begin(),
              run.spectres().valeurs(n - 1).begin() + vilmaro::indiceSpectreMax,
              S.vecteurAff.begin());
    S.suivi.spectreLu = true;
    S.setMini(0);
    S.setMaxi(1.4);
    w.redessine();
    const auto* s = w.oscillo->vue().surimpression();
    QVERIFY(s != nullptr);
    // No circle over the series: its colours are the legend's.
    QVERIFY(!s->couleur);
    const auto ligne =
        std::find_if(s->legende.begin(), s->legende.end(),
                     [](const vilmaro::TligneLegende& l) { return !l.pastilles.empty(); });
    QVERIFY(ligne != s->legende.end());
    QCOMPARE(ligne->pastilles.size(), n);
    // Each swatch nearer the solvent's white than the one before.
    const auto ecartAuBlanc = [](vilmaro::Tcouleur c) {
      return 3 * 255 - vilmaro::rouge(c) - vilmaro::vert(c) - vilmaro::bleu(c);
    };
    for (std::size_t k = 1; k < n; ++k)
      QVERIFY2(ecartAuBlanc(ligne->pastilles[k]) < ecartAuBlanc(ligne->pastilles[k - 1]),
               qPrintable(QString::number(k)));
    QVERIFY(ecartAuBlanc(ligne->pastilles.front()) > 250);
    QVERIFY(ecartAuBlanc(ligne->pastilles.back()) < 60);
    const vilmaro::TRect legende = w.oscillo->vue().legende().cadre;
    QVERIFY(w.pixels(legende, ligne->pastilles.front()) > 10);
    QCOMPARE(w.oscillo->vue().legende().pointsCaches, 0);
    capture(w.oscillo, QStringLiteral("couleur_serie"));
  }
};

QTEST_MAIN(TestCouleur)
#include "tst_couleur.moc"
