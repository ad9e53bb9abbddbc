// Unsmoothed lines, circles, boxes and a scanline flood fill, drawn straight into a picture's pixels.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvello::raster {

namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;
// Circles of up to this reach from their centre (radius, pen and margin) are stamped as rows of bits: for wider
// ones, whose rows are mostly white within, the spans cost less.
constexpr int kBitRowsReach = 8;
constexpr std::uint64_t kAllBits = ~std::uint64_t{0};
// Bits of an eight-byte read of the mask, from the byte that holds a pixel's bit, that always belong to that pixel
// and the ones after it, wherever the pixel lies in its byte.
constexpr int kWindow = 57;
constexpr std::uint64_t kWindowBits = (std::uint64_t{1} << kWindow) - 1;

// The pixels from x1 to x2 of a row, both included, x1 <= x2, in stores of four whose last ones overlap the ones
// before, so that no loop runs over a remainder. Runs of up to 16 pixels, most of a frame's, take a fixed four
// stores: the processor then has no trip count to guess, which it often gets wrong on the runs of a glyph or
// a spoke, whose lengths change from one row to the next.
[[gnu::always_inline]] inline void FillPixels(std::uint32_t* row, int x1, int x2, std::uint32_t pixel) {
  std::uint32_t* p = row + x1;
  const int count = x2 - x1 + 1;
  if (count < 4) {
    p[0] = pixel;
    p[(count - 1) >> 1] = pixel;
    p[count - 1] = pixel;
    return;
  }
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  const auto store = [four](std::uint32_t* at) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), four); };
  std::uint32_t* const last = p + count - 4;
  if (count <= 16) {
    store(p);
    store(p + std::min(4, count - 4));
    store(p + std::min(8, count - 4));
    store(last);
    return;
  }
  for (; p < last - 12; p += 16) {
    store(p);
    store(p + 4);
    store(p + 8);
    store(p + 12);
  }
  store(last - 12);
  store(last - 8);
  store(last - 4);
  store(last);
#else
  std::fill(p, p + count, pixel);
#endif
}

// Bits x1 to x2 of a mask row set (white) or cleared, x1 <= x2.
[[gnu::always_inline]] inline void MarkWhite(std::uint64_t* mask, int x1, int x2, bool white) {
  const auto first = static_cast<std::size_t>(x1 >> 6);
  const auto last = static_cast<std::size_t>(x2 >> 6);
  const std::uint64_t head = kAllBits << (x1 & 63);
  const std::uint64_t tail = kAllBits >> (63 - (x2 & 63));
  const auto apply = [white](std::uint64_t& word, std::uint64_t bits) { word = white ? word | bits : word & ~bits; };
  if (first == last) {
    apply(mask[first], head & tail);
    return;
  }
  apply(mask[first], head);
  for (std::size_t w = first + 1; w < last; ++w) mask[w] = white ? kAllBits : 0;
  apply(mask[last], tail);
}

// Bits x1 to x2 of a mask row set or cleared as the pixel is white or not, x1 <= x2. A run of up to 57 pixels, as
// nearly every row of a line or a fill is, has its bits within the eight bytes of the mask from the one that holds
// its first, so it is marked with one read and one write there, however it lies across the mask's words; the mask's
// zero word after its last row keeps the read inside it.
[[gnu::always_inline]] inline void MarkRunInWindow(std::uint64_t* mask, int x1, int x2, bool white) {
  if (x2 - x1 >= kWindow) {
    MarkWhite(mask, x1, x2, white);
    return;
  }
  unsigned char* const at = reinterpret_cast<unsigned char*>(mask) + (x1 >> 3);
  std::uint64_t bits;
  std::memcpy(&bits, at, sizeof bits);
  const std::uint64_t run = ((std::uint64_t{2} << (x2 - x1)) - 1) << (x1 & 7);
  bits = white ? bits | run : bits & ~run;
  std::memcpy(at, &bits, sizeof bits);
}

// A run of a row's pixels and their mask bits, x1 <= x2.
[[gnu::always_inline]] inline void PaintPixelsAndMask(std::uint32_t* row, std::uint64_t* mask, int x1, int x2,
                                                      std::uint32_t pixel, bool white) {
  FillPixels(row, x1, x2, pixel);
  MarkRunInWindow(mask, x1, x2, white);
}

// Bits x1 to x2 of a mask row cleared, x1 <= x2.
[[gnu::always_inline]] inline void ClearBits(std::uint64_t* mask, int x1, int x2) {
  MarkRunInWindow(mask, x1, x2, false);
}

// The white run of a mask row through the white pixel x: where it starts, and where it ends. The row's padding bits
// are never white, so RunEnd stops within the row.
int WordRunStart(const std::uint64_t* mask, int x) {
  auto w = static_cast<std::size_t>(x >> 6);
  std::uint64_t walls = ~mask[w] & (kAllBits >> (63 - (x & 63)));
  while (walls == 0) {
    if (w == 0) return 0;
    walls = ~mask[--w];
  }
  return static_cast<int>(w * 64) + 64 - __builtin_clzll(walls);
}

int WordRunEnd(const std::uint64_t* mask, int x) {
  auto w = static_cast<std::size_t>(x >> 6);
  std::uint64_t walls = ~mask[w] & (kAllBits << (x & 63));
  while (walls == 0) walls = ~mask[++w];
  return static_cast<int>(w * 64) + __builtin_ctzll(walls) - 1;
}

// The first white pixel of a mask row from x to last, or last + 1 when there is none.
int WordNextWhite(const std::uint64_t* mask, int x, int last) {
  auto w = static_cast<std::size_t>(x >> 6);
  const auto lastWord = static_cast<std::size_t>(last >> 6);
  std::uint64_t white = mask[w] & (kAllBits << (x & 63));
  while (white == 0) {
    if (++w > lastWord) return last + 1;
    white = mask[w];
  }
  return std::min(static_cast<int>(w * 64) + __builtin_ctzll(white), last + 1);
}

// The same, most often answered from one read of the mask's bits around x, which may cross a word's end: a run that
// crosses one, as about half the runs of a wedge do, then costs no more than one that does not, and the processor
// has no branch to guess on where it ends. The mask has a zero word before its first row and after its last, so the
// read stays inside it; a row's padding bits, and the last bits of the row before, stop a run as walls do.

// From pixel x on, pixel x in bit 0.
[[gnu::always_inline]] inline std::uint64_t BitsFrom(const std::uint64_t* mask, int x) {
  std::uint64_t bits;
  std::memcpy(&bits, reinterpret_cast<const unsigned char*>(mask) + (x >> 3), sizeof bits);
  return bits >> (x & 7);
}

// Up to pixel x, pixel x in bit 63.
[[gnu::always_inline]] inline std::uint64_t BitsUpTo(const std::uint64_t* mask, int x) {
  std::uint64_t bits;
  std::memcpy(&bits, reinterpret_cast<const unsigned char*>(mask) + (x >> 3) - 7, sizeof bits);
  return bits << (7 - (x & 7));
}

[[gnu::always_inline]] inline int RunStart(const std::uint64_t* mask, int x) {
  const std::uint64_t walls = ~BitsUpTo(mask, x) & ~std::uint64_t{0x7F};
  if (walls != 0) return x - __builtin_clzll(walls) + 1;
  return WordRunStart(mask, x - kWindow + 1);
}

[[gnu::always_inline]] inline int RunEnd(const std::uint64_t* mask, int x) {
  const std::uint64_t walls = ~BitsFrom(mask, x) & kWindowBits;
  if (walls != 0) return x + __builtin_ctzll(walls) - 1;
  return WordRunEnd(mask, x + kWindow - 1);
}

[[gnu::always_inline]] inline int NextWhite(const std::uint64_t* mask, int x, int last) {
  const std::uint64_t white = BitsFrom(mask, x) & kWindowBits;
  if (white != 0) return std::min(x + __builtin_ctzll(white), last + 1);
  if (last - x < kWindow) return last + 1;
  return WordNextWhite(mask, x + kWindow, last);
}

// Whether any pixel from x1 to x2 of a mask row is white; false when x1 > x2.
[[gnu::always_inline]] inline bool AnyWhite(const std::uint64_t* mask, int x1, int x2) {
  const int first = x1 >> 6;
  const int last = x2 >> 6;
  const std::uint64_t head = kAllBits << (x1 & 63);
  const std::uint64_t tail = kAllBits >> (63 - (x2 & 63));
  if (first == last) return (mask[first] & head & tail) != 0;
  if (first > last) return false;
  if ((mask[first] & head) != 0 || (mask[last] & tail) != 0) return true;
  for (int w = first + 1; w < last; ++w)
    if (mask[w] != 0) return true;
  return false;
}

}  // namespace

// A round pen: width 1 is a single pixel, wider pens a disc of that diameter. The disc reaches `before` pixels up
// and left of the pixel it is stamped at and `after` pixels down and right: the same for odd widths, one more after
// for even ones, whose centre lies on the corner between four pixels.
class Pen {
 public:
  explicit Pen(int width) : diameter_(std::max(width, 1)), before_((diameter_ - 1) / 2), after_(diameter_ / 2) {
    // The rows of any pen the picture draws with fit here; only a far wider one takes the heap.
    if (static_cast<std::size_t>(diameter_) > nearby_.size()) far_.resize(static_cast<std::size_t>(diameter_));
    rows_ = far_.empty() ? nearby_.data() : far_.data();
    if (diameter_ == 1) {
      rows_[0] = {0, 0};
      return;
    }
    // Offsets from the disc's centre in half pixels, so that even widths stay in whole numbers.
    const int shift = after_ - before_;
    for (int dy = -before_; dy <= after_; ++dy) {
      const int v = 2 * dy - shift;
      const int reach = static_cast<int>(
          std::floor(std::sqrt(static_cast<double>(diameter_) * diameter_ - static_cast<double>(v) * v)));
      rows_[dy + before_] = {-((reach - shift) / 2), (reach + shift) / 2};
    }
  }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

  int diameter() const { return diameter_; }
  int before() const { return before_; }
  int after() const { return after_; }
  // The first and the last column of the pen's row dy (from -before to after), as offsets.
  int First(int dy) const { return rows_[dy + before_].first; }
  int Last(int dy) const { return rows_[dy + before_].last; }

  void Stamp(Canvas& dc, int x, int y, std::uint32_t pixel) const {
    if (diameter_ == 1) {
      dc.Plot(x, y, pixel);
      return;
    }
    for (int dy = -before_; dy <= after_; ++dy) {
      const PenRow& row = rows_[dy + before_];
      dc.Span(y + dy, x + row.first, x + row.last, pixel);
    }
  }

 private:
  struct PenRow {
    int first, last;  // offsets of the row's ends from the pixel stamped at
  };
  int diameter_;
  int before_;
  int after_;
  std::array<PenRow, 64> nearby_;
  std::vector<PenRow> far_;
  PenRow* rows_ = nullptr;
};

namespace {

// A circle's one-pixel path: on the rows where the circle is steep, the pixel nearest each crossing of the row, and
// on the columns where it is flat, the pixel nearest each crossing of the column; a crossing halfway between two
// pixels takes the one nearer the centre, which keeps the path's extremes as thin as its sides. A 4-connected step
// from inside the circle to outside crosses it between two neighbouring pixel centres; where the circle is steep the
// row's pixel nearest that crossing is one of the two, where it is flat the column's pixels nearest the crossings of
// the two columns are, so no fill gets past. The steep rows and the flat columns each reach one pixel past the
// diagonals, so that every step near them is covered too. About a whole-pixel centre with a whole radius no crossing
// is halfway, and these are the midpoint circle's pixels. Pixels may be visited twice.
template <typename Visit>
void CirclePath(double cx, double cy, double radius, Visit visit) {
  const double squared = radius * radius;
  const auto half = [squared](double offset) { return std::sqrt(std::max(0.0, squared - offset * offset)); };
  // The nearest pixel, halfway rounding up or down. The caller keeps the values within the coordinate limit, so the
  // checks of PixelCoordinate, which cost more than the rest of a step, are left out.
  const auto floorToInt = [](double value) {
    const int truncated = static_cast<int>(value);
    return truncated - (value < truncated);
  };
  const auto nearestAbove = [&](double value) { return floorToInt(value + 0.5); };
  const auto nearestBelow = [&](double value) { return -floorToInt(0.5 - value); };
  const double diagonal = std::min(radius, radius * std::sqrt(0.5) + 1);
  const int top = static_cast<int>(std::ceil(cy - diagonal));
  const int bottom = static_cast<int>(std::floor(cy + diagonal));
  for (int y = top; y <= bottom; ++y) {
    const double reach = half(y - cy);
    visit(nearestAbove(cx - reach), y);
    visit(nearestBelow(cx + reach), y);
  }
  const int left = static_cast<int>(std::ceil(cx - diagonal));
  const int right = static_cast<int>(std::floor(cx + diagonal));
  for (int x = left; x <= right; ++x) {
    const double reach = half(x - cx);
    visit(x, nearestAbove(cy - reach));
    visit(x, nearestBelow(cy + reach));
  }
}

// Centre and radius within the coordinate limit, or false for what cannot be drawn (a NaN, a negative radius).
bool UsableCircle(double& cx, double& cy, double& radius) {
  if (std::isnan(cx) || std::isnan(cy) || !(radius >= 0)) return false;
  const double limit = kCoordinateLimit;
  cx = std::clamp(cx, -limit, limit);
  cy = std::clamp(cy, -limit, limit);
  radius = std::min(radius, limit);
  return true;
}

}  // namespace

void Canvas::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // At least one padding bit after the last column of every row.
  maskWords_ = static_cast<std::size_t>(width_ / 64 + 1);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  white_.assign(maskWords_ * static_cast<std::size_t>(height_) + 2, 0);
  pathFirst_.resize(static_cast<std::size_t>(height_) + 1);
  pathLast_.resize(static_cast<std::size_t>(height_) + 1);
  foundRuns_.resize(2 * static_cast<std::size_t>(height_) + 64);
  // The mask starts with every pixel a wall, so Clear() whitens every row.
  Clear();
}

void Canvas::Clear() {
  // Only the rows from the first that holds a colour to the last need whitening: the mask tells which they are, and
  // the rows above and below a wheel are most of a tall picture.
  const std::uint64_t lastWord = (std::uint64_t{1} << (width_ & 63)) - 1;
  const auto coloured = [&](int y) {
    const std::uint64_t* mask = MaskRow(y);
    std::uint64_t walls = ~mask[maskWords_ - 1] & lastWord;
    for (std::size_t w = 0; w + 1 < maskWords_; ++w) walls |= ~mask[w];
    return walls != 0;
  };
  int top = 0;
  while (top < height_ && !coloured(top)) ++top;
  int bottom = height_ - 1;
  while (bottom > top && !coloured(bottom)) --bottom;
  if (top > bottom) return;
  // White is every byte 0xFF.
  static_assert(kWhitePixel == 0xFFFFFFFFu);
  std::memset(pixels_.data() + Index(0, top), 0xFF,
              static_cast<std::size_t>(bottom - top + 1) * static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
  for (int y = top; y <= bottom; ++y) {
    std::uint64_t* mask = MaskRow(y);
    std::fill(mask, mask + maskWords_ - 1, kAllBits);
    mask[maskWords_ - 1] = lastWord;
  }
}

void Canvas::Span(int y, int x1, int x2, std::uint32_t pixel) {
  if (y < 0 || y >= height_) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width_ - 1);
  if (x1 > x2) return;
  PaintRun(y, x1, x2, pixel);
}

void Canvas::StampGlyphs(int left, int top, const GlyphRun* runs, std::size_t count, std::uint32_t pixel) {
  const bool white = IsWhite(pixel);
  for (std::size_t i = 0; i < count; ++i) {
    const int y = top + runs[i].y;
    const int x1 = std::max(left + runs[i].x, 0);
    const int x2 = std::min(left + runs[i].x + runs[i].length - 1, width_ - 1);
    if (y < 0 || y >= height_ || x1 > x2) continue;
    PaintPixelsAndMask(pixels_.data() + Index(0, y), MaskRow(y), x1, x2, pixel, white);
  }
}

GlyphBits GlyphBitsOf(const GlyphRun* runs, std::size_t count) {
  GlyphBits glyphs;
  if (count == 0) return glyphs;
  int right = std::numeric_limits<int>::min();
  int bottom = std::numeric_limits<int>::min();
  glyphs.left = glyphs.top = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < count; ++i) {
    glyphs.left = std::min(glyphs.left, runs[i].x);
    glyphs.top = std::min(glyphs.top, runs[i].y);
    right = std::max(right, runs[i].x + runs[i].length - 1);
    bottom = std::max(bottom, runs[i].y);
  }
  glyphs.width = right - glyphs.left + 1;
  glyphs.rows = bottom - glyphs.top + 1;
  glyphs.words = (glyphs.width + 63) / 64;
  glyphs.bits.assign(static_cast<std::size_t>(glyphs.rows) * static_cast<std::size_t>(glyphs.words), 0);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t* row = glyphs.bits.data() + static_cast<std::size_t>(runs[i].y - glyphs.top) * glyphs.words;
    for (int x = runs[i].x - glyphs.left; x < runs[i].x - glyphs.left + runs[i].length; ++x)
      row[x >> 6] |= std::uint64_t{1} << (x & 63);
  }
  return glyphs;
}

void Canvas::StampGlyphs(int left, int top, const GlyphBits& glyphs, const GlyphRun* runs, std::size_t count,
                         std::uint32_t pixel) {
  if (!StampBitRows(left, top, glyphs, pixel)) StampGlyphs(left, top, runs, count, pixel);
}

#if defined(__SSE2__)
// For each four bits, the four pixels' lanes: all ones where the bit is set.
alignas(16) constexpr std::array<std::array<std::uint32_t, 4>, 16> kLanesOf = [] {
  std::array<std::array<std::uint32_t, 4>, 16> lanes{};
  for (std::size_t four = 0; four < 16; ++four)
    for (std::size_t lane = 0; lane < 4; ++lane) lanes[four][lane] = (four >> lane & 1) != 0 ? ~0u : 0u;
  return lanes;
}();
#endif

bool Canvas::StampBitRows(int left, int top, const GlyphBits& glyphs, std::uint32_t pixel) {
#if defined(__SSE2__)
  // Each row's pixels go four at a time, each four blended with the colour where the row's bits are set, so that no
  // store waits on a guess of a run's length; the rows' bits go into the mask a word at a time. The last four may
  // reach past the shape's width, so the rows must leave room for them within the image.
  const int x0 = left + glyphs.left;
  const int y0 = top + glyphs.top;
  const int groups = (glyphs.width + 3) / 4;
  if (x0 < 0 || y0 < 0 || x0 + 4 * groups > width_ || y0 + glyphs.rows > height_) return false;
  // The canvas's fields are held here: as far as the compiler knows, a store of a pixel or a mask word could change
  // them, and it would read them again after every one.
  std::uint32_t* const pixels = pixels_.data();
  std::uint64_t* const masks = MaskRow(0);
  const auto pixelStride = static_cast<std::size_t>(width_);
  const std::size_t maskStride = maskWords_;
  const std::uint64_t whiteBits = IsWhite(pixel) ? kAllBits : 0;
  const __m128i colour = _mm_set1_epi32(static_cast<int>(pixel));
  const int shift = x0 & 63;
  const int lastWord = (x0 + glyphs.width - 1) / 64 - x0 / 64;  // of a row in the mask, from the first
  const auto words = static_cast<std::size_t>(glyphs.words);
  for (int r = 0; r < glyphs.rows; ++r) {
    const std::uint64_t* const bits = glyphs.bits.data() + static_cast<std::size_t>(r) * words;
    std::uint32_t* const row = pixels + static_cast<std::size_t>(y0 + r) * pixelStride + x0;
    for (int g = 0, w = 0; g < groups; ++w) {
      std::uint64_t four = bits[w];
      for (const int end = std::min(groups, g + 16); g < end; ++g, four >>= 4) {
        const __m128i set = _mm_load_si128(reinterpret_cast<const __m128i*>(kLanesOf[four & 0xF].data()));
        auto* const at = reinterpret_cast<__m128i*>(row + 4 * g);
        const __m128i old = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(set, colour), _mm_andnot_si128(set, old)));
      }
    }
    std::uint64_t* const mask = masks + static_cast<std::size_t>(y0 + r) * maskStride + x0 / 64;
    for (int w = 0; w <= lastWord; ++w) {
      const auto at = static_cast<std::size_t>(w);
      std::uint64_t word = at < words ? bits[at] << shift : 0;
      if (shift != 0 && w > 0) word |= bits[at - 1] >> (64 - shift);
      mask[w] = (mask[w] & ~word) | (word & whiteBits);
    }
  }
  return true;
#else
  static_cast<void>(left);
  static_cast<void>(top);
  static_cast<void>(glyphs);
  static_cast<void>(pixel);
  return false;
#endif
}

void Canvas::PaintRun(int y, int x1, int x2, std::uint32_t pixel) {
  PaintPixelsAndMask(pixels_.data() + Index(0, y), MaskRow(y), x1, x2, pixel, IsWhite(pixel));
}

void Canvas::StampShape(int offsetX, int offsetY, const CircleShape& shape, std::uint32_t pixel) {
  if (shape.bits.words != 0 && StampBitRows(offsetX, offsetY, shape.bits, pixel)) return;
  const bool white = IsWhite(pixel);
  for (const CircleSpan& span : shape.spans) {
    const int y = offsetY + span.dy;
    const int x1 = std::max(offsetX + span.x1, 0);
    const int x2 = std::min(offsetX + span.x2, width_ - 1);
    if (y < 0 || y >= height_ || x1 > x2) continue;
    PaintPixelsAndMask(pixels_.data() + Index(0, y), MaskRow(y), x1, x2, pixel, white);
  }
}

void Line(Canvas& dc, double fromX, double fromY, double toX, double toY, int width, std::uint32_t pixel) {
  const Pen pen(width);
  // An even pen's centre lies half a pixel past the pixel it is stamped at.
  const double shift = (pen.after() - pen.before()) / 2.0;
  const int x1 = PixelCoordinate(fromX - shift);
  const int y1 = PixelCoordinate(fromY - shift);
  const int x2 = PixelCoordinate(toX - shift);
  const int y2 = PixelCoordinate(toY - shift);
  if (std::max(x1, x2) + pen.after() < 0 || std::min(x1, x2) - pen.after() >= dc.width() ||
      std::max(y1, y2) + pen.after() < 0 || std::min(y1, y2) - pen.after() >= dc.height()) {
    return;
  }
  // Bresenham: one pixel per step along the major axis, so neighbours always touch at an edge or a corner. The minor
  // step is taken arithmetically: a branch on it would be mispredicted about every other pixel of a slanted spoke.
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const bool steep = dy > dx;
  const int major = steep ? dy : dx;
  const int minor = steep ? dx : dy;
  const int majorStepX = steep ? 0 : (x1 < x2 ? 1 : -1);
  const int majorStepY = steep ? (y1 < y2 ? 1 : -1) : 0;
  const int minorStepX = steep ? (x1 < x2 ? 1 : -1) : 0;
  const int minorStepY = steep ? 0 : (y1 < y2 ? 1 : -1);
  // Inside, and short enough for the closed form's exact division (any line across a picture of 2,000 pixels).
  const bool inside = std::min(x1, x2) - pen.before() >= 0 && std::max(x1, x2) + pen.after() < dc.width() &&
                      std::min(y1, y2) - pen.before() >= 0 && std::max(y1, y2) + pen.after() < dc.height() &&
                      (2 * static_cast<std::int64_t>(minor) + 1) * major < (std::int64_t{1} << 23);
  if (!inside) {
    int error = 2 * minor - major;
    int x = x1;
    int y = y1;
    for (int step = 0; step <= major; ++step) {
      pen.Stamp(dc, x, y, pixel);
      const int move = error > 0;
      x += majorStepX + move * minorStepX;
      y += majorStepY + move * minorStepY;
      error += 2 * minor - move * 2 * major;
    }
    return;
  }
  dc.PaintPath(pen, x1, y1, x2, y2, pixel);
}

void Canvas::PaintPath(const Pen& pen, int x1, int y1, int x2, int y2, std::uint32_t pixel) {
  // The same path, all of it inside, so nothing is clipped. Bresenham's choice at step k along the major axis has a
  // closed form: the minor offset is floor((2 minor k + major - 1) / (2 major)). Computed so, each step stands on its
  // own instead of waiting for the error term of the step before, and the division is an exact multiplication by a
  // reciprocal (numerators under 2^23 and a reciprocal of 40 bits leave an error under 2^-17, less than the gap of
  // 1 / (2 divisor) between a quotient and the next whole number).
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const bool steep = dy > dx;
  const int major = steep ? dy : dx;
  const int minor = steep ? dx : dy;
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  const bool white = IsWhite(pixel);
  const bool thin = pen.diameter() == 1;
  const int top = std::min(y1, y2);
  const int rows = dy + 1;
  // The canvas's fields are held here: as far as the compiler knows, a store of a pixel or a mask word could change
  // them, and it would read them again after every one.
  std::uint32_t* const pixels = pixels_.data();
  std::uint64_t* const masks = MaskRow(0);
  const auto pixelStride = static_cast<std::ptrdiff_t>(width_);
  const auto maskStride = static_cast<std::ptrdiff_t>(maskWords_);
  const auto paintRun = [&](int y, int left, int right) __attribute__((always_inline)) {
    PaintPixelsAndMask(pixels + y * pixelStride, masks + y * maskStride, left, right, pixel, white);
  };
  // For a wider pen, each row's leftmost and rightmost pixel of the path.
  int* const leftmost = pathFirst_.data();
  int* const rightmost = pathLast_.data();
  const auto reciprocal = [](int divisor) { return ((std::uint64_t{1} << 40) + divisor - 1) / divisor; };
  // The two-pixel pen of the spokes on a screen of twice the pixels: a row meets it at the path's pixels of that row
  // and of the row above, so each row is painted as soon as the path's pixels of both are known, and the ends' outer
  // rows, which meet it at one, before and after. Its reach is read once, where read through the pen it would be
  // read again after every pixel stored, since the compiler cannot tell the two apart.
  const bool twoPixelPen = pen.before() == 0 && pen.after() == 1;
  const int first0 = pen.First(0);
  const int first1 = twoPixelPen ? pen.First(1) : 0;
  const int last0 = pen.Last(0);
  const int last1 = twoPixelPen ? pen.Last(1) : 0;
  const bool down = stepY > 0;
  if (steep && twoPixelPen) {
    const std::uint64_t perMajor = reciprocal(2 * major);
    auto numerator = static_cast<std::uint64_t>(major - 1);
    if (down) {
      paintRun(y1, x1 + first0, x1 + last0);
    } else {
      paintRun(y1 + 1, x1 + first1, x1 + last1);
    }
    int previous = x1;
    if (first0 == 0 && first1 == 0 && last0 == 1 && last1 == 1) {
      // A pen of two pixels by two: a row takes the path's pixel of that row and of the one above, each with the one
      // to its right, so two pixels side by side, or three where the path steps across. They are stored one by one
      // and their bits marked with one read and write of the mask, the rows walked by pointer. At ratio 2 these
      // spokes are a fifth of the frame, and the general loop's extra work was a quarter of their instructions.
      const std::uint64_t whiteBits = white ? kAllBits : 0;
      const int firstRow = down ? y1 + 1 : y1;
      std::uint32_t* row = pixels + firstRow * pixelStride;
      auto* maskBytes = reinterpret_cast<unsigned char*>(masks + firstRow * maskStride);
      const std::ptrdiff_t pixelStep = stepY * pixelStride;
      const std::ptrdiff_t maskStep = stepY * maskStride * static_cast<std::ptrdiff_t>(sizeof(std::uint64_t));
      for (int k = 1; k <= major; ++k, row += pixelStep, maskBytes += maskStep) {
        numerator += 2 * minor;
        const int x = x1 + stepX * static_cast<int>((numerator * perMajor) >> 40);
        const int left = std::min(x, previous);
        const int across = x != previous ? 1 : 0;
        row[left] = pixel;
        row[left + 1] = pixel;
        row[left + 1 + across] = pixel;
        // MarkRunInWindow's read and write for a run of two or three, its white or not chosen without a branch.
        unsigned char* const at = maskBytes + (left >> 3);
        std::uint64_t bits;
        std::memcpy(&bits, at, sizeof bits);
        const std::uint64_t run = (std::uint64_t{3} | static_cast<std::uint64_t>(across) << 2) << (left & 7);
        bits = (bits & ~run) | (run & whiteBits);
        std::memcpy(at, &bits, sizeof bits);
        previous = x;
      }
    } else {
      for (int k = 1, y = y1 + stepY; k <= major; ++k, y += stepY) {
        numerator += 2 * minor;
        const int x = x1 + stepX * static_cast<int>((numerator * perMajor) >> 40);
        const int lower = down ? x : previous;  // on the lower of the two rows, and on the one above it
        const int upper = down ? previous : x;
        paintRun(down ? y : y + 1, std::min(lower + first0, upper + first1), std::max(lower + last0, upper + last1));
        previous = x;
      }
    }
    if (down) {
      paintRun(y2 + 1, previous + first1, previous + last1);
    } else {
      paintRun(y2, previous + first0, previous + last0);
    }
    return;
  }
  if (steep) {
    // One pixel a row: each goes straight into the pixels and its own row's mask.
    const std::uint64_t perMajor = reciprocal(2 * major);
    const std::uint64_t whiteBits = white ? kAllBits : 0;
    std::uint32_t* row = pixels + y1 * pixelStride;
    std::uint64_t* mask = masks + y1 * maskStride;
    const std::ptrdiff_t pixelRow = stepY * pixelStride;
    const std::ptrdiff_t maskRow = stepY * maskStride;
    auto numerator = static_cast<std::uint64_t>(major - 1);
    for (int k = 0, y = y1; k <= major; ++k, y += stepY, row += pixelRow, mask += maskRow, numerator += 2 * minor) {
      const int x = x1 + stepX * static_cast<int>((numerator * perMajor) >> 40);
      if (thin) {
        row[x] = pixel;
        std::uint64_t& word = mask[x >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (x & 63);
        word = (word & ~bit) | (bit & whiteBits);
      } else {
        leftmost[y - top] = rightmost[y - top] = x;
      }
    }
    if (thin) return;
  } else {
    // Several pixels a row, side by side, painted as one run: the steps of row m (its minor offset) run from the
    // first step whose offset reaches m, the ceiling of (2 major m - major + 1) / (2 minor), to the step before the
    // next row's first.
    const std::uint64_t perMinor = minor == 0 ? 0 : reciprocal(2 * minor);
    auto numerator = static_cast<std::uint64_t>(2 * major + 2 * minor - major);
    if (twoPixelPen) {
      int previousLeft = 0;
      int previousRight = 0;
      for (int m = 0, start = 0, y = y1; m <= minor; ++m, y += stepY, numerator += 2 * major) {
        const int end = m == minor ? major : static_cast<int>((numerator * perMinor) >> 40) - 1;
        const int left = std::min(x1 + stepX * start, x1 + stepX * end);
        const int right = std::max(x1 + stepX * start, x1 + stepX * end);
        if (m == 0) {
          if (down) {
            paintRun(y1, left + first0, right + last0);
          } else {
            paintRun(y1 + 1, left + first1, right + last1);
          }
        } else {
          // On the lower of the two rows, and on the one above it.
          const int lowerLeft = down ? left : previousLeft;
          const int lowerRight = down ? right : previousRight;
          const int upperLeft = down ? previousLeft : left;
          const int upperRight = down ? previousRight : right;
          paintRun(down ? y : y + 1, std::min(lowerLeft + first0, upperLeft + first1),
                   std::max(lowerRight + last0, upperRight + last1));
        }
        previousLeft = left;
        previousRight = right;
        start = end + 1;
      }
      if (down) {
        paintRun(y2 + 1, previousLeft + first1, previousRight + last1);
      } else {
        paintRun(y2, previousLeft + first0, previousRight + last0);
      }
      return;
    }
    for (int m = 0, start = 0, y = y1; m <= minor; ++m, y += stepY, numerator += 2 * major) {
      const int end = m == minor ? major : static_cast<int>((numerator * perMinor) >> 40) - 1;
      const int from = x1 + stepX * start;
      const int to = x1 + stepX * end;
      if (thin) {
        paintRun(y, std::min(from, to), std::max(from, to));
      } else {
        leftmost[y - top] = std::min(from, to);
        rightmost[y - top] = std::max(from, to);
      }
      start = end + 1;
    }
    if (thin) return;
  }
  // A wider pen: its disc stamped at every pixel of the path covers, in each row, one run, from the leftmost reach of
  // the path's rows within the pen's height to the rightmost (every row of the pen holds its centre's column, and
  // the path's rows touch at least at a corner, so the pieces leave no gap between them). Away from the path's ends
  // every row of the pen meets a row of the path.
  const int before = pen.before();
  const int after = pen.after();
  const int bottom = top + rows - 1;
  for (int y = top - before; y <= bottom + after; ++y) {
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    if (y >= top + after && y <= bottom - before) {
      for (int penRow = -before; penRow <= after; ++penRow) {
        left = std::min(left, leftmost[y - penRow - top] + pen.First(penRow));
        right = std::max(right, rightmost[y - penRow - top] + pen.Last(penRow));
      }
    } else {
      for (int penRow = std::max(-before, y - bottom); penRow <= std::min(after, y - top); ++penRow) {
        left = std::min(left, leftmost[y - penRow - top] + pen.First(penRow));
        right = std::max(right, rightmost[y - penRow - top] + pen.Last(penRow));
      }
    }
    paintRun(y, left, right);
  }
}

const Canvas::CircleShape* Canvas::CircleSpans(double cx, double cy, double radius, const Pen* pen, int& offsetX,
                                               int& offsetY) {
  // Moved by whole pixels, a circle's path moves with it pixel for pixel, so one shape serves every circle of the
  // same size and the same fractions of a pixel: the wheel's 24 dots, and its rim and hub frame after frame. That is
  // exact when the centre lies on whole or half pixels and the radius on quarters, as every screen's ratio puts them:
  // the path's roundings then never fall within a rounding error of a halfway point (the square root of a sixteenth's
  // multiple is either exact or some 10^-4 away from any half), so x - reach rounds alike wherever x lies. Any other
  // circle is drawn afresh.
  const auto onGrid = [](double value, double step) {
    const double steps = value / step;
    return steps == std::floor(steps) && std::abs(value) < kCoordinateLimit;
  };
  if (!onGrid(cx, 0.5) || !onGrid(cy, 0.5) || !onGrid(radius, 0.25)) return nullptr;
  offsetX = static_cast<int>(std::floor(cx));
  offsetY = static_cast<int>(std::floor(cy));
  const double fx = cx - offsetX;
  const double fy = cy - offsetY;
  const int width = pen == nullptr ? 0 : pen->diameter();
  for (const CircleShape& shape : circleShapes_) {
    if (shape.radius == radius && shape.fx == fx && shape.fy == fy && shape.width == width) return &shape;
  }
  // A new shape, worked out once at the fractions alone: the rows of the filled disc, or the outline's pixels (the
  // pen stamped along the path) gathered in a small grid and read back as runs.
  CircleShape& shape = circleShapes_[nextCircleShape_];
  nextCircleShape_ = (nextCircleShape_ + 1) % circleShapes_.size();
  shape = CircleShape{fx, fy, radius, width, {}, {}};
  const int reach = static_cast<int>(std::ceil(radius)) + (pen == nullptr ? 0 : pen->diameter()) + 2;
  const int side = 2 * reach + 2;
  std::vector<int> left(static_cast<std::size_t>(side), std::numeric_limits<int>::max());
  std::vector<int> right(static_cast<std::size_t>(side), std::numeric_limits<int>::min());
  std::vector<bool> grid;
  if (pen != nullptr) grid.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), false);
  const auto at = [reach, side](int x, int y) { return static_cast<std::size_t>((y + reach) * side + x + reach); };
  CirclePath(fx, fy, radius, [&](int x, int y) {
    if (pen == nullptr) {
      left[static_cast<std::size_t>(y + reach)] = std::min(left[static_cast<std::size_t>(y + reach)], x);
      right[static_cast<std::size_t>(y + reach)] = std::max(right[static_cast<std::size_t>(y + reach)], x);
      return;
    }
    for (int dy = -pen->before(); dy <= pen->after(); ++dy)
      for (int dx = pen->First(dy); dx <= pen->Last(dy); ++dx) grid[at(x + dx, y + dy)] = true;
  });
  for (int y = -reach; y < side - reach; ++y) {
    if (pen == nullptr) {
      const auto row = static_cast<std::size_t>(y + reach);
      if (left[row] <= right[row]) shape.spans.push_back({y, left[row], right[row]});
      continue;
    }
    for (int x = -reach; x < side - reach;) {
      if (!grid[at(x, y)]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < side - reach && grid[at(x, y)]) ++x;
      shape.spans.push_back({y, start, x - 1});
    }
  }
  // A small shape, such as a dot, is stamped as rows of bits too: one row of it costs about what one span does.
  if (reach <= kBitRowsReach) {
    std::vector<GlyphRun> runs;
    for (const CircleSpan& span : shape.spans) runs.push_back({span.x1, span.dy, span.x2 - span.x1 + 1});
    shape.bits = GlyphBitsOf(runs.data(), runs.size());
  }
  return &shape;
}

void CircleOutline(Canvas& dc, double cx, double cy, double radius, int width, std::uint32_t pixel) {
  if (!UsableCircle(cx, cy, radius)) return;
  const Pen pen(width);
  const double shift = (pen.after() - pen.before()) / 2.0;
  int offsetX = 0;
  int offsetY = 0;
  if (const auto* shape = dc.CircleSpans(cx - shift, cy - shift, radius, &pen, offsetX, offsetY)) {
    dc.StampShape(offsetX, offsetY, *shape, pixel);
    return;
  }
  CirclePath(cx - shift, cy - shift, radius, [&](int x, int y) { pen.Stamp(dc, x, y, pixel); });
}

void FilledCircle(Canvas& dc, double cx, double cy, double radius, std::uint32_t pixel) {
  if (!UsableCircle(cx, cy, radius) || dc.height() <= 0) return;
  int offsetX = 0;
  int offsetY = 0;
  if (const auto* shape = dc.CircleSpans(cx, cy, radius, nullptr, offsetX, offsetY)) {
    dc.StampShape(offsetX, offsetY, *shape, pixel);
    return;
  }
  // The path's ends on each row it reaches; filling between them leaves no gap inside the outline.
  struct Ends {
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
  };
  const int first = std::max(0, static_cast<int>(std::floor(cy - radius)) - 1);
  const int last = std::min(dc.height() - 1, static_cast<int>(std::ceil(cy + radius)) + 1);
  if (first > last) return;
  // Circles of up to 64 rows keep their ends on the stack; only larger ones allocate.
  std::array<Ends, 64> nearby;
  std::vector<Ends> far;
  const auto count = static_cast<std::size_t>(last - first + 1);
  if (count > nearby.size()) far.resize(count);
  Ends* const rows = count > nearby.size() ? far.data() : nearby.data();
  CirclePath(cx, cy, radius, [&](int x, int y) {
    if (y < first || y > last) return;
    Ends& ends = rows[static_cast<std::size_t>(y - first)];
    ends.left = std::min(ends.left, x);
    ends.right = std::max(ends.right, x);
  });
  for (int y = first; y <= last; ++y) {
    const Ends& ends = rows[static_cast<std::size_t>(y - first)];
    if (ends.left <= ends.right) dc.Span(y, ends.left, ends.right, pixel);
  }
}

void FilledBox(Canvas& dc, int x1, int y1, int x2, int y2, std::uint32_t pixel) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, dc.height() - 1); ++y) dc.Span(y, x1, x2, pixel);
}

void FloodFillWhite(Canvas& dc, int x, int y, std::uint32_t pixel) {
  if (!dc.Inside(x, y) || !dc.White(x, y) || IsWhite(pixel)) return;

  // Span filling on the white mask. A painted run is followed straight into the next row, and on, as long as the
  // area goes on there: a wedge is swept from its fill point to its end in one go. What branches off is listed and
  // swept later: a second run under the same run, and any white of the row behind where a run reaches past the one
  // it came from. Everything the fill needs is held here, not read through the canvas: the compiler could not tell
  // that the pixels painted are not the canvas's own fields, and would read those again after every store.
  std::uint32_t* const pixels = dc.pixels_.data();
  std::uint64_t* const masks = dc.MaskRow(0);
  const auto pixelStride = static_cast<std::size_t>(dc.width_);
  const std::size_t maskStride = dc.maskWords_;
  const int height = dc.height_;
  // The search marks what it finds in the mask at once and paints the pixels afterwards, in a loop of its own:
  // a run's length decides how its pixels are stored, and the processor's guesses at that, often wrong, then throw
  // away no work of the search, whose every row waits on the one before.
  Canvas::FoundRun* const found = dc.foundRuns_.data();
  const std::size_t capacity = dc.foundRuns_.size();
  std::size_t foundCount = 0;
  const auto paintFound = [&] {
    for (std::size_t i = 0; i < foundCount; ++i)
      FillPixels(pixels + static_cast<std::size_t>(found[i].y) * pixelStride, found[i].left, found[i].right, pixel);
    foundCount = 0;
  };
  const auto paint = [&](int row, int left, int right) {
    ClearBits(masks + static_cast<std::size_t>(row) * maskStride, left, right);
    if (foundCount == capacity) paintFound();
    found[foundCount++] = {row, left, right};
  };
  const auto maskRow = [&](int row) -> const std::uint64_t* {
    return masks + static_cast<std::size_t>(row) * maskStride;
  };

  std::vector<Canvas::FillRun>& pending = dc.fillRuns_;
  pending.clear();
  const int seedLeft = RunStart(maskRow(y), x);
  const int seedRight = RunEnd(maskRow(y), x);
  paint(y, seedLeft, seedRight);
  pending.push_back({y, seedLeft, seedRight, -1});
  pending.push_back({y, seedLeft, seedRight, 1});
  while (!pending.empty()) {
    auto [row, left, right, dy] = pending.back();
    pending.pop_back();
    // Row `row` is painted from left to right, and its pixels just outside that, left - 1 and right + 1, are not
    // white: they end a run, or were painted. Row row + dy is next.
    for (int next = row + dy; next >= 0 && next < height; row = next, next += dy) {
      const std::uint64_t* const mask = maskRow(next);
      int runLeft = 0;
      int runRight = 0;
      bool moreUnder = false;  // another run of the next row under the rest of this one's
      if (right - left < kWindow) {
        // Nearly every row of a wedge: the white under the run, both ends of the first run in it, and whether there
        // is more, all from two reads beside the run's left end.
        const std::uint64_t whiteFromLeft = BitsFrom(mask, left);
        const std::uint64_t under = whiteFromLeft & ((std::uint64_t{2} << (right - left)) - 1);
        if (under == 0) break;
        const int first = __builtin_ctzll(under);
        const std::uint64_t wallsBefore = ~BitsUpTo(mask, left) & ~std::uint64_t{0x7F};
        const std::uint64_t wallsAfter = ~whiteFromLeft & kWindowBits & (kAllBits << first);
        if (first != 0) {
          runLeft = left + first;
        } else if (wallsBefore != 0) {
          runLeft = left - __builtin_clzll(wallsBefore) + 1;
        } else {
          runLeft = WordRunStart(mask, left - kWindow + 1);
        }
        runRight = wallsAfter != 0 ? left + __builtin_ctzll(wallsAfter) - 1 : WordRunEnd(mask, left + kWindow);
        // More white under the run past the wall that ends the first run. With no wall in the window, the white goes
        // on from the first run's start past the run above's end, so there is no second run.
        const std::uint64_t wall = wallsAfter & (0 - wallsAfter);
        moreUnder = (under & ~(wall - 1)) != 0;
      } else {
        const int from = NextWhite(mask, left, right);
        if (from > right) break;
        runLeft = RunStart(mask, from);
        runRight = RunEnd(mask, from);
        moreUnder = AnyWhite(mask, runRight + 2, right);
      }
      paint(next, runLeft, runRight);
      // The row behind can be white beside this run only where the run reaches two pixels or more past its own.
      const std::uint64_t* const behind = maskRow(row);
      if (runLeft < left - 1 && AnyWhite(behind, runLeft, left - 2)) pending.push_back({next, runLeft, left - 1, -dy});
      if (runRight > right + 1 && AnyWhite(behind, right + 2, runRight)) {
        pending.push_back({next, right + 1, runRight, -dy});
      }
      if (moreUnder) pending.push_back({row, runRight + 2, right, dy});
      left = runLeft;
      right = runRight;
    }
  }
  paintFound();
}

}  // namespace tarvello::raster
