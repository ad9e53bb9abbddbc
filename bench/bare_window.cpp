// The yardstick for the game's start-up: an empty Qt window of the game window's size, titled alike, and nothing else;
// built a second time with one label, the least a window that shows any text must do.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Tarvello");
  window.setFixedSize(822, 428);
#ifdef TARVELLO_BARE_WINDOW_LABEL
  QLabel label(TARVELLO_BARE_WINDOW_LABEL, &window);
#endif
  window.show();
  return QApplication::exec();
}
