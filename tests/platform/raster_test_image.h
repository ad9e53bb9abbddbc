// What the rasteriser's tests share: a small canvas with pixel access, the colours, and a plain fill to compare with.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/raster/canvas.h"
#include "platform/raster/flood_fill.h"

namespace tarvello::raster_test {

inline constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;
inline constexpr std::uint32_t kBlackPixel = 0xFF000000u;
inline constexpr std::uint32_t kRedPixel = 0xFFFF0000u;
inline constexpr std::uint32_t kBluePixel = 0xFF0000FFu;

// A canvas with the pixel access the checks need; every write goes through the canvas, so its white mask stays true.
struct Image {
  Image(int w, int h) : width(w), height(h), canvas(w, h) {}
  std::uint32_t At(int x, int y) const { return canvas.At(x, y); }
  void Set(int x, int y, std::uint32_t pixel) { canvas.Plot(x, y, pixel); }
  std::vector<std::uint32_t> Pixels() const {
    const std::uint32_t* pixels = canvas.pixels();
    return {pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
  }
  int Count(std::uint32_t pixel) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += At(x, y) == pixel;
    return n;
  }
  // The rasteriser's flood fill from (x, y).
  void Fill(int x, int y, std::uint32_t pixel) { raster::FloodFill().Paint(canvas, x, y, pixel); }

  int width, height;
  raster::Canvas canvas;
};

// The plain breadth-first fill, pixel by pixel, that the rasteriser's must agree with.
inline void ReferenceFill(Image& image, int x, int y, std::uint32_t pixel) {
  const auto white = [&image](int px, int py) {
    return px >= 0 && py >= 0 && px < image.width && py < image.height && image.At(px, py) == kWhitePixel;
  };
  if (!white(x, y)) return;
  std::deque<std::pair<int, int>> queue{{x, y}};
  image.Set(x, y, pixel);
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop_front();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      const int nx = px + step[0];
      const int ny = py + step[1];
      if (!white(nx, ny)) continue;
      image.Set(nx, ny, pixel);
      queue.emplace_back(nx, ny);
    }
  }
}

}  // namespace tarvello::raster_test
