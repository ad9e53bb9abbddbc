// Wheel frames drawn on the retained picture without a heap allocation once the first frames have been drawn.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core_fakes.h"
#include "platform/picture/retained_picture.h"
#include "prize_wheel/draw_wheel.h"
#include "prize_wheel/segments.h"

namespace {

// Every allocation of the program, counted; this file replaces the global operator new for its own test program.
std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) {
  ++gAllocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace tarvello {
namespace {

// Glyphs as a block per character, rendered at the ratio asked: enough for labels that cross wedges and walls.
class BlockGlyphs : public GlyphSource {
 public:
  RenderedText Render(const Text& text, double ratio) override {
    RenderedText rendered;
    rendered.width = 9.0f * static_cast<float>(text.size());
    rendered.height = 19;
    const int size = static_cast<int>(7 * ratio);
    for (std::size_t i = 0; i < text.size(); ++i)
      for (int y = 0; y < 2 * size; ++y)
        rendered.runs.push_back({static_cast<int>(i * 9 * ratio), y + static_cast<int>(2 * ratio), size});
    return rendered;
  }
};

TEST(RetainedPicture, DrawsWheelFramesWithoutTouchingTheHeapOnceItHasDrawnSome) {
  for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    BlockGlyphs glyphs;
    RetainedPicture picture(glyphs);
    picture.Fit(fakes::kStandPictureWidth, fakes::kStandPictureHeight, ratio);
    Wheel state;
    BuildSegments(state);
    state.wheelWidth = fakes::kStandPictureWidth;
    state.wheelHeight = fakes::kStandPictureHeight;
    // A speed that is no divisor of a wedge, so the frames put every spoke and label on new pixels.
    state.spinSpeed = 7.3f;
    // The first frames render the labels' glyphs and grow the lists the picture keeps for the frames after.
    for (int frame = 0; frame < 5; ++frame) DrawWheel(state, picture);
    const long before = gAllocations;
    for (int frame = 0; frame < 100; ++frame) DrawWheel(state, picture);
    EXPECT_EQ(gAllocations - before, 0) << "allocations in 100 frames at ratio " << ratio;
  }
}

}  // namespace
}  // namespace tarvello
