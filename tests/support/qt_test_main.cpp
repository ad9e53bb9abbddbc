// The one main() of the Qt tests: GoogleTest inside a QApplication, offscreen unless a platform was chosen.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
  // Test discovery runs the program too, where no display may exist.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A runtime folder of the program's own (0700, as Qt wants it), gone when the program ends: without one Qt makes
  // /tmp/runtime-<user> and leaves it behind, and with the session's own the tests would write into the session's.
  const QTemporaryDir runtime;
  if (!runtime.isValid()) {
    std::fprintf(stderr, "qt_test_main: no temporary folder for XDG_RUNTIME_DIR: %s\n",
                 qPrintable(runtime.errorString()));
    return 1;
  }
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
