// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the program's start-up: an empty Qt Widgets main window that
// says "affiche" on standard error once it is first painted, then quits, as the
// program does with VILMARO_QUITTER_APRES_AFFICHAGE. With the argument "etiquette"
// the window shows one label, so that the yardstick loads and draws fonts too.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

class QuitteApresAffichage : public QObject {
public:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() == QEvent::Paint && !vu_) {
      vu_ = true;
      // After the whole window is painted, not inside its first paint.
      QTimer::singleShot(0, qApp, [] {
        std::fputs("affiche\n", stderr);
        std::fflush(stderr);
        QApplication::quit();
      });
    }
    return QObject::eventFilter(objet, evenement);
  }

private:
  bool vu_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow fenetre;
  fenetre.resize(800, 600);
  if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("etiquette"))
    fenetre.setCentralWidget(new QLabel(QStringLiteral("Spectrophotométrie"), &fenetre));
  QuitteApresAffichage quitte;
  fenetre.installEventFilter(&quitte);
  fenetre.show();
  return QApplication::exec();
}
