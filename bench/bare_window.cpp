// The yardstick for the game's start-up: an empty Qt window of the game window's size, titled alike, and nothing else.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Tarvello");
  window.setFixedSize(822, 428);
  window.show();
  return QApplication::exec();
}
