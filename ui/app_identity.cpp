// The game's name, version, application id and icon as the desktop sees them, and its command line.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/app_identity.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ui/build_info.h"
#include "ui/process_setup.h"

// The resources are compiled into this static library, where nothing refers to their initialiser; without
// this call the linker drops them and every icon comes out empty. Q_INIT_RESOURCE must not sit in a namespace.
static void LoadCompiledResources() { Q_INIT_RESOURCE(tarvello); }

namespace tarvello {

namespace {

void AddOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription("Spin the prize wheel, buy vowels and guess the hidden phrase.");
  parser.addHelpOption();
  parser.addVersionOption();
}

}  // namespace

void SetApplicationIdentity() {
  QCoreApplication::setApplicationName("Tarvello");
  QCoreApplication::setApplicationVersion(kAppVersion);
  // Only a GUI application carries a desktop file name; the information pass runs without one.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    QGuiApplication::setDesktopFileName(kAppId);
  }
}

namespace {

// Read with Qt's own PNG decoder alone. Left to find the format for itself, Qt loads every image plugin it has
// (and libjpeg behind one) to ask each whether it reads PNG: 0.3 MB and a few milliseconds before the window shows.
QPixmap ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace

// Read once: the application and the window both carry it.
QIcon TarvelloIcon() {
  static const QIcon icon = [] {
    LoadCompiledResources();
    QIcon sizes;
    for (int size : {16, 32, 48, 64, 128, 256}) sizes.addPixmap(ReadPng(QString(":/tarvello/icons/%1.png").arg(size)));
    return sizes;
  }();
  return icon;
}

void AnswerInformationOptions(int& argc, char** argv) {
  bool helpAll = false;
  {
    QCoreApplication app(argc, argv);
    SetApplicationIdentity();
    QCommandLineParser parser;
    AddOptions(parser);
    // Qt's own options are single-dash words that this pass does not know; read as bundles of letters, -reverse
    // would hold a -v and -stylesheet a -h. Errors wait for ProcessCommandLine, once Qt has taken its options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    (void)parser.parse(QCoreApplication::arguments());
    if (parser.isSet("version")) parser.showVersion();
    helpAll = parser.isSet("help-all");
    if (parser.isSet("help") && !helpAll) parser.showHelp(0);
  }
  if (!helpAll) return;

  // Qt lists its own options only from a GUI application, which needs a window system: the offscreen one needs no
  // display. Named last, it wins over any -platform before it.
  static char platformOption[] = "-platform";
  static char offscreen[] = "offscreen";
  std::vector<char*> arguments(argv, argv + argc);
  arguments.push_back(platformOption);
  arguments.push_back(offscreen);
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  std::optional<QApplication> app;
  {
    ApplicationStartGuard guard;
    app.emplace(count, arguments.data());
  }
  SetApplicationIdentity();
  ProcessCommandLine(*app);  // answers --help-all and exits
}

void ProcessCommandLine(const QCoreApplication& app) {
  QCommandLineParser parser;
  AddOptions(parser);
  // Qt would name the game "Tarvello" here; every other line the program writes starts "tarvello: ".
  if (!parser.parse(QCoreApplication::arguments())) {
    std::fprintf(stderr, "tarvello: %s\n", qPrintable(parser.errorText()));
    std::exit(1);
  }
  parser.process(app);
}

}  // namespace tarvello
