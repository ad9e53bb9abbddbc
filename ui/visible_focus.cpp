// What a player with low vision needs to see: where the focus is, and which buttons are disabled, in any palette.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/visible_focus.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace tarvello {

namespace {

// The stand-out WCAG asks of a focus indicator against what surrounds it.
constexpr double kFocusContrast = 3.0;
// Text on the highlight, a selection in the guess box, must stay readable.
constexpr double kTextContrast = 4.5;
// Disabled button text this far from enabled text is told apart at a glance.
constexpr double kDisabledContrast = 2.0;

// One sRGB channel, 0 to 1, as the light it gives.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(const QColor& colour) {
  return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](double a, double b) { return a + (b - a) * share; };
  return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
                          static_cast<float>(mix(from.greenF(), to.greenF())),
                          static_cast<float>(mix(from.blueF(), to.blueF())));
}

// The colour moved towards white on a dark background or black on a light one, just far enough to stand out.
QColor StandingOut(const QColor& colour, const QColor& background, double ratio) {
  const QColor away = Luminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
  constexpr int kSteps = 20;
  for (int step = 0; step <= kSteps; ++step) {
    const QColor candidate = Mixed(colour, away, static_cast<double>(step) / kSteps);
    if (ContrastRatio(candidate, background) >= ratio) return candidate;
  }
  return away;
}

QColor ReadableOn(const QColor& text, const QColor& background) {
  if (ContrastRatio(text, background) >= kTextContrast) return text;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette WithVisibleStates(QPalette palette) {
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor window = palette.color(group, QPalette::Window);
    const QColor highlight = StandingOut(palette.color(group, QPalette::Highlight), window, kFocusContrast);
    palette.setColor(group, QPalette::Highlight, highlight);
    palette.setColor(group, QPalette::HighlightedText,
                     ReadableOn(palette.color(group, QPalette::HighlightedText), highlight));
  }
  const QColor enabled = palette.color(QPalette::Active, QPalette::ButtonText);
  if (ContrastRatio(palette.color(QPalette::Disabled, QPalette::ButtonText), enabled) < kDisabledContrast) {
    // Halfway to the button's face: still legible on it, plainly dimmer than an enabled caption.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     Mixed(enabled, palette.color(QPalette::Disabled, QPalette::Button), 0.5));
  }
  return palette;
}

FocusRing::FocusRing(QWidget* window) : QWidget(window) {
  setObjectName("focusRing");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  // The ring's own slot: the focus also moves while the window is being destroyed, when only its QWidget is left.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*before*/, QWidget* now) { Follow(now); });
}

void FocusRing::Follow(QWidget* focused) {
  if (focused == nullptr || focused->parentWidget() != parentWidget()) {
    hide();
    return;
  }
  setGeometry(focused->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
  // Over every sibling, the picture's own mark included, which takes the same place.
  raise();
  show();
}

void FocusRing::resizeEvent(QResizeEvent* /*event*/) {
  const QRect inner = rect().adjusted(kWidth, kWidth, -kWidth, -kWidth);
  setMask(QRegion(rect()).subtracted(QRegion(inner)));
}

void FocusRing::paintEvent(QPaintEvent* /*event*/) {
  QPainter(this).fillRect(rect(), palette().color(QPalette::Highlight));
}

}  // namespace tarvello
