// A label whose caption wraps only at blanks, so a web address in it is never broken at a slash.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QFontMetricsF>
#include <QLabel>
#include <QStringList>

namespace tarvello {

// The lines `text` takes when it is broken only at blanks to fit `width`. A word wider than the width keeps a
// line of its own, whole; the blanks at a break are dropped; a line end in the text always breaks.
QStringList WrapAtBlanks(const QString& text, const QFontMetricsF& metrics, qreal width);

// Qt's own word wrap follows the Unicode line-breaking rules, which allow a break after "/" or "-"; this one
// paints its left-aligned caption in the lines of WrapAtBlanks. Its text, and so what a screen reader reads,
// is the caption exactly as set.
class BlankWrapLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // The lines as they are painted.
  QStringList Lines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextRoom() const;
};

}  // namespace tarvello
