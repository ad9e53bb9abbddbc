// Wraps a label's caption at blanks only, and paints it line by line.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/blank_wrap_label.h"

#include <QPainter>
#include <QStyle>

namespace tarvello {

namespace {

QString WithoutTrailingBlanks(QString line) {
  while (line.endsWith(QLatin1Char(' '))) line.chop(1);
  return line;
}

}  // namespace

QStringList WrapAtBlanks(const QString& text, const QFontMetricsF& metrics, qreal width) {
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString line = words.front();
    for (qsizetype i = 1; i < words.size(); ++i) {
      const QString& word = words[i];
      // An empty word is a second blank in a row: it stays with the line, or goes with the break.
      const QString longer = line + QLatin1Char(' ') + word;
      if (word.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
        line = longer;
        continue;
      }
      lines << WithoutTrailingBlanks(line);
      line = word;
    }
    lines << WithoutTrailingBlanks(line);
  }
  return lines;
}

QRect BlankWrapLabel::TextRoom() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

QStringList BlankWrapLabel::Lines() const { return WrapAtBlanks(text(), QFontMetricsF(font()), TextRoom().width()); }

void BlankWrapLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect room = TextRoom();
  const QFontMetricsF metrics(font());
  qreal top = room.top();
  for (const QString& line : Lines()) {
    const QRectF lineRect(room.left(), top, room.width(), metrics.height());
    style()->drawItemText(&painter, lineRect.toAlignedRect(), Qt::AlignLeft | Qt::AlignTop, palette(), isEnabled(),
                          line, foregroundRole());
    top += metrics.lineSpacing();
  }
}

}  // namespace tarvello
