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

#include "platform/clock_random.h"

namespace tarvello {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

class ManualClock : public Clock {
 public:
  std::chrono::steady_clock::time_point Now() override { return now; }
  std::chrono::steady_clock::time_point now{1h};
};

// One stretch of a device's playback: taking a frame each millisecond, or standing still.
struct Stretch {
  milliseconds length;
  bool moving;
};

// How the device plays a file it knows: the stretches in turn, then either the end of the sound or, when the
// device never gets there, standing still for ever.
struct FakeSound {
  std::vector<Stretch> stretches;
  bool reachesTheEnd;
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
    startedAt_ = clock_.now;
    milliseconds length{0};
    for (const Stretch& s : playing_->stretches)
      if (s.moving) length += s.length;
    return length;
  }
  PlaybackProgress Progress() override {
    if (!playing_) return {};
    auto left = std::chrono::duration_cast<milliseconds>(clock_.now - startedAt_);
    PlaybackProgress progress{0, false};
    for (const Stretch& s : playing_->stretches) {
      const auto part = std::min(left, s.length);
      if (s.moving) progress.framesPlayed += part.count();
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

  cues.PlayCue(cue::kDing, SND_SYNC);

  EXPECT_EQ(wait.waits, 1);
  EXPECT_EQ(Elapsed(), c.expectedWait);
  EXPECT_EQ(audio.stops, 0) << "a cue is never halted, not even one given up on";
}

constexpr milliseconds kJustUnderTheLimit = kCueStallLimit - 1ms;

INSTANTIATE_TEST_SUITE_P(
    SoundCues, SyncCueTest,
    ::testing::Values(
        SyncCase{"PlaysAtOnce", {{{300ms, true}}, true}, 300ms},
        // A sound server may take a good part of a second to start playing: the cue is still heard whole.
        SyncCase{"StartsLate", {{{kJustUnderTheLimit, false}, {1s, true}}, true}, kJustUnderTheLimit + 1s},
        SyncCase{
            "FaltersAgainAndAgain",
            {{{200ms, true}, {kJustUnderTheLimit, false}, {200ms, true}, {kJustUnderTheLimit, false}, {100ms, true}},
             true},
            500ms + 2 * kJustUnderTheLimit},
        SyncCase{"LongCueHasNoOverallDeadline", {{{8s, true}}, true}, 8s},
        SyncCase{"StallsMidway", {{{400ms, true}}, false}, 400ms + kCueStallLimit},
        SyncCase{"NeverStarts", {{}, false}, kCueStallLimit},
        SyncCase{"StallsAfterItsLastSample", {{{300ms, true}}, false}, 300ms + kCueStallLimit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundCuesTest, AsyncCueStartsAndReturnsAtOnce) {
  audio.files[PathOf(cue::kBuzzer)] = {{{200ms, true}}, true};

  cues.PlayCue(cue::kBuzzer, SND_ASYNC);

  EXPECT_EQ(wait.waits, 0);
  EXPECT_EQ(Elapsed(), 0ms);
  EXPECT_FALSE(audio.Progress().playedOut);
  EXPECT_EQ(audio.stops, 0);
}

TEST_F(SoundCuesTest, UnplayableCueWaitsForNothingInEitherMode) {
  for (CueMode mode : {SND_SYNC, SND_ASYNC}) {
    cues.PlayCue(cue::kCrowd, mode);
    EXPECT_EQ(wait.waits, 0) << "mode " << mode;
    EXPECT_EQ(Elapsed(), 0ms) << "mode " << mode;
    EXPECT_EQ(audio.stops, 0) << "mode " << mode;
  }
  EXPECT_EQ(audio.started.size(), 2u);
}

TEST_F(SoundCuesTest, LooksForEveryCueInTheProgramFolder) {
  for (std::string_view name : cue::kAll) cues.PlayCue(name, SND_ASYNC);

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
