// Judging a guess against the current puzzle, and the three handlers that hand guesses to it.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/guess.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

#include "core/cue_player.h"
#include "game/letters.h"
#include "game/shown_state.h"

namespace tarvello {

namespace {

constexpr char32_t kLossAtZero[] = U"Sorry, you have lost the puzzle is displayed below. Click New Game to play again.";
constexpr char32_t kLossAtOrBelowZero[] =
    U"Sorry, you have lost. The puzzle is displayed below. Click New Game to play again";
constexpr char32_t kSolvedByAnswer[] = U"Congratulations, you have guessed the word. Click Next Puzzle to continue.";
constexpr char32_t kSolvedBoard[] = U"Congratulations, you have guessed the word. Click Next Puzzle to continue";

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool IsVowel(const Text& guess) {
  return guess.size() == 1 && std::find(std::begin(kVowels), std::end(kVowels), guess[0]) != std::end(kVowels);
}

// The character at position p counted from 1, or the empty text beyond the end.
Text CharAt(const Text& text, std::size_t p) { return p >= 1 && p <= text.size() ? text.substr(p - 1, 1) : Text{}; }

// A score past the top of the money range stays at the top instead of wrapping to a debt.
Money AddSaturating(Money a, Money b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.tenThousandths, b.tenThousandths, &sum)) {
    sum = b.tenThousandths > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return Money{sum};
}

void Status(GameState& state, GameServices& services, const Text& text) { ShowStatus(state, services.window, text); }

void Buzz(GameServices& services) { services.cues.PlayCue(cue::kBuzzer, CueMode::Sync); }

const Text& Answer(const GameState& state) { return state.puzzles[state.puzzleIndex]; }

// The puzzle lost: the status says so in the words of the test that found it, and the board shows the answer.
void ShowLoss(GameState& state, GameServices& services, const Text& status) {
  Status(state, services, status);
  SetBoard(state, services.window, Answer(state));
  services.window.Tell(event::PuzzleLost{state.status});
}

void LossTestAtExactlyZero(GameState& state, GameServices& services) {
  if (state.turnsLeft == 0) ShowLoss(state, services, kLossAtZero);
}

// One evaluation: the guess and where it came from, and the state and services it works on.
struct Judging {
  GameState& state;
  GameServices& services;
  const Text& guess;
  GuessSource source;

  // Told once the verdict's own effects are shown, before a win or a loss that follows it.
  void Judged(Verdict verdict) const {
    services.window.Tell(event::GuessJudged{guess, source, verdict, state.status, state.score});
  }
};

// The refusals that come before any scan: a number, no game yet, a vowel the score cannot pay. True when the guess
// was refused, which ends the evaluation.
bool Refused(const Judging& j) {
  GameState& state = j.state;
  GameServices& services = j.services;
  if (ReadsAsNumber(j.guess)) {
    Status(state, services, U"That is not a valid letter");
    Buzz(services);
    LoseTurn(state, services.window);
    j.Judged(Verdict::notALetter);
    return true;
  }
  if (state.board.empty()) {
    Status(state, services, U"You must start a new game before entering a letter");
    Buzz(services);
    j.Judged(Verdict::noGame);
    return true;
  }
  if (IsVowel(j.guess) && state.score < kVowelPrice) {
    Status(state, services, U"Cannot buy any vowels");
    LoseTurn(state, services.window);
    Buzz(services);
    j.Judged(Verdict::vowelUnaffordable);
    LossTestAtExactlyZero(state, services);
    return true;
  }
  return false;
}

void EarnSpinValue(GameState& state, GameServices& services) {
  // Nothing is earned before the first prize landing.
  if (!state.spinValue) return;
  state.score = AddSaturating(state.score, *state.spinValue);
  ShowScore(state, services);
}

// Walks the answer, uncovering each place the guess stands at; returns how many it found, or nothing when the guess
// met a character the board shows already, which ends the evaluation.
std::optional<int> Scan(const Judging& j, bool vowel) {
  GameState& state = j.state;
  GameServices& services = j.services;
  const Text& guess = j.guess;
  const std::size_t length = state.puzzle.size();
  int found = 0;
  for (std::size_t p = 1; p <= length; ++p) {
    const Text board = state.board;
    if (CharAt(board, p) == guess) {
      LoseTurn(state, services.window);
      Status(state, services, U"That letter is already in the puzzle");
      Buzz(services);
      j.Judged(Verdict::alreadyShown);
      LossTestAtExactlyZero(state, services);
      return std::nullopt;
    }
    if (CharAt(state.puzzle, p) != guess) continue;
    services.cues.PlayCue(cue::kDing, CueMode::Sync);
    Text changed = board.substr(0, std::min(board.size(), p - 1)) + guess;
    if (p < board.size()) changed += board.substr(p, length - p);
    SetBoard(state, services.window, changed);
    ++found;
    if (!vowel) EarnSpinValue(state, services);
  }
  return found;
}

void LetterVerdict(const Judging& j, int found) {
  GameState& state = j.state;
  GameServices& services = j.services;
  const Text& guess = j.guess;
  if (found == 1) {
    Status(state, services, U"There is " + DecimalText(found) + U" " + guess + U" in the puzzle");
    j.Judged(Verdict::found);
  } else if (found > 1) {
    Status(state, services, U"There are " + DecimalText(found) + U" " + guess + U"'s in the puzzle");
    j.Judged(Verdict::found);
  } else {
    Buzz(services);
    Status(state, services, U"There are no " + guess + U"'s in the puzzle");
    LoseTurn(state, services.window);
    j.Judged(Verdict::noneFound);
  }
}

void AnswerVerdict(const Judging& j) {
  GameState& state = j.state;
  GameServices& services = j.services;
  if (j.guess == Answer(state)) {
    Status(state, services, kSolvedByAnswer);
    SetBoard(state, services.window, Answer(state));
    SetEnabled(state, services.window, Control::cmdNext, true);
    j.Judged(Verdict::rightAnswer);
  } else {
    Status(state, services, U"Sorry, that is incorrect please try again");
    Buzz(services);
    LoseTurn(state, services.window);
    j.Judged(Verdict::wrongAnswer);
  }
}

void CompletionTest(GameState& state, GameServices& services) {
  if (state.board != state.puzzle) return;
  Status(state, services, kSolvedBoard);
  services.cues.PlayCue(cue::kCrowd, CueMode::Sync);
  SetEnabled(state, services.window, Control::cmdNext, true);
  services.window.Tell(event::PuzzleWon{state.status});
}

void LossTestAtOrBelowZero(GameState& state, GameServices& services) {
  if (state.turnsLeft <= 0) ShowLoss(state, services, kLossAtOrBelowZero);
}

}  // namespace

Text UpperCase(const Text& text, DesktopLocale& locale) { return locale.ToUpper(text); }

// Digits alone always read as a number; beyond that a number is kept narrow, so that fewer guesses are
// refused and a whole-answer attempt that merely holds digits is judged as an answer.
//
//   "7", "0042", "600"          number   digits only
//   "-5", "+5"                  number   one leading sign, then digits
//   "1.5", ".5", "5."           number   one decimal point, with a digit before or after it
//   "-.5"                       number   sign and decimal point together
//   "", "-", "+", ".", "-."     not      no digit at all
//   "1.2.3", "--5", "5-"        not      a second point, a second sign, a trailing sign
//   "1,000", "1 000"            not      no digit grouping
//   "1E5", "A", "5A"            not      any letter, so no exponents either
//   " 5", "5 "                  not      blanks are part of the guess, which is never trimmed
//   "$5", "(5)", "&H10"         not      no currency sign, bracketed negatives or hex
//   "٣", "５"                   not      only the digits 0 to 9 count
bool ReadsAsNumber(const Text& text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == U'-' || text[i] == U'+')) ++i;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digit = true;
    } else if (text[i] == U'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

void LoseTurn(GameState& state, GameWindow& window) {
  if (state.turnsLeft > std::numeric_limits<std::int16_t>::min()) --state.turnsLeft;
  ShowTurns(state, window);
}

void GuessTextChanged(GameState& state, GameServices& services, const Text& typed) {
  if (typed.size() > 1) SetEnabled(state, services.window, Control::cmdGo, true);
}

void SubmitGuess(GameState& state, GameServices& services, const Text& typed) {
  state.guess = UpperCase(typed, services.locale);
  services.window.SetGuessText(U"");
  GuessTextChanged(state, services, U"");
  CheckGuess(state, services, state.guess);
  SetEnabled(state, services.window, Control::cmdGo, false);
  SetEnabled(state, services.window, Control::cmdSpin, true);
}

void BuyVowel(GameState& state, GameServices& services, std::int16_t index) {
  // The buttons show the vowels in this order, so the button's index names its vowel.
  state.guess = VowelText(index);
  CheckGuess(state, services, state.guess, GuessSource::vowelButton);
}

// A copy, so that nothing the judge does can reach the guess the state holds.
void CheckGuess(GameState& state, GameServices& services, Text guess,  // NOLINT(performance-unnecessary-value-param)
                GuessSource source) {
  const Judging judging{state, services, guess, source};
  if (Refused(judging)) return;

  const bool vowel = IsVowel(guess);
  if (vowel) {
    state.score = state.score - kVowelPrice;
    ShowScore(state, services);
  }

  const std::optional<int> found = Scan(judging, vowel);
  if (!found) return;
  if (guess.size() == 1) {
    LetterVerdict(judging, *found);
  } else {
    AnswerVerdict(judging);
  }
  CompletionTest(state, services);
  LossTestAtOrBelowZero(state, services);
}

}  // namespace tarvello
