// The program: chooses the real desktop behind every interface of the rules, loads the library, shows the window.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/puzzle_library.h"
#include "platform/qt/desktop_formats.h"
#include "platform/qt/event_loop_cue_wait.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/system/clock_random.h"
#include "platform/system/regular_file.h"
#include "sound/sound_cues.h"
#include "ui/app_identity.h"
#include "ui/form1.h"
#include "ui/game_wiring.h"
#include "ui/handler_gate/handler_gate.h"
#include "ui/process_setup.h"

namespace {

using namespace tarvello;

// The one way the game stops on a failure: a line on standard error, the same text in a dialog, exit status 1.
int ReportFailure(const std::string& message) {
  std::cerr << "tarvello: " << message << std::endl;
  if (qApp != nullptr) QMessageBox::critical(nullptr, "Tarvello", QString::fromStdString(message));
  return 1;
}

std::string Describe(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "The game ran out of memory.";
  if (dynamic_cast<const PuzzleLibraryError*>(&error) != nullptr ||
      dynamic_cast<const ProgramFolderError*>(&error) != nullptr) {
    return error.what();
  }
  return std::string("The game stopped on an unexpected error: ") + error.what();
}

// An exception must not unwind through Qt's event dispatch, which is not built for it: it ends the game here.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      Stop(Describe(error));
    } catch (...) {
      Stop("The game stopped on an unexpected error.");
    }
  }

 private:
  // The dialog runs events of its own; should one of them fail too, the game ends without a second dialog.
  [[noreturn]] void Stop(const std::string& message) {
    if (!stopping_) {
      stopping_ = true;
      ReportFailure(message);
    }
    std::fflush(nullptr);
    std::_Exit(1);
  }

  bool stopping_ = false;
};

int RunGame() {
  // The library and the cues lie beside the program, wherever it was started from.
  const std::string folder =
      ProgramFolder(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString()).string();

  Form1 form;
  SdlAudioOutput audio;
  SteadyClock clock;
  EventLoopCueWait wait(form.tmrTimer());
  SoundCues cues(folder, audio, clock, wait);
  ClockSeededRandom random;
  QtDesktopLocale locale;
  SystemFiles files;
  Game game(GameServices{form, cues, random, locale, files});
  HandlerGate gate;
  WireGame(form, game, gate);

  for (const std::string& warning : game.LoadPuzzles(folder)) std::cerr << "tarvello: " << warning << std::endl;
  // The start-up cue has tried the device: a player who hears nothing is told why, once.
  if (const auto failure = audio.OpenFailure()) {
    std::cerr << "tarvello: no sound device could be opened, so the game plays in silence (" << *failure << ")"
              << std::endl;
  }

  form.show();
  form.FocusGuess();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  IgnoreSignalsOfTheSurroundings();
  KeepLibrariesFromLeavingTraces();
  DropUnusableScaleFactor();
  AnswerInformationOptions(argc, argv);
  std::optional<GuardedApplication> app;
  {
    ApplicationStartGuard guard;  // without a display, the program ends here with one line and exit status 1
    app.emplace(argc, argv);
  }
  SetApplicationIdentity();
  ProcessCommandLine(*app);
  QApplication::setWindowIcon(TarvelloIcon());

  try {
    return RunGame();
  } catch (const std::exception& error) {
    return ReportFailure(Describe(error));
  } catch (...) {
    return ReportFailure("The game stopped on an unexpected error.");
  }
}
