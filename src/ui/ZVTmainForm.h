#pragma once

#include <QMainWindow>

// The main window. It wires the core's objects and shows what they say;
// it holds no logic of its own.
class TZVTmainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TZVTmainForm(QWidget* parent = nullptr);
};
