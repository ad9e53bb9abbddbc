// The flood fill: an area of white pixels painted up to whatever is not white around it, as the wheel's wedges are.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/canvas.h"

namespace tarvello::raster {

// Fills a row's run of white at a time, finding the runs in the canvas's white mask. Keeps its lists from one fill
// to the next, so that a fill allocates nothing once one as large has run.
class FloodFill {
 public:
  // Paints the area of white pixels around (x, y) that is connected through shared edges. Nothing happens when that
  // pixel is not white or lies outside; painting white into white would change nothing, and returns at once.
  void Paint(Canvas& canvas, int x, int y, std::uint32_t pixel);

 private:
  // A run of row y from left to right, found and marked: its pixels left - 1 and right + 1 are not white. As a lead,
  // row y + dy beside it is still to be looked at.
  struct FoundRun {
    int y, left, right, dy;
  };

  // Follows the lead into the row ahead and on, straight down the area, as far as white touches the run before.
  void FollowAhead(Canvas& canvas, FoundRun lead);
  // Lists what branches off the way ahead at row y, where the run found there is not all there is: the row behind
  // beside it, where it reaches past the run it came from, and any more runs under that run, which it marks.
  void ListBranches(Canvas& canvas, FoundRun from, int y, Run found);
  // Marks the run of row y in the mask, so that it is found only once, and lists its pixels to be painted.
  void Mark(Canvas& canvas, int y, Run run) {
    canvas.MarkNotWhite(y, run.left, run.right);
    marked_.push_back({y, run.left, run.right, 0});
  }

  std::vector<FoundRun> leads_;   // still to be followed
  std::vector<FoundRun> marked_;  // marked, their pixels not yet painted
};

}  // namespace tarvello::raster
