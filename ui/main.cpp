// The program: chooses the real desktop behind every interface of the rules, loads the library, shows the window.
#include <iostream>

#include <QApplication>
#include <QMessageBox>

#include "game/game.h"
#include "game/puzzle_library.h"
#include "platform/clock_random.h"
#include "platform/desktop_formats.h"
#include "platform/event_loop_cue_wait.h"
#include "platform/sdl_audio_output.h"
#include "sound/sound_cues.h"
#include "ui/form1.h"
#include "ui/game_wiring.h"
#include "ui/handler_gate.h"

int main(int argc, char* argv[]) {
  using namespace tarvello;
  // Whole-number scale factors keep the wheel's one-pixel lines and the fixed layout crisp on large screens.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tarvello");
  QApplication::setWindowIcon(QIcon(":/tarvello/icon.png"));

  // The library and the cues lie beside the program, wherever it was started from.
  const std::string folder = QCoreApplication::applicationDirPath().toStdString();

  Form1 form;
  SdlAudioOutput audio;
  SteadyClock clock;
  EventLoopCueWait wait(form.tmrTimer());
  SoundCues cues(folder, audio, clock, wait);
  ClockSeededRandom random;
  QtDesktopLocale locale;
  Game game(GameServices{form, cues, random, locale});
  HandlerGate gate;
  WireGame(form, game, gate);

  try {
    game.LoadPuzzles(folder);
  } catch (const PuzzleLibraryError& error) {
    std::cerr << "tarvello: " << error.what() << std::endl;
    QMessageBox::critical(nullptr, "Tarvello", QString::fromStdString(error.what()));
    return 1;
  }

  form.show();
  form.FocusGuess();
  return QApplication::exec();
}
