// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>
#include <string>

#include <QLineEdit>

// The keyboard grid "ClavierGrid": 34 rows (rows 0 and 1 are the fixed header), one
// or two columns, an in-place editor on the row being typed. What the keys, the
// selection and leaving the grid mean is the acquisition control's; the grid only
// hands them over through the hooks.
class TGrilleClavier : public QTableWidget {
  Q_OBJECT
public:
  static constexpr int kLignes = 34;
  static constexpr int kLignesFixes = 2;

  explicit TGrilleClavier(QWidget* parent = nullptr);

  // The character a key press gives (0: discarded), for the cell (colonne, ligne).
  std::function<char32_t(char32_t, int, int)> filtreTouche;
  // Enter in the editor.
  std::function<void()> entree;
  // Whether a cell may be selected (a request in row 0 opens the quantity dialog).
  std::function<bool(int, int)> selection;
  // The editor's first text on a cell.
  std::function<std::string(int, int)> texteEdition;
  // The focus left the grid for another control of the window.
  std::function<void()> sortie;

  void setColonnes(int colonnes);
  // A cell's text, the editor's when it is open there.
  std::string cellule(int colonne, int ligne) const;
  void setCellule(int colonne, int ligne, const std::string& texte);
  // Current cell, focus and the editor opened on it; while the focus leaves the
  // grid, the editor opens without taking it back.
  void edite(int colonne, int ligne);
  // The open editor (none while it is being replaced) and the cell it edits
  // (row -1 without one).
  QLineEdit* editeur() const { return editeur_; }
  int ligneEditee() const { return editeur_ ? indexEditeur_.row() : -1; }
  int colonneEditee() const { return editeur_ ? indexEditeur_.column() : -1; }

protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void focusInEvent(QFocusEvent* evenement) override;

private:
  friend class TDelegueClavier;
  QTableWidgetItem* item(int colonne, int ligne);
  void editeurCree(QLineEdit* editeur, const QModelIndex& index);
  bool toucheEditeur(QKeyEvent* touche);
  void focusChange(QWidget* avant, QWidget* apres);
  // Tab and Shift+Tab in the editor: the focus goes to the next (previous) control.
  void quitte(bool suivant);

  QPointer<QLineEdit> editeur_;
  QPersistentModelIndex indexEditeur_;
  bool dansSortie_ = false;
};
