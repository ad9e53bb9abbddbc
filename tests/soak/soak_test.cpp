// Random play in any order, mid-spin and before the first game, checked after every event.
// Replay a failure with TARVELLO_SOAK_SEED=<seed> (and TARVELLO_SOAK_EVENTS=<count> to go longer).
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <variant>

#include "game/game.h"
#include "game/letters.h"
#include "game/puzzle_library.h"
#include "game_fakes.h"

namespace tarvello {
namespace {

// Plays a Game on a fake desktop through a long seeded run of random events and checks it after
// each one. RandomPlayer picks an event the window allows, Soak carries it out, then compares the
// window with the game's state and the state with values saved before the event. CheckTold does
// the same for the news the window was told. The fake's records are emptied after each event, so
// every check sees that event alone. Pick casts a number from 0 to 8 to Event, so a new enumerator
// needs that range widened.
enum class Event { TypeLetter, TypeText, ClearText, Ok, Vowel, Spin, Tick, NewGame, NextPuzzle };

const char* NameOf(Event e) {
  switch (e) {
    case Event::TypeLetter: return "type a letter";
    case Event::TypeText: return "type a text";
    case Event::ClearText: return "clear the text box";
    case Event::Ok: return "OK";
    case Event::Vowel: return "vowel";
    case Event::Spin: return "Spin";
    case Event::Tick: return "tick";
    case Event::NewGame: return "New Game";
    case Event::NextPuzzle: return "Next Puzzle";
  }
  return "?";
}

// The shipped puzzles, with a few awkward ones mixed in: empty, small letters, nothing the board shows.
void FillLibrary(GameState& state) {
  std::ifstream file(TARVELLO_LIBRARY_FILE, std::ios::binary);
  const auto records = ReadPuzzleRecords(file, kLibrarySize);
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kLibrarySize));
  // Puzzles are numbered from 1 and records from 0, so record 0 becomes puzzle 1. The awkward
  // answers must be set after this loop, which would otherwise overwrite them; their categories
  // stay those of the shipped records.
  for (int k = 1; k <= kLibrarySize; ++k) {
    state.puzzles[k] = records[static_cast<std::size_t>(k - 1)].answer;
    state.categories[k] = records[static_cast<std::size_t>(k - 1)].category;
  }
  state.puzzles[1] = U"";
  state.puzzles[2] = U"Small Letters";
  state.puzzles[3] = U"\t\u00E9";
  state.puzzles[4] = U"A";
  state.puzzles[602] = U"NO-ONE'S 2 CENTS, OK?";
}

class RandomPlayer {
 public:
  // Two generators, so that drawing a number for the game does not shift the sequence of events
  // picked. The XOR starts the second from a different seed, and one seed still fixes both.
  explicit RandomPlayer(std::uint32_t seed) : rng_(seed), draws_(seed ^ 0x9E3779B9u) {}

  // A player clicks only what is enabled, and ticks come only while the timer runs; anything else goes.
  Event Pick(const fakes::FakeWindow& window) {
    // Rejected picks start over with a fresh roll. The loop ends because typing, clearing and
    // vowels are never rejected.
    for (;;) {
      const int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
      // While the wheel turns, 55 rolls in 100 tick at once, so spins finish, and the remaining
      // rolls leave room for other events between ticks.
      if (window.IsEnabled(Control::tmrTimer) && roll < 55) return Event::Tick;
      const Event e = static_cast<Event>(std::uniform_int_distribution<int>(0, 8)(rng_));
      if (e == Event::Tick && !window.IsEnabled(Control::tmrTimer)) continue;
      if (e == Event::Ok && !window.IsEnabled(Control::cmdGo)) continue;
      if (e == Event::Spin && !window.IsEnabled(Control::cmdSpin)) continue;
      if (e == Event::NextPuzzle && !window.IsEnabled(Control::cmdNext)) continue;
      // New Game is rare, so that puzzles run to their end.
      if (e == Event::NewGame && roll % 8 != 0) continue;
      return e;
    }
  }

  char32_t Letter() {
    static const char32_t kChars[] = U"ABCDEFGHIJKLMNOPQRSTUVWXYZaeiost0-' .?\u00DF\u00E9";
    // std::size counts the literal's terminating null, so the last usable index is the size minus
    // 2: for U"AB", size 3, that is 1.
    return kChars[std::uniform_int_distribution<std::size_t>(0, std::size(kChars) - 2)(rng_)];
  }
  Text Guess(const GameState& state) {
    switch (std::uniform_int_distribution<int>(0, 3)(rng_)) {
      case 0: return state.puzzle;  // the right answer
      case 1: return U"12";
      case 2: return Text(1, Letter()) + Text(1, Letter());
      default: return U" " + state.puzzle;
    }
  }
  int VowelIndex() { return std::uniform_int_distribution<int>(0, 4)(rng_); }
  // Rounding to float can turn a value just below 1 into 1.0 in some standard libraries; the
  // factor keeps the draw below 1 even then.
  float Draw() { return std::generate_canonical<float, 24>(draws_) * 0.999999f; }

 private:
  std::mt19937 rng_;
  std::mt19937 draws_;
};

// How many of each kind of news the window was told during one event.
struct Told {
  int started = 0, spinning = 0, landed = 0, judged = 0, refused = 0, won = 0, lost = 0;
};

// Each piece of news raises at most one counter. A new kind needs a counter here and a place in
// CheckTold's sum, or it would go unnoticed.
Told Count(const std::vector<GameEvent>& told) {
  Told n;
  for (const GameEvent& e : told) {
    n.started += std::holds_alternative<event::PuzzleStarted>(e) ? 1 : 0;
    n.spinning += std::holds_alternative<event::WheelSpinning>(e) ? 1 : 0;
    n.landed += std::holds_alternative<event::WheelLanded>(e) ? 1 : 0;
    n.judged += std::holds_alternative<event::GuessJudged>(e) ? 1 : 0;
    n.refused += std::holds_alternative<event::ActionRefused>(e) ? 1 : 0;
    n.won += std::holds_alternative<event::PuzzleWon>(e) ? 1 : 0;
    n.lost += std::holds_alternative<event::PuzzleLost>(e) ? 1 : 0;
  }
  return n;
}

// What the window must hear of each event: each thing once, and nothing it did not do.
void CheckTold(Event e, const Told& n, bool landed, bool lostShown, bool wonShown, const std::string& where) {
  // The sum over all kinds is what catches extra news: a check that one counter is 1 and the sum
  // is 1 rules out everything else.
  const int told = n.started + n.spinning + n.landed + n.judged + n.refused + n.won + n.lost;
  switch (e) {
    case Event::NewGame:
    case Event::NextPuzzle: ASSERT_TRUE(n.started == 1 && told == 1) << where; break;
    case Event::Spin: ASSERT_TRUE(told == 1 && n.spinning + n.refused == 1) << where; break;
    case Event::Tick:
      ASSERT_EQ(told, landed ? 1 : 0) << where << ": a landing is told when, and only when, it comes";
      ASSERT_EQ(n.landed, told) << where;
      break;
    case Event::Ok:
    case Event::Vowel:
      // A vowel that cannot be bought must also arrive as a judged guess: a refusal would raise
      // the sum and fail the last check of this case.
      ASSERT_EQ(n.judged, 1) << where << ": every guess is judged once";
      ASSERT_EQ(n.won, wonShown ? 1 : 0) << where;
      ASSERT_EQ(n.lost, lostShown ? 1 : 0) << where;
      ASSERT_EQ(told, n.judged + n.won + n.lost) << where;
      break;
    case Event::TypeLetter:
    case Event::TypeText:
    case Event::ClearText: ASSERT_EQ(told, 0) << where; break;
  }
}

// Text that is not a number reads as 0, which is then used as the seed; the fallback serves only
// when the variable is unset.
std::uint32_t SeedFromEnvironment(std::uint32_t fallback) {
  const char* s = std::getenv("TARVELLO_SOAK_SEED");
  return s != nullptr ? static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10)) : fallback;
}

long EventsFromEnvironment(long fallback) {
  const char* s = std::getenv("TARVELLO_SOAK_EVENTS");
  return s != nullptr ? std::strtol(s, nullptr, 10) : fallback;
}

void Soak(std::uint32_t seed, long events) {
  SCOPED_TRACE("replay with TARVELLO_SOAK_SEED=" + std::to_string(seed));
  fakes::FakeDesktop desktop;
  // A small picture keeps each frame cheap; the rules draw to whatever size the picture has.
  desktop.window.picture = fakes::RecordingPicture(40, 46);
  // The desktop is declared first, so it outlives the game built on its services.
  Game game(desktop.services);
  FillLibrary(game.State());
  RandomPlayer player(seed);
  const GameState& state = game.State();
  std::map<Event, long> played;
  long landings = 0, wins = 0, losses = 0, ticksWhileSpinning = 0;

  for (long n = 1; n <= events; ++n) {
    // `state` refers to the live state, so whatever is compared across the event has to be copied
    // before it.
    const Money scoreBefore = state.score;
    const std::int16_t turnsBefore = state.turnsLeft;
    const std::optional<Money> valueBefore = state.spinValue;
    const Event e = player.Pick(desktop.window);
    const bool wasSpinning = desktop.window.IsEnabled(Control::tmrTimer);
    const bool couldGoOn = desktop.window.IsEnabled(Control::cmdNext);
    ++played[e];
    switch (e) {
      case Event::TypeLetter:
        // The box is filled first and the game told afterwards, with the text read back from the
        // window.
        desktop.window.PresetGuess(desktop.window.GuessText() + Text(1, player.Letter()));
        game.GuessTextChanged(desktop.window.GuessText());
        break;
      case Event::TypeText:
        desktop.window.PresetGuess(player.Guess(state));
        game.GuessTextChanged(desktop.window.GuessText());
        break;
      case Event::ClearText:
        desktop.window.PresetGuess(U"");
        game.GuessTextChanged(desktop.window.GuessText());
        break;
      case Event::Ok: game.SubmitGuess(desktop.window.GuessText()); break;
      case Event::Vowel: game.BuyVowel(static_cast<std::int16_t>(player.VowelIndex())); break;
      case Event::Spin:
        // Assigning replaces the whole list, so a draw left over from an earlier event cannot
        // reach this one.
        desktop.random.draws = {player.Draw()};
        game.Spin();
        break;
      case Event::Tick: game.SpinTick(); break;
      case Event::NewGame:
        desktop.random.draws = {player.Draw()};
        game.StartNewGame();
        break;
      case Event::NextPuzzle:
        desktop.random.draws = {player.Draw()};
        game.NextPuzzle();
        break;
    }

    const std::string where = "event " + std::to_string(n) + " (" + NameOf(e) + ")";
    const Text board = desktop.window.Caption(Label::lblpuzz);
    ASSERT_LE(board.size(), state.puzzle.size()) << where;
    ASSERT_EQ(board, state.board) << where << ": the board on screen is the board in the state";

    ASSERT_EQ(desktop.window.Caption(Label::lblStat), state.status) << where;
    for (const Control control : {Control::cmdSpin, Control::cmdGo, Control::cmdNext, Control::tmrTimer}) {
      ASSERT_EQ(desktop.window.IsEnabled(control), state.controls[control])
          << where << ": control " << fakes::NameOf(control) << " on screen is as the state says";
    }
    const bool spinning = state.wheel.spinSpeed > 0;
    // The timer runs exactly while the wheel has speed, after every kind of event.
    ASSERT_EQ(state.controls[Control::tmrTimer], spinning) << where;

    const std::int64_t delta = state.score.tenThousandths - scoreBefore.tenThousandths;
    // Next Puzzle is left out on purpose of the check: it must keep the score as it was.
    const bool cleared = state.score == Money{} && (e == Event::NewGame || e == Event::Tick);
    const bool vowelPaid = delta == -kVowelPrice.tenThousandths && (e == Event::Vowel || e == Event::Ok);
    bool consonantPaid = false;
    // A gain must be a whole multiple of the spin value held before the guess. With a value of
    // 100, or 1,000,000 ten-thousandths, a gain of 3,000,000 passes as three letters, while
    // 1,500,000 leaves a remainder and fails. Testing `each > 0` first also prevents a division by
    // zero.
    if (delta > 0 && e == Event::Ok && valueBefore) {
      const std::int64_t each = valueBefore->tenThousandths;
      consonantPaid = each > 0 && delta % each == 0;
    }
    ASSERT_TRUE(delta == 0 || cleared || vowelPaid || consonantPaid)
        << where << ": the score moved by " << delta << " ten-thousandths";

    // Turns only fall, one at a time, except when a puzzle starts afresh with five.
    if (e == Event::NewGame || e == Event::NextPuzzle) {
      ASSERT_EQ(state.turnsLeft, 5) << where;
    } else {
      // The subtraction is done in int, so at -32768 it gives -32769, which no int16 equals. Only
      // staying at the bound passes there; a wrap to 32767 fails.
      ASSERT_TRUE(state.turnsLeft == turnsBefore || state.turnsLeft == turnsBefore - 1 ||
                  (turnsBefore == std::numeric_limits<std::int16_t>::min() && state.turnsLeft == turnsBefore))
          << where << ": turns went from " << turnsBefore << " to " << state.turnsLeft;
    }

    // Counts the events other than ticks that arrive while the wheel turns.
    if (wasSpinning && e != Event::Tick) ++ticksWhileSpinning;
    if (wasSpinning && !spinning) ++landings;
    // A win is counted when Next Puzzle goes from disabled to enabled, so later events with it
    // still enabled add nothing.
    if (!couldGoOn && desktop.window.IsEnabled(Control::cmdNext)) ++wins;
    bool lostShown = false;
    bool wonShown = false;
    // rfind with position 0 tests how an entry starts. The same congratulation ending in a full
    // stop does not count as a win.
    for (const auto& entry : desktop.journal) {
      if (entry.rfind("lblStat = Sorry, you have lost", 0) == 0) lostShown = true;
      if (entry.rfind("lblStat = Congratulations, you have guessed the word. Click Next Puzzle to continue", 0) == 0 &&
          entry.back() != '.') {
        wonShown = true;
      }
    }
    if (lostShown) ++losses;
    CheckTold(e, Count(desktop.window.told), wasSpinning && !spinning, lostShown, wonShown, where);

    // Besides separating the events, emptying these keeps memory from growing over a long run.
    desktop.window.told.clear();
    desktop.journal.clear();
    desktop.window.picture.calls.clear();
    desktop.cues.played.clear();
  }

  // A soak that never won, lost or landed would prove little: make sure the run reached every part of play.
  if (events >= 10'000) {
    // operator[] gives 0 for an event never played, so a missing kind is reported by name. Runs
    // under 10,000 events, such as short replays, skip these checks.
    for (Event e : {Event::TypeLetter, Event::TypeText, Event::Ok, Event::Vowel, Event::Spin, Event::Tick,
                    Event::NewGame, Event::NextPuzzle})
      EXPECT_GT(played[e], 0) << NameOf(e);
    EXPECT_GT(landings, 0);
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(ticksWhileSpinning, 0) << "events between the ticks of a running spin";
  }
  std::printf("soak seed %u: %ld events, %ld landings, %ld wins, %ld losses, %ld other events mid-spin\n", seed, events,
              landings, wins, losses, ticksWhileSpinning);
}

TEST(Soak, RandomPlayOfAHundredThousandEventsKeepsEveryRule) {
  Soak(SeedFromEnvironment(20261222), EventsFromEnvironment(100'000));
}

// Counting down from 0, 32,768 guesses reach the bound and the last two of the 32,770 push against
// it. The label must show the same number as the state.
TEST(Soak, TurnsBottomOutAtTheirLowerBoundWithoutWrapping) {
  // Refused numbers before any game cost a turn each, with no loss test: enough of them reach the bound.
  fakes::FakeDesktop desktop;
  Game game(desktop.services);
  for (int i = 0; i < 32770; ++i) {
    desktop.window.PresetGuess(U"7");
    game.SubmitGuess(desktop.window.GuessText());
  }
  EXPECT_EQ(game.State().turnsLeft, std::numeric_limits<std::int16_t>::min());
  EXPECT_EQ(desktop.window.Caption(Label::lblT), U"-32768");
}

}  // namespace
}  // namespace tarvello
