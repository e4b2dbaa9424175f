// SPDX-License-Identifier: GPL-3.0-or-later
// A full redraw of the plot into a 1280 x 720 image: a 500-point spectrum and a
// 1025-point kinetics run with point marks and markers (and the same run at 500 points), by our
// renderer and, as the yardstick, by QCustomPlot with the same data, pens and marks (once with its
// default antialiasing of curves and marks, once with none, as ours).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QVector>

#include <cmath>
#include <memory>
#include <string>

#include "acquisition/AffichageAnalyse.h"
#include "affichage/Graphe.h"
#include "affichage/Surimpression.h"
#include "analyse/Ajustement.h"
#include "analyse/Raies.h"
#include "qt/CanevasQt.h"

#include <qcustomplot.h>

using namespace vilmaro;

namespace {

constexpr int kLargeur = 1280;
constexpr int kHauteur = 720;
// A run of 1025 points (the most a run holds), and one of 500 for the growth with the
// number of points.
constexpr int kPointsCinetique = 1025;
constexpr int kPointsCinetiqueCourte = 500;
constexpr double kDuree = 3600;
const float kReperes[] = {600, 1500, 2700};

QImage nouvelleImage() {
  return QImage(kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied);
}

// VILMARO_IMAGES=<folder> keeps the last image of each case, to compare them by eye.
void garde(const QImage& image, const char* nom) {
  const QByteArray dossier = qgetenv("VILMARO_IMAGES");
  if (!dossier.isEmpty()) image.save(QString::fromUtf8(dossier) + "/" + nom + ".png");
}

double absorbanceSpectre(double lambda) {
  return 0.05 + 1.1 * std::exp(-std::pow((lambda - 520) / 45, 2));
}
double absorbanceCinetique(double t) {
  return 1.2 * (1 - std::exp(-t / 900));
}

void prepareSpectre(TdonneesRun& run, TgrapheZVT&) {
  run.ModeAcq = TModeAcq::AcqSpectre;
  Tspectro& S = run.spectro();
  S.setMini(0);
  S.setMaxi(1.5);
  for (indiceSpectre i = 0; i < indiceSpectreMax; ++i)
    S.vecteurAff[i] = absorbanceSpectre(S.getLambda(i));
}

template <int kPoints> void prepareCinetique(TdonneesRun& run, TgrapheZVT& g) {
  run.ModeAcq = TModeAcq::AcqTempsAbs;
  run.voieAbscisse = voieTemps;
  g.oTraceLigne = true;
  g.oTracePoints = true;
  run.baseDeTemps().setDureeBalayage(kDuree);
  Tspectro& S = run.spectro();
  S.setMini(0);
  S.setMaxi(1.5);
  run.Nbre = kPoints;
  for (int i = 0; i < kPoints; ++i) {
    const double t = kDuree * i / (kPoints - 1);
    run.baseDeTemps().vecteurAff[i] = t;
    S.vecteurAff[i] = absorbanceCinetique(t);
  }
  for (float r : kReperes) run.ListeRepere.push_back({r, ""});
}

void dessineVilmaro(benchmark::State& etat, void (*prepare)(TdonneesRun&, TgrapheZVT&),
                    const char* nom) {
  TdonneesRun run;
  TgrapheZVT g{run};
  QImage image = nouvelleImage();
  TCanevasQt canevas(&image);
  g.Canvas = &canevas;
  g.LimiteFenetre = TRect{0, 0, kLargeur, kHauteur};
  prepare(run, g);
  for (auto _ : etat) {
    canevas.setCouleurBrosse(clBlanc);
    canevas.remplirRectangle(g.LimiteFenetre);
    canevas.setCouleurFonte(clNoir);
    g.Draw();
    canevas.termine();
    benchmark::DoNotOptimize(image.constBits());
  }
  garde(image, nom);
}

// The same redraws with what the analyses add, as the window paints them: the key of the
// data looked at (the fits themselves are cached and made once, when the data change),
// the overlay drawn, its legend placed in a free corner. Spectrum: the λmax mark and its
// text; kinetics: the first-order curve between the first and last markers (200 points)
// and its two-line legend.
void dessineVilmaroAnalyse(benchmark::State& etat, void (*prepare)(TdonneesRun&, TgrapheZVT&),
                           const char* nom, bool raies = false) {
  TdonneesRun run;
  TgrapheZVT g{run};
  QImage image = nouvelleImage();
  TCanevasQt canevas(&image);
  g.Canvas = &canevas;
  g.LimiteFenetre = TRect{0, 0, kLargeur, kHauteur};
  prepare(run, g);
  TsurimpressionGraphe s;
  const auto n = static_cast<std::size_t>(run.Nbre);
  if (run.ModeAcq == TModeAcq::AcqSpectre) {
    Tspectro& S = run.spectro();
    std::vector<double> l;
    for (int i = S.getIndiceBleu(); i <= S.getIndiceRouge(); ++i)
      l.push_back(S.getLambda(static_cast<indiceSpectre>(i)));
    const Tpic p =
        PicParabole(l, std::span<const double>(
                           &S.vecteurAff[static_cast<std::size_t>(S.getIndiceBleu())], l.size()));
    s.pic = TpicTrace{p.lambdaMax, p.aMax, TextePic(p)};
    // A neon lamp's labels over the spectrum: its 19 lines between 585 and 744 nm.
    if (raies)
      for (const TraieReference& r : RaiesReference())
        if (r.element == "Ne")
          s.raies.push_back({r.lambda, r.intensite, std::to_string(r.lambda).substr(0, 5) + " Ne"});
  } else {
    const std::vector<Trepere> reperes{run.ListeRepere.front(), run.ListeRepere.back()};
    const TanalyseCinetique a = AnalyseCinetique(
        std::span<const double>(run.baseDeTemps().vecteurAff.data(), n),
        std::span<const double>(run.spectro().vecteurAff.data(), n), reperes, TordreCinetique::oc1);
    const TajustementOrdre& o = a.resultat();
    for (int i = 0; i < 200; ++i) {
      const double t = o.debut + (o.fin - o.debut) * i / 199;
      s.courbeX.push_back(t);
      s.courbeY.push_back(AbsorbanceModele(o, t));
    }
    const auto textes = LegendeCinetique(o, true);
    s.couleurCourbe = couleurRGB(0, 150, 0);
    s.legende = {{textes[0], s.couleurCourbe}, {textes[1], clNoir, true}};
  }
  for (auto _ : etat) {
    canevas.setCouleurBrosse(clBlanc);
    canevas.remplirRectangle(g.LimiteFenetre);
    canevas.setCouleurFonte(clNoir);
    g.Draw();
    benchmark::DoNotOptimize(CleAnalyse(g, 0, std::nullopt));
    benchmark::DoNotOptimize(TraceSurimpression(g, s));
    canevas.termine();
    benchmark::DoNotOptimize(image.constBits());
  }
  garde(image, nom);
}

// QCustomPlot with the same look: axis titles, no grid, the curve and marks as ours.
std::unique_ptr<QCustomPlot> qcpSpectre() {
  auto plot = std::make_unique<QCustomPlot>();
  plot->resize(kLargeur, kHauteur);
  TdonneesRun run; // only for the wavelength scale of the spectrometer
  QVector<double> x, y;
  const Tspectro& S = run.spectro();
  for (int i = S.getIndiceBleu(); i <= S.getIndiceRouge(); ++i) {
    x << S.getLambda(static_cast<indiceSpectre>(i));
    y << absorbanceSpectre(x.back());
  }
  QCPGraph* courbe = plot->addGraph();
  courbe->setData(x, y, true);
  courbe->setPen(QPen(Qt::blue, 3));
  plot->xAxis->setRange(400, 800);
  plot->yAxis->setRange(0, 1.5);
  plot->xAxis->setLabel(QStringLiteral("λ/nm"));
  plot->yAxis->setLabel(QStringLiteral("A"));
  plot->xAxis->grid()->setVisible(false);
  plot->yAxis->grid()->setVisible(false);
  return plot;
}

template <int kPoints> std::unique_ptr<QCustomPlot> qcpCinetique() {
  auto plot = std::make_unique<QCustomPlot>();
  plot->resize(kLargeur, kHauteur);
  QVector<double> x, y;
  for (int i = 0; i < kPoints; ++i) {
    x << kDuree * i / (kPoints - 1);
    y << absorbanceCinetique(x.back());
  }
  QCPGraph* courbe = plot->addGraph();
  courbe->setData(x, y, true);
  courbe->setPen(QPen(Qt::black, 1));
  courbe->setScatterStyle(
      QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black), QBrush(Qt::blue), 9));
  courbe->setAdaptiveSampling(false); // every mark drawn, as ours
  for (float r : kReperes) {
    auto* repere = new QCPItemStraightLine(plot.get()); // owned by the plot
    repere->point1->setCoords(r, 0);
    repere->point2->setCoords(r, 1);
    repere->setPen(QPen(Qt::red, 1, Qt::DashLine));
  }
  plot->xAxis->setRange(0, kDuree);
  plot->yAxis->setRange(0, 1.5);
  QSharedPointer<QCPAxisTickerTime> temps(new QCPAxisTickerTime);
  temps->setTimeFormat(QStringLiteral("%h:%m:%s"));
  plot->xAxis->setTicker(temps);
  plot->xAxis->setLabel(QStringLiteral("t"));
  plot->yAxis->setLabel(QStringLiteral("A"));
  plot->xAxis->grid()->setVisible(false);
  plot->yAxis->grid()->setVisible(false);
  return plot;
}

void dessineQCustomPlot(benchmark::State& etat, std::unique_ptr<QCustomPlot> (*prepare)(),
                        bool lisse, const char* nom) {
  std::unique_ptr<QCustomPlot> plot = prepare();
  if (!lisse) plot->setNotAntialiasedElements(QCP::aeAll);
  QImage image = nouvelleImage();
  for (auto _ : etat) {
    // toPainter clears the image with the plot's background itself.
    QCPPainter peintre(&image);
    plot->toPainter(&peintre, kLargeur, kHauteur);
    peintre.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  garde(image, nom);
}

void BM_Vilmaro_Spectre(benchmark::State& e) {
  dessineVilmaro(e, prepareSpectre, "vilmaro_spectre");
}
void BM_Vilmaro_Cinetique(benchmark::State& e) {
  dessineVilmaro(e, prepareCinetique<kPointsCinetique>, "vilmaro_cinetique");
}
void BM_Vilmaro_Cinetique500(benchmark::State& e) {
  dessineVilmaro(e, prepareCinetique<kPointsCinetiqueCourte>, "vilmaro_cinetique500");
}
void BM_Vilmaro_SpectreAnalyse(benchmark::State& e) {
  dessineVilmaroAnalyse(e, prepareSpectre, "vilmaro_spectre_analyse");
}
void BM_Vilmaro_SpectreRaies(benchmark::State& e) {
  dessineVilmaroAnalyse(e, prepareSpectre, "vilmaro_spectre_raies", true);
}
void BM_Vilmaro_CinetiqueAnalyse(benchmark::State& e) {
  dessineVilmaroAnalyse(e, prepareCinetique<kPointsCinetique>, "vilmaro_cinetique_analyse");
}
void BM_QCustomPlot_Spectre(benchmark::State& e) {
  dessineQCustomPlot(e, qcpSpectre, true, "qcustomplot_spectre");
}
void BM_QCustomPlot_Cinetique(benchmark::State& e) {
  dessineQCustomPlot(e, qcpCinetique<kPointsCinetique>, true, "qcustomplot_cinetique");
}
void BM_QCustomPlot_Cinetique500(benchmark::State& e) {
  dessineQCustomPlot(e, qcpCinetique<kPointsCinetiqueCourte>, true, "qcustomplot_cinetique500");
}
void BM_QCustomPlotSansLissage_Spectre(benchmark::State& e) {
  dessineQCustomPlot(e, qcpSpectre, false, "qcustomplot_sans_lissage_spectre");
}
void BM_QCustomPlotSansLissage_Cinetique(benchmark::State& e) {
  dessineQCustomPlot(e, qcpCinetique<kPointsCinetique>, false,
                     "qcustomplot_sans_lissage_cinetique");
}
void BM_QCustomPlotSansLissage_Cinetique500(benchmark::State& e) {
  dessineQCustomPlot(e, qcpCinetique<kPointsCinetiqueCourte>, false,
                     "qcustomplot_sans_lissage_cinetique500");
}

} // namespace

BENCHMARK(BM_Vilmaro_Spectre)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QCustomPlot_Spectre)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QCustomPlotSansLissage_Spectre)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vilmaro_Cinetique)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QCustomPlot_Cinetique)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QCustomPlotSansLissage_Cinetique)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vilmaro_Cinetique500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vilmaro_SpectreAnalyse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vilmaro_SpectreRaies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vilmaro_CinetiqueAnalyse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QCustomPlot_Cinetique500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QCustomPlotSansLissage_Cinetique500)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv); // QCustomPlot is a widget
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
