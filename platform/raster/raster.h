// Our own pixel rasteriser on a picture's retained image: unsmoothed lines and circles, boxes and a flood fill.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tarvello::raster {

class Pen;

// A row of set pixels in a text's glyphs: `length` pixels from (x, y), relative to where the text is placed.
struct GlyphRun {
  int x, y, length;
};

// A text's glyphs as rows of bits, to be stamped a row at a time: bit x of a row is the pixel `left` + x of it, the
// rows from `top` on, relative to where the text is placed.
struct GlyphBits {
  int left = 0, top = 0;
  int width = 0, rows = 0;  // from the first pixel set in any row to the last, and from the first row to the last
  int words = 0;            // 64-bit words a row
  std::vector<std::uint64_t> bits;
};

// The glyph runs as rows of bits.
GlyphBits GlyphBitsOf(const GlyphRun* runs, std::size_t count);

// A colour packed as red + 256 * green + 65536 * blue, as the pixel word that shows it.
constexpr std::uint32_t PixelOf(std::int32_t packed) {
  const auto c = static_cast<std::uint32_t>(packed);
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr bool IsWhite(std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; }

// Far beyond any picture, yet small enough that differences of two coordinates never overflow.
inline constexpr int kCoordinateLimit = 1 << 20;

// Pixel centres sit on whole coordinates; a fractional coordinate lands on the nearest one. Inline: the picture asks
// it some 150 times a frame.
inline int PixelCoordinate(double value) {
  if (std::isnan(value)) return 0;
  const double nearest = std::floor(value + 0.5);
  return static_cast<int>(
      std::clamp(nearest, -static_cast<double>(kCoordinateLimit), static_cast<double>(kCoordinateLimit)));
}

// An image's pixels as 0xFFRRGGBB words, one row after another, and beside them a mask of which pixels are white,
// one bit each. Every drawing call keeps the mask true, so the flood fill finds its walls 64 pixels at a time
// instead of comparing pixel by pixel.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height) { Reset(width, height); }

  // All white at the new size. The storage is kept when it is large enough, so only growing allocates.
  void Reset(int width, int height);
  // Every pixel white.
  void Clear();

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels, `width` to a row.
  const std::uint32_t* pixels() const { return pixels_.data(); }
  std::uint32_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // One pixel, nothing outside the image.
  void Plot(int x, int y, std::uint32_t pixel) {
    if (!Inside(x, y)) return;
    pixels_[Index(x, y)] = pixel;
    std::uint64_t& word = MaskRow(y)[x >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (x & 63);
    word = IsWhite(pixel) ? word | bit : word & ~bit;
  }
  // The pixels of row y from x1 to x2, both included, clipped to the image.
  void Span(int y, int x1, int x2, std::uint32_t pixel);
  // A text's glyph runs placed at (left, top): a Span for each run, in one loop.
  void StampGlyphs(int left, int top, const GlyphRun* runs, std::size_t count, std::uint32_t pixel);
  // The same text from its rows of bits, a row at a time; over the image's edges from its runs.
  void StampGlyphs(int left, int top, const GlyphBits& glyphs, const GlyphRun* runs, std::size_t count,
                   std::uint32_t pixel);

 private:
  friend void FloodFillWhite(Canvas& dc, int x, int y, std::uint32_t pixel);
  friend void Line(Canvas& dc, double x1, double y1, double x2, double y2, int width, std::uint32_t pixel);
  friend void CircleOutline(Canvas& dc, double cx, double cy, double radius, int width, std::uint32_t pixel);
  friend void FilledCircle(Canvas& dc, double cx, double cy, double radius, std::uint32_t pixel);

  // A run [left, right] of row y that the fill has painted; row y + dy beside it is still to be looked at.
  struct FillRun {
    int y, left, right, dy;
  };
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  // The mask keeps a zero word before its first row and after its last, for reads across a row's ends.
  std::uint64_t* MaskRow(int y) { return white_.data() + 1 + static_cast<std::size_t>(y) * maskWords_; }
  const std::uint64_t* MaskRow(int y) const { return white_.data() + 1 + static_cast<std::size_t>(y) * maskWords_; }
  bool White(int x, int y) const { return (MaskRow(y)[x >> 6] >> (x & 63) & 1) != 0; }
  // Span without clipping, for ends already inside the image.
  void PaintRun(int y, int x1, int x2, std::uint32_t pixel);
  // A row of a circle's shape, relative to the whole pixels of its centre.
  struct CircleSpan {
    int dy, x1, x2;
  };
  struct CircleShape;
  // A circle's shape at (offsetX, offsetY), clipped to the image: a Span for each of its rows, in one loop.
  void StampShape(int offsetX, int offsetY, const CircleShape& shape, std::uint32_t pixel);
  // Rows of bits placed at (left, top), when all of them lie inside; false, painting nothing, when not.
  bool StampBitRows(int left, int top, const GlyphBits& glyphs, std::uint32_t pixel);
  // A circle, filled (no pen) or its outline drawn with the pen, as the same shape moved by whole pixels
  // (offsetX, offsetY); none when the centre and radius do not allow it.
  const CircleShape* CircleSpans(double cx, double cy, double radius, const Pen* pen, int& offsetX, int& offsetY);
  // A line's path from end to end, drawn with the pen, when all of it lies inside.
  void PaintPath(const Pen& pen, int x1, int y1, int x2, int y2, std::uint32_t pixel);

  int width_ = 0;
  int height_ = 0;
  std::size_t maskWords_ = 0;  // per row; the bits past the last column are 0, so they stop a fill like a wall
  std::vector<std::uint32_t> pixels_;
  std::vector<std::uint64_t> white_;
  std::vector<FillRun> fillRuns_;  // the fill's work list, kept so that a fill does not allocate
  // Runs the fill has found and not yet painted: sized with the image, painted whenever it is full.
  struct FoundRun {
    int y, left, right;
  };
  std::vector<FoundRun> foundRuns_;
  std::vector<int> pathFirst_, pathLast_;  // a line's first and last column in each row, and one spare
  struct CircleShape {
    double fx = 0, fy = 0, radius = -1;  // the centre's fractions of a pixel and the radius
    int width = 0;                       // the outline's pen, or 0 for the filled disc
    std::vector<CircleSpan> spans;
    GlyphBits bits;  // the spans as rows of bits, for a small shape only
  };
  // The circles drawn most lately; the wheel draws three shapes.
  std::array<CircleShape, 8> circleShapes_;
  std::size_t nextCircleShape_ = 0;
};

// A line of pixels from one end to the other, both ends included; an end between pixel centres lands on the nearest
// one. Width 1 gives a path whose successive pixels touch at least at a corner; a wider line is that path drawn with
// a round pen of the given diameter, centred on the ends: an even width has no middle pixel, so its path runs half a
// pixel up and left of the ends and the pen reaches one pixel further right and down than up and left.
void Line(Canvas& dc, double x1, double y1, double x2, double y2, int width, std::uint32_t pixel);

// A circle outline about a centre that may lie between pixel centres: a closed one-pixel path that a 4-connected
// fill cannot cross, drawn with the round pen of the given width centred on the circle. About a whole-pixel centre
// with a whole radius the path is the midpoint circle's.
void CircleOutline(Canvas& dc, double cx, double cy, double radius, int width, std::uint32_t pixel);

// Every pixel inside CircleOutline's one-pixel path of the same centre and radius, and the path itself.
void FilledCircle(Canvas& dc, double cx, double cy, double radius, std::uint32_t pixel);

// The box between two corners, both included, clipped to the image.
void FilledBox(Canvas& dc, int x1, int y1, int x2, int y2, std::uint32_t pixel);

// Paints the area of white pixels around (x, y) that is connected through shared edges. Nothing happens when that
// pixel is not white or lies outside; painting white into white changes nothing and returns at once.
void FloodFillWhite(Canvas& dc, int x, int y, std::uint32_t pixel);

}  // namespace tarvello::raster
