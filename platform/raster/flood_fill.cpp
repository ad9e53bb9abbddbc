// The flood fill, a run of a row at a time: each run found is followed into the row ahead and, where it reaches past
// the run it came from, looked beside in the row behind. The runs are marked in the mask as they are found, so that
// none is found twice; their pixels are painted afterwards, in a loop of their own, so that the processor's guesses
// at how long a run's stores go on, often wrong, throw away no work of the search.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster/flood_fill.h"

namespace tarvello::raster {

void FloodFill::Paint(Canvas& canvas, int x, int y, std::uint32_t pixel) {
  if (IsWhite(pixel) || !canvas.Inside(x, y)) return;
  const Run seed = canvas.mask().FirstRunFrom(y, x, x);
  if (seed.empty()) return;  // not white
  // Room for what the largest area of a picture, a wedge or the whole of it, needs; only a far larger one grows them.
  const auto room = 2 * static_cast<std::size_t>(canvas.height()) + 64;
  leads_.clear();
  leads_.reserve(room);
  marked_.clear();
  marked_.reserve(room);
  Mark(canvas, y, seed);
  leads_.push_back({y, seed.left, seed.right, -1});
  leads_.push_back({y, seed.left, seed.right, 1});
  while (!leads_.empty()) {
    const FoundRun lead = leads_.back();
    leads_.pop_back();
    FollowAhead(canvas, lead);
  }
  for (const FoundRun& run : marked_) canvas.FillRow(run.y, run.left, run.right, pixel);
}

void FloodFill::FollowAhead(Canvas& canvas, FoundRun lead) {
  const int dy = lead.dy;
  int left = lead.left;
  int right = lead.right;
  for (int y = lead.y + dy; y >= 0 && y < canvas.height(); y += dy) {
    const Run found = canvas.mask().FirstRunFrom(y, left, right);
    if (found.empty()) return;
    Mark(canvas, y, found);
    // Most rows of a wedge have nothing more: one run under the last, no more than a pixel wider on either side.
    if (found.left < left - 1 || found.right > right + 1 || found.right + 2 <= right) {
      ListBranches(canvas, {y - dy, left, right, dy}, y, found);
    }
    left = found.left;
    right = found.right;
  }
}

void FloodFill::ListBranches(Canvas& canvas, FoundRun from, int y, Run found) {
  // Where the new run reaches two pixels or more past the one it came from, the row behind may be white beside it.
  if (found.left < from.left - 1) leads_.push_back({y, found.left, from.left - 2, -from.dy});
  if (found.right > from.right + 1) leads_.push_back({y, from.right + 2, found.right, -from.dy});
  const WhiteMask& mask = canvas.mask();
  for (Run more = mask.FirstRunFrom(y, found.right + 2, from.right); !more.empty();
       more = mask.FirstRunFrom(y, more.right + 2, from.right)) {
    Mark(canvas, y, more);
    leads_.push_back({y, more.left, more.right, from.dy});
    if (more.right > from.right + 1) leads_.push_back({y, from.right + 2, more.right, -from.dy});
  }
}

}  // namespace tarvello::raster
