#pragma once

#include <QDialog>

#include <functional>

class QLabel;

// "About": the program's name and version, the interface's identification and port,
// and the update page.
class TAboutBox : public QDialog {
  Q_OBJECT
public:
  static constexpr const char* kPageMiseAJour = "https://example.org/vilmaro/mise-a-jour";

  explicit TAboutBox(QWidget* parent = nullptr);

  // The interface's text and port, read at every showing.
  std::function<QString()> versionPylex;
  // What opens the update page (the desktop's handler unless a test sets another).
  std::function<bool(const QUrl&)> ouvreur;

  QLabel* VersionPylexlabel;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void miseAJour();
};
