// How a cue waits on the device's progress, gives up and stays silent, with a scripted device and clock; and the
// random draw's range.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "sound/sound_cues.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/clock_random.h"

namespace tarvello {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

class ManualClock : public Clock {
 public:
  std::chrono::steady_clock::time_point Now() override { return now; }
  std::chrono::steady_clock::time_point now{1h};
};

// What the device does in one stretch of its playback.
enum class Phase {
  Starting,  // not started yet: the sound server has taken no more than its first buffer
  Playing,   // taking a frame each millisecond
  Still,     // started, and standing still
};

struct Stretch {
  milliseconds length;
  Phase phase;
};

// How the device plays a file it knows: opening it takes `opening`, then the stretches come in turn, then either the
// sound ends or, when the device never gets there, it stays as its last stretch left it for ever.
struct FakeSound {
  std::vector<Stretch> stretches;
  bool reachesTheEnd;
  milliseconds opening{0};
};

class FakeAudio : public AudioOutput {
 public:
  explicit FakeAudio(ManualClock& clock) : clock_(clock) {}

  std::map<std::string, FakeSound> files;
  std::vector<std::string> started;
  int stops = 0;

  std::optional<milliseconds> Start(const std::string& path) override {
    started.push_back(path);
    playing_ = nullptr;
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    playing_ = &it->second;
    clock_.now += playing_->opening;
    startedAt_ = clock_.now;
    milliseconds length{0};
    for (const Stretch& s : playing_->stretches)
      if (s.phase == Phase::Playing) length += s.length;
    return length;
  }
  PlaybackProgress Progress() override {
    if (!playing_) return {};
    auto left = std::chrono::duration_cast<milliseconds>(clock_.now - startedAt_);
    PlaybackProgress progress{0, false, false};
    for (const Stretch& s : playing_->stretches) {
      const auto part = std::min(left, s.length);
      progress.deviceStarted = s.phase != Phase::Starting;
      if (s.phase == Phase::Playing) progress.framesPlayed += part.count();
      left -= part;
      if (part < s.length) return progress;
    }
    progress.playedOut = playing_->reachesTheEnd;
    return progress;
  }
  void Stop() override {
    ++stops;
    playing_ = nullptr;
  }

 private:
  ManualClock& clock_;
  const FakeSound* playing_ = nullptr;
  std::chrono::steady_clock::time_point startedAt_;
};

// Lets time pass a millisecond at a time until the cue says it is done.
class SteppingWait : public CueWait {
 public:
  explicit SteppingWait(ManualClock& clock) : clock_(clock) {}
  int waits = 0;
  void WaitUntil(const std::function<bool()>& finished) override {
    ++waits;
    for (int step = 0; !finished(); ++step) {
      if (step > 100000) {
        ADD_FAILURE() << "the wait never finished";
        return;
      }
      clock_.now += 1ms;
    }
  }

 private:
  ManualClock& clock_;
};

constexpr const char* kFolder = "/opt/tarvello games";

class SoundCuesTest : public ::testing::Test {
 protected:
  std::string PathOf(std::string_view name) { return std::string(kFolder) + "/" + std::string(name); }
  milliseconds Elapsed() const { return std::chrono::duration_cast<milliseconds>(clock.now - start); }

  ManualClock clock;
  const std::chrono::steady_clock::time_point start = clock.now;
  FakeAudio audio{clock};
  SteppingWait wait{clock};
  SoundCues cues{kFolder, audio, clock, wait};
};

struct SyncCase {
  const char* name;
  FakeSound sound;
  milliseconds expectedWait;
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class SyncCueTest : public SoundCuesTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(SyncCueTest, WaitsWhileTheDevicePlaysAndGivesUpOnlyWhenItStalls) {
  const SyncCase& c = GetParam();
  audio.files[PathOf(cue::kDing)] = c.sound;

  cues.PlayCue(cue::kDing, CueMode::Sync);

  EXPECT_EQ(wait.waits, 1);
  EXPECT_EQ(Elapsed(), c.expectedWait);
  EXPECT_EQ(audio.stops, 0) << "a cue is never halted, not even one given up on";
}

constexpr milliseconds kJustUnderTheLimit = kCueStallLimit - 1ms;
constexpr milliseconds kJustUnderTheStartLimit = kCueStartLimit - 1ms;
constexpr Phase kStarting = Phase::Starting;
constexpr Phase kPlaying = Phase::Playing;
constexpr Phase kStill = Phase::Still;

INSTANTIATE_TEST_SUITE_P(
    SoundCues, SyncCueTest,
    ::testing::Values(
        SyncCase{"PlaysAtOnce", {{{300ms, kPlaying}}, true}, 300ms},
        // A started device may take a good part of a second to play the new sound: it is still heard whole.
        SyncCase{"StartedDeviceBeginsTheSoundLate",
                 {{{kJustUnderTheLimit, kStill}, {1s, kPlaying}}, true},
                 kJustUnderTheLimit + 1s},
        SyncCase{"FaltersAgainAndAgain",
                 {{{200ms, kPlaying},
                   {kJustUnderTheLimit, kStill},
                   {200ms, kPlaying},
                   {kJustUnderTheLimit, kStill},
                   {100ms, kPlaying}},
                  true},
                 500ms + 2 * kJustUnderTheLimit},
        SyncCase{"LongCueHasNoOverallDeadline", {{{8s, kPlaying}}, true}, 8s},
        SyncCase{"StallsMidway", {{{400ms, kPlaying}}, false}, 400ms + kCueStallLimit},
        SyncCase{"StallsAfterItsLastSample", {{{300ms, kPlaying}}, false}, 300ms + kCueStallLimit},
        SyncCase{"StartedDeviceThatNeverMovesIsGivenUpAfterTheStallLimit", {{{1ms, kStill}}, false}, kCueStallLimit},
        // A sound server that takes its first buffer at once and asks for the next one seconds later, as one waking
        // a suspended sink does: the cue waits for it and is heard whole.
        SyncCase{"FirstBufferLateIsWaitedForUpToTheStartLimit",
                 {{{kJustUnderTheStartLimit, kStarting}, {2100ms, kPlaying}}, true},
                 kJustUnderTheStartLimit + 2100ms},
        SyncCase{"NeverStartsIsGivenUpAtTheStartLimit", {{}, false}, kCueStartLimit},
        SyncCase{"OpeningTheDeviceCountsTowardsTheStartLimit", {{}, false, 3s}, kCueStartLimit},
        SyncCase{"OpensLateAndStartsLateAndIsHeardWhole",
                 {{{1900ms, kStarting}, {1s, kPlaying}}, true, 1500ms},
                 1500ms + 1900ms + 1s},
        SyncCase{"StallsSoonAfterStartingIsGivenUpAfterTheStallLimit",
                 {{{2s, kStarting}, {100ms, kPlaying}}, false},
                 2s + 100ms + kCueStallLimit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundCuesTest, AsyncCueStartsAndReturnsAtOnce) {
  audio.files[PathOf(cue::kBuzzer)] = {{{200ms, kPlaying}}, true};

  cues.PlayCue(cue::kBuzzer, CueMode::Async);

  EXPECT_EQ(wait.waits, 0);
  EXPECT_EQ(Elapsed(), 0ms);
  EXPECT_FALSE(audio.Progress().playedOut);
  EXPECT_EQ(audio.stops, 0);
}

TEST_F(SoundCuesTest, UnplayableCueWaitsForNothingInEitherMode) {
  for (CueMode mode : {CueMode::Sync, CueMode::Async}) {
    SCOPED_TRACE(mode == CueMode::Sync ? "sync" : "async");
    cues.PlayCue(cue::kCrowd, mode);
    EXPECT_EQ(wait.waits, 0);
    EXPECT_EQ(Elapsed(), 0ms);
    EXPECT_EQ(audio.stops, 0);
  }
  EXPECT_EQ(audio.started.size(), 2u);
}

TEST_F(SoundCuesTest, LooksForEveryCueInTheProgramFolder) {
  for (std::string_view name : cue::kAll) cues.PlayCue(name, CueMode::Async);

  std::vector<std::string> expected;
  for (std::string_view name : cue::kAll) expected.push_back(PathOf(name));
  EXPECT_EQ(audio.started, expected);
}

struct BitsCase {
  std::uint32_t bits;
  float value;
};

TEST(ClockSeededRandom, MapsRawDrawsOntoZeroUpToButNotIncludingOne) {
  const BitsCase cases[] = {
      {0u, 0.0f},
      {0xFFu, 0.0f},
      {0x100u, 1.0f / 16777216.0f},
      {0x80000000u, 0.5f},
      {0xFFFFFF00u, 1.0f - 1.0f / 16777216.0f},
      {0xFFFFFFFFu, 1.0f - 1.0f / 16777216.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnitFloatFromBits(c.bits), c.value) << std::hex << c.bits;
    EXPECT_LT(UnitFloatFromBits(c.bits), 1.0f) << std::hex << c.bits;
  }
}

TEST(ClockSeededRandom, DrawsSpreadOverTheWholeUnitRange) {
  ClockSeededRandom random(12345u);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float r = random.Draw();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

TEST(ClockSeededRandom, ReseedingFromTheClockLeavesTheFixedSequence) {
  ClockSeededRandom fixed(7u), reseeded(7u);
  reseeded.ReseedFromClock();
  std::vector<float> a, b;
  for (int i = 0; i < 8; ++i) {
    a.push_back(fixed.Draw());
    b.push_back(reseeded.Draw());
  }
  EXPECT_NE(a, b);

  // Two reseeds a moment apart must not replay the same game.
  ClockSeededRandom first, second;
  std::vector<float> c, d;
  for (int i = 0; i < 8; ++i) {
    c.push_back(first.Draw());
    d.push_back(second.Draw());
  }
  EXPECT_NE(c, d);
}

}  // namespace
}  // namespace tarvello
