// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QLabel;

// "About": the program's name and version, the interface's identification and port,
// and the update page.
class TAboutBox : public QDialog {
  Q_OBJECT
public:
  // The update page is the build's (VILMARO_PAGE_PROGRAMME); without one the box
  // neither shows an address nor offers the update button.
  explicit TAboutBox(QWidget* parent = nullptr, QString pageMiseAJour = pageConfiguree());
  static QString pageConfiguree();

  // The interface's text and port, read at every showing.
  std::function<QString()> versionPylex;
  // What opens the update page (the desktop's handler unless a test sets another).
  std::function<bool(const QUrl&)> ouvreur;

  QLabel* VersionPylexlabel;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void miseAJour();
  QString page_;
};
