// The instructions' wrapping: breaks at blanks only, in the real window's Label4 and on small cases.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/blank_wrap_label.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFont>
#include <QImage>
#include <algorithm>

#include "ui/form1.h"

namespace tarvello {
namespace {

// Checks line breaking at two levels: WrapAtBlanks on short strings with a chosen font, then the
// finished result in the window's Label4. The window test sets the lines the label reports against
// its text, its rectangle and its painted pixels, the last by way of InkBands.
TEST(BlankWrap, BreaksOnlyAtBlanksAndKeepsLongWordsWhole) {
  QFont font;
  font.setFamilies({"DejaVu Sans"});
  font.setPixelSize(11);
  const QFontMetricsF metrics(font);
  // Widths come from the same metrics that do the wrapping, so a case says what just fits instead
  // of naming pixels. The width of "one two" plus 1 has room for two words but not for "one two
  // three", so "three" starts a new line.
  const auto widthOf = [&](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)); };
  const struct {
    const char* name;
    const char* text;
    qreal width;
    QStringList lines;
  } cases[] = {
      {"fits on one line", "see you", widthOf("see you"), {"see you"}},
      {"breaks at the last blank that fits", "one two three", widthOf("one two") + 1, {"one two", "three"}},
      {"an address goes whole to the next line",
       "updates@ https://example.org/a/b/c",
       widthOf("updates@ https://"),
       {"updates@", "https://example.org/a/b/c"}},
      {"a word wider than the line keeps a line of its own",
       "a https://example.org/updates b",
       widthOf("a b"),
       {"a", "https://example.org/updates", "b"}},
      {"hyphens do not break", "WELL-KNOWN FACT", widthOf("WELL-KNO"), {"WELL-KNOWN", "FACT"}},
      {"blanks at a break go with it", "one  two", widthOf("one t"), {"one", "two"}},
      {"blanks inside a line stay", "a  b", widthOf("a  b"), {"a  b"}},
      {"a line end always breaks", "a\nb", widthOf("a b c"), {"a", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapAtBlanks(QString::fromUtf8(c.text), metrics, c.width), c.lines) << c.name;
  }
}

// Rows of the image that hold any pixel off the background, gathered into bands of touching rows.
int InkBands(const QImage& image) {
  // The top left pixel is taken as the background, so the image needs a corner free of text.
  const QRgb background = image.pixel(0, 0);
  int bands = 0;
  bool inBand = false;
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < image.width() && !ink; ++x) ink = image.pixel(x, y) != background;
    // A band counts once, at its first inked row: rows of blank, ink, ink, blank, ink give 2. Two
    // lines of text are told apart only if a clean row lies between them.
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  return bands;
}

TEST(BlankWrap, InstructionsShowTheAddressWholeWithTheirTextUnchanged) {
  Form1 form;
  auto* instructions = form.findChild<BlankWrapLabel*>("Label4");
  ASSERT_NE(instructions, nullptr) << "Label4 wraps with Qt's own rules, which break after a slash";
  const QString text = instructions->text();
  EXPECT_TRUE(text.endsWith(QString("Please check for updates@ ") + kUpdateAddress));

  const QStringList lines = instructions->Lines();
  // Joining with single blanks gives the text back only if each break took exactly one blank and
  // no other character was lost or added.
  EXPECT_EQ(lines.join(' '), text);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains(kUpdateAddress); }))
      << lines.join('|').toStdString();
  const QFontMetricsF metrics(instructions->font());
  for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), instructions->contentsRect().width());
  EXPECT_LE(lines.size() * metrics.lineSpacing(), instructions->height()) << "every line shows";
  EXPECT_EQ(InkBands(instructions->grab().toImage()), lines.size()) << "the label paints the lines it reports";

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(instructions);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), text);
}

}  // namespace
}  // namespace tarvello
