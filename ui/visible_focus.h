// What a player with low vision needs to see: where the focus is, and which buttons are disabled, in any palette.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace tarvello {

// The contrast ratio of two colours as WCAG defines it, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The palette with a highlight that stands out from the window at 3:1 or more, lightened or darkened where it does
// not, its highlighted text readable on it, and disabled button text that differs from enabled button text. A dark
// palette set role by role gives disabled controls the enabled colours and often a deep highlight that the dark
// window swallows.
QPalette WithVisibleStates(QPalette palette);

// A ring just outside whichever of the window's controls has the focus, two pixels wide in the palette's highlight.
// Drawn by a sibling over the controls, so no pixel of the control changes and every kind of control shows it alike.
class FocusRing : public QWidget {
 public:
  static constexpr int kWidth = 2;

  // Follows the focus among the window's own children.
  explicit FocusRing(QWidget* window);

 private:
  void Follow(QWidget* focused);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvello
