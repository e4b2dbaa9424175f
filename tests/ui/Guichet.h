// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the modal dialogs that a step opens, whoever opens them (a click, a key or the
// acquisition's timer), from inside their own event loop: the test queues what to do in
// the next dialog of a kind, a watch finds it when it is the active modal window and runs
// it there. A box nobody expected is answered by the current policy and kept in the log.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>
#include <set>

namespace test {

class Guichet {
public:
  // Whether the dialog is the one awaited.
  using Filtre = std::function<bool(QWidget*)>;
  using Actions = std::function<void(QWidget*)>;

  Guichet() { prochain(); }

  // The next dialog that `filtre` accepts gets `actions` (and is closed after them if
  // they left it open); `fait` is set once they ran.
  std::shared_ptr<bool> attend(Filtre filtre, Actions actions) {
    auto fait = std::make_shared<bool>(false);
    attentes_.push_back({std::move(filtre), std::move(actions), fait});
    return fait;
  }
  // A message box nobody awaits: its button of this text when it has one ("Oui" for a
  // question one may answer yes), else its escape or only button.
  QStringList boutonsParDefaut;
  // Every box seen, "[title] text -> button".
  QStringList journal;
  // The pending awaits that never came.
  int enAttente() const { return static_cast<int>(attentes_.size()); }
  void oublie() { attentes_.clear(); }

  // Clicks the button whose text, without its "&", is one of `textes`; true if found.
  static bool cliqueBouton(QMessageBox* b, const QStringList& textes) {
    for (const QString& t : textes)
      for (QAbstractButton* bouton : b->buttons())
        if (QString(bouton->text()).remove('&') == t) {
          bouton->click();
          return true;
        }
    return false;
  }

private:
  struct Attente {
    Filtre filtre;
    Actions actions;
    std::shared_ptr<bool> fait;
  };

  // Each look is a new single shot: a timer does not fire again inside its own handler,
  // and a handler may wait inside a dialog that opens another one.
  void prochain() {
    QTimer::singleShot(20, &contexte_, [this] { regarde(); });
  }

  void regarde() {
    prochain();
    QWidget* m = QApplication::activeModalWidget();
    if (m == nullptr || !m->isVisible() || enCours_.count(m) != 0) return;
    for (auto it = attentes_.begin(); it != attentes_.end(); ++it) {
      if (!it->filtre(m)) continue;
      const Attente a = *it;
      attentes_.erase(it);
      QPointer<QWidget> garde(m);
      enCours_.insert(m);
      if (auto* b = qobject_cast<QMessageBox*>(m))
        journal << QStringLiteral("[attendue] %1").arg(b->text());
      a.actions(m);
      enCours_.erase(m);
      *a.fait = true;
      if (garde && garde->isVisible())
        if (auto* d = qobject_cast<QDialog*>(garde.data())) d->reject();
      return;
    }
    if (auto* b = qobject_cast<QMessageBox*>(m)) {
      QString choisi;
      for (const QString& t : boutonsParDefaut)
        if (cliqueBouton(b, {t})) {
          choisi = t;
          break;
        }
      if (choisi.isEmpty()) {
        if (b->escapeButton() != nullptr)
          b->escapeButton()->click();
        else if (b->buttons().size() == 1)
          b->buttons().front()->click();
        else
          b->done(0);
        choisi = QStringLiteral("(défaut)");
      }
      journal << QStringLiteral("[inattendue] %1 -> %2").arg(b->text(), choisi);
    }
  }

  QObject contexte_;
  std::deque<Attente> attentes_;
  std::set<QWidget*> enCours_;
};

} // namespace test
