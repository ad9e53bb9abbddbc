// Times one wheel frame on the real picture against writing every pixel of it once, at ratio 1 and 2, with and without
// its flood fills, and a pie frame.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "core/rounding.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/qt_text.h"
#include "prize_wheel/draw_wheel.h"
#include "prize_wheel/segments.h"
#include "ui/form1.h"

namespace tarvello {
namespace {

// A speed that is no divisor of the wedge, so successive frames put the spokes on ever new pixels.
constexpr float kBenchSpeed = 7.3f;

// The offscreen screens the pictures are placed on: one at 1 device pixel per pixel, one at 2.
constexpr char kScreens[] = R"({"screens": [
  {"name": "ratio-1", "x": 0, "y": 0, "width": 2000, "height": 2000, "dpr": 1.0},
  {"name": "ratio-2", "x": 2000, "y": 0, "width": 4000, "height": 4000, "dpr": 2.0}]})";

QScreen* ScreenWithRatio(qreal ratio) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->devicePixelRatio() == ratio) return screen;
  return nullptr;
}

struct WheelOnScreen {
  explicit WheelOnScreen(qreal ratio = 1) {
    box.setScreen(ScreenWithRatio(ratio));
    box.resize(kWheelPictureWidth, kWheelPictureHeight);
    BuildSegments(state);
    state.wheelWidth = ToIntHalfEven<std::int32_t>(box.ScaleWidth());
    state.wheelHeight = ToIntHalfEven<std::int32_t>(box.ScaleHeight());
    state.spinSpeed = kBenchSpeed;
  }
  PictureBox box;
  tarvello::Wheel state;
};

QColor ToQColor(Color packed) { return QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF); }

// The floor of a frame: every pixel of the picture's image written once, as a plain clear of it would. The picture's
// own Clear() writes only the rows that hold a colour, so it is no measure of that. The argument is the screen's
// pixel ratio in percent.
void BM_ClearPicture(benchmark::State& run) {
  WheelOnScreen wheel(run.range(0) / 100.0);
  QImage image(wheel.box.image().size(), QImage::Format_RGB32);
  for (auto _ : run) {
    image.fill(0xFFFFFFFFu);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// The picture with its flood fills left out and every other call passed on: what the rest of the frame costs, a
// bound no change to the fill can take the frame below.
class PictureWithoutFills final : public Picture {
 public:
  explicit PictureWithoutFills(Picture& picture) : picture_(picture) {}
  double ScaleWidth() const override { return picture_.ScaleWidth(); }
  double ScaleHeight() const override { return picture_.ScaleHeight(); }
  void SetForeColor(Color color) override { picture_.SetForeColor(color); }
  void SetFillStyle(FillStyle style) override { picture_.SetFillStyle(style); }
  void SetFillColor(Color color) override { picture_.SetFillColor(color); }
  void SetDrawWidth(int pixels) override { picture_.SetDrawWidth(pixels); }
  void SetCurrentPosition(float x, float y) override { picture_.SetCurrentPosition(x, y); }
  void Clear() override { picture_.Clear(); }
  void Line(float x1, float y1, float x2, float y2) override { picture_.Line(x1, y1, x2, y2); }
  void Line(float x1, float y1, float x2, float y2, Color color) override { picture_.Line(x1, y1, x2, y2, color); }
  void Box(float x1, float y1, float x2, float y2, Color color) override { picture_.Box(x1, y1, x2, y2, color); }
  void Circle(float cx, float cy, float radius) override { picture_.Circle(cx, cy, radius); }
  float TextWidth(const Text& text) override { return picture_.TextWidth(text); }
  float TextHeight(const Text& text) override { return picture_.TextHeight(text); }
  void Print(const Text& text) override { picture_.Print(text); }
  void FillRegion(std::int32_t, std::int32_t, Color) override {}

 private:
  Picture& picture_;
};

// Frame after frame on the real picture, whole or without its fills. The argument is the screen's pixel ratio in
// percent.
void DrawFrames(benchmark::State& run, bool withFills) {
  WheelOnScreen wheel(run.range(0) / 100.0);
  if (wheel.box.image().devicePixelRatio() != run.range(0) / 100.0) {
    run.SkipWithError("no offscreen screen of that pixel ratio");
    return;
  }
  PictureWithoutFills withoutFills(wheel.box);
  Picture& picture = withFills ? static_cast<Picture&>(wheel.box) : withoutFills;
  for (auto _ : run) {
    DrawWheel(wheel.state, picture);
    benchmark::DoNotOptimize(wheel.box.image().constBits());
  }
}

void BM_DrawWheel(benchmark::State& run) { DrawFrames(run, true); }
void BM_DrawWheelWithoutFills(benchmark::State& run) { DrawFrames(run, false); }

// The same frame with the wedges drawn as pies: rim, spokes, dots, labels, hub and pointer, no flood fill.
void BM_VectorPieFrame(benchmark::State& run) {
  WheelOnScreen wheel;
  const QFont font = wheel.box.font();
  QString labels[kSegmentCount + 1];
  QSizeF sizes[kSegmentCount + 1];
  const QFontMetricsF metrics(font);
  for (int i = 1; i <= kSegmentCount; ++i) {
    labels[i] = ToQString(wheel.state.segments[i].label);
    sizes[i] = QSizeF(metrics.horizontalAdvance(labels[i]), metrics.height());
  }
  const double width = wheel.state.wheelWidth;
  const double height = wheel.state.wheelHeight;
  const int cx = ToIntHalfEven<int>(width / 2);
  const int cy = ToIntHalfEven<int>(height / 2);
  const QRect rim(cx - 150, cy - 150, 300, 300);

  QImage frame(wheel.box.image().size(), QImage::Format_RGB32);
  for (auto _ : run) {
    frame.fill(0xFFFFFFFFu);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    for (int i = 1; i <= kSegmentCount; ++i) {
      const WheelSegment& segment = wheel.state.segments[i];
      painter.setPen(Qt::NoPen);
      painter.setBrush(ToQColor(segment.color));
      painter.drawPie(rim, static_cast<int>(std::lround(segment.angle * 16)), 15 * 16);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(cx, cy), 150, 150);
    for (int i = 1; i <= kSegmentCount; ++i) {
      const double g = wheel.state.segments[i].angle * Pi() / 180.0;
      const QPointF end(cx + 150 * std::cos(g), cy - 150 * std::sin(g));
      painter.setPen(Qt::black);
      painter.drawLine(QPointF(cx, cy), end);
      painter.setBrush(ToQColor(wheel.state.segments[TwoPlacesOn(i)].color));
      painter.drawEllipse(end, 4, 4);
    }
    for (int j = 1; j <= kSegmentCount; ++j) {
      const double g = (wheel.state.segments[j].angle + 7.5) * Pi() / 180.0;
      const double left = (width - sizes[j].width()) / 2 + 130 * std::cos(g);
      const double top = (height - sizes[j].height()) / 2 - 130 * std::sin(g);
      painter.setPen(ToQColor(wheel.state.segments[TwoPlacesOn(j)].color));
      painter.drawText(QPointF(left, top + metrics.ascent()), labels[j]);
    }
    painter.setPen(Qt::black);
    painter.setBrush(ToQColor(PackColor(255, 0, 255)));
    painter.drawEllipse(QPoint(cx, cy), 5, 5);
    painter.setPen(QPen(ToQColor(PackColor(255, 128, 0)), 5));
    painter.drawLine(cx, cy - 140, cx, cy - 160);
    painter.end();
    // Turn the wheel as DrawWheel does, so both frames move across the same positions.
    for (int i = 1; i <= kSegmentCount; ++i) {
      float& angle = wheel.state.segments[i].angle;
      angle += kBenchSpeed;
      if (angle > 360) angle -= 360;
    }
    benchmark::DoNotOptimize(frame.constBits());
  }
}

BENCHMARK(BM_ClearPicture)->Arg(100)->Arg(200);
BENCHMARK(BM_VectorPieFrame);
BENCHMARK(BM_DrawWheel)->Arg(100)->Arg(200);
BENCHMARK(BM_DrawWheelWithoutFills)->Arg(100)->Arg(200);

// The console report, then the wheel frame as a ratio to each reference: from the medians of the repetitions when
// the run repeats (--benchmark_repetitions), else from the one measurement of each.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        median_[name] = run.GetAdjustedCPUTime();
      } else if (run.run_type == Run::RT_Iteration) {
        single_[name] = run.GetAdjustedCPUTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto time = [this](const char* name) {
      if (const auto found = median_.find(name); found != median_.end()) return found->second;
      if (const auto found = single_.find(name); found != single_.end()) return found->second;
      return 0.0;
    };
    const auto report = [](const char* what, double frame, double reference, const char* note) {
      if (frame > 0 && reference > 0) std::printf("%-42s %6.2f%s\n", what, frame / reference, note);
    };
    // The frame's speed is held within these bounds at ratio 1, not chased below them.
    const auto bound = [](const char* what, double frame, double reference, double most) {
      if (frame <= 0 || reference <= 0) return;
      const double ratio = frame / reference;
      std::printf("%-42s %6.2f (at most %g: %s)\n", what, ratio, most, ratio <= most ? "held" : "NOT HELD");
    };
    const double wheel = time("BM_DrawWheel/100");
    const double wheelAt2 = time("BM_DrawWheel/200");
    std::printf("%s\n", median_.empty() ? "Ratios of single runs:" : "Ratios of medians:");
    bound("DrawWheel / clearing the picture:", wheel, time("BM_ClearPicture/100"), 12);
    report("DrawWheel / clearing it, at ratio 2:", wheelAt2, time("BM_ClearPicture/200"), "");
    bound("DrawWheel / vector-pie frame:", wheel, time("BM_VectorPieFrame"), 0.3);
    report("DrawWheel at ratio 2 / at ratio 1:", wheelAt2, wheel, " (four times the pixels)");
    report("Without its fills / clearing the picture:", time("BM_DrawWheelWithoutFills/100"),
           time("BM_ClearPicture/100"), " (the rest of the frame)");
    report("Without its fills / clearing it, ratio 2:", time("BM_DrawWheelWithoutFills/200"),
           time("BM_ClearPicture/200"), " (the rest of the frame)");
  }

 private:
  std::map<std::string, double> median_;
  std::map<std::string, double> single_;
};

}  // namespace
}  // namespace tarvello

int main(int argc, char** argv) {
  // The offscreen platform reads its screens from a file, which must outlive the application's start.
  QTemporaryFile screens;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screens.open()) {
    screens.write(tarvello::kScreens);
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tarvello::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
