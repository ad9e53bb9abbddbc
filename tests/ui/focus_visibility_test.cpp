// Where the focus is, and which buttons are disabled, measured from screenshots in a light and a dark palette.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "ui/form1.h"
#include "ui/visible_focus.h"

namespace tarvello {
namespace {

// A dark palette as a desktop theme or a user's own settings set it: role by role for every group at once, so that
// disabled controls get the enabled colours, with a deep blue highlight.
QPalette RoleByRoleDark() {
  QPalette dark;
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, QColor(0x2d, 0x2d, 0x2d)},
      {QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6)},
      {QPalette::Base, QColor(0x1e, 0x1e, 0x1e)},
      {QPalette::AlternateBase, QColor(0x2d, 0x2d, 0x2d)},
      {QPalette::Text, QColor(0xe6, 0xe6, 0xe6)},
      {QPalette::Button, QColor(0x35, 0x35, 0x35)},
      {QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6)},
      {QPalette::BrightText, QColor(Qt::white)},
      {QPalette::Light, QColor(0x50, 0x50, 0x50)},
      {QPalette::Midlight, QColor(0x40, 0x40, 0x40)},
      {QPalette::Mid, QColor(0x30, 0x30, 0x30)},
      {QPalette::Dark, QColor(0x1a, 0x1a, 0x1a)},
      {QPalette::Shadow, QColor(Qt::black)},
      {QPalette::Highlight, QColor(0x15, 0x53, 0x9e)},
      {QPalette::HighlightedText, QColor(Qt::white)},
      {QPalette::ToolTipBase, QColor(0x2d, 0x2d, 0x2d)},
      {QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6)},
      {QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80)},
  };
  for (const auto& [role, colour] : roles) dark.setColor(role, colour);
  return dark;
}

struct PaletteCase {
  const char* name;
  QPalette (*palette)();
};

void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }

const PaletteCase kPalettes[] = {
    {"Light", [] { return QApplication::style()->standardPalette(); }},
    {"Dark", RoleByRoleDark},
};

// The margin grabbed around a control, where a ring outside it shows.
constexpr int kMargin = 5;

// The window shown and active in the palette, every button enabled.
class InPalette : public testing::TestWithParam<PaletteCase> {
 protected:
  void SetUp() override {
    desktop_ = QApplication::palette();
    QApplication::setPalette(GetParam().palette());
    form_ = std::make_unique<Form1>();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
  void TearDown() override {
    form_.reset();
    QApplication::setPalette(desktop_);
  }

  QWidget* Child(const char* name) {
    auto* w = form_->findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void EnableAll() {
    for (Control c : {Control::cmdSpin, Control::cmdGo, Control::cmdNext}) form_->SetEnabled(c, true);
  }
  // The control and a margin around it, where a ring outside it shows.
  QImage Look(QWidget* control) {
    QCoreApplication::processEvents();
    return form_->grab(control->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin)).toImage();
  }

  std::unique_ptr<Form1> form_;

 private:
  QPalette desktop_;
};

// How thick the focus shows where the control's edge is crossed at (x, y), going along (dx, dy): the longest run of
// pixels whose colour with the focus stands 3:1 from their colour without it.
int Thickness(const QImage& before, const QImage& after, QPoint at, QPoint step) {
  int longest = 0;
  int run = 0;
  for (int i = -kMargin; i <= kMargin; ++i) {
    const QPoint p = at + step * i;
    const bool marked = before.rect().contains(p) && ContrastRatio(before.pixelColor(p), after.pixelColor(p)) >= 3.0;
    run = marked ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST_P(InPalette, TheFocusedControlShowsAMarkTwoPixelsThickStandingThreeToOneFromItsSurroundings) {
  EnableAll();
  const char* const chain[] = {"txtGuess", "cmdNew", "cmdGo",  "cmdNext", "cmdSpin", "picWindow",
                               "cmdV_0",   "cmdV_1", "cmdV_2", "cmdV_3",  "cmdV_4"};
  for (const char* name : chain) {
    SCOPED_TRACE(name);
    QWidget* control = Child(name);
    Child(name == std::string("cmdV_4") ? "cmdNew" : "cmdV_4")->setFocus(Qt::TabFocusReason);
    const QImage before = Look(control);
    control->setFocus(Qt::TabFocusReason);
    const QImage after = Look(control);
    ASSERT_EQ(before.size(), after.size());
    // The control's edges in the grab, crossed at a quarter, half and three quarters of each side.
    const QRect edge(kMargin, kMargin, control->width(), control->height());
    for (const double share : {0.25, 0.5, 0.75}) {
      const int x = edge.left() + static_cast<int>(share * edge.width());
      const int y = edge.top() + static_cast<int>(share * edge.height());
      EXPECT_GE(Thickness(before, after, {x, edge.top()}, {0, 1}), 2) << "top, at " << share;
      EXPECT_GE(Thickness(before, after, {x, edge.bottom()}, {0, 1}), 2) << "bottom, at " << share;
      EXPECT_GE(Thickness(before, after, {edge.left(), y}, {1, 0}), 2) << "left, at " << share;
      EXPECT_GE(Thickness(before, after, {edge.right(), y}, {1, 0}), 2) << "right, at " << share;
    }
  }
}

// The colour of a button's caption: of all its pixels, the one that stands out most from its face, the commonest.
QColor Ink(const QImage& button) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < button.height(); ++y)
    for (int x = 0; x < button.width(); ++x) ++counts[button.pixel(x, y)];
  const QColor face(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                      return a.second < b.second;
                    })->first);
  QColor ink = face;
  for (const auto& [rgb, count] : counts) {
    if (ContrastRatio(QColor(rgb), face) > ContrastRatio(ink, face)) ink = QColor(rgb);
  }
  return ink;
}

TEST_P(InPalette, ADisabledButtonIsToldApartFromAnEnabledOne) {
  QWidget* ok = Child("cmdGo");
  Child("txtGuess")->setFocus(Qt::TabFocusReason);
  form_->SetEnabled(Control::cmdGo, false);
  QCoreApplication::processEvents();
  const QColor disabled = Ink(ok->grab().toImage());
  form_->SetEnabled(Control::cmdGo, true);
  QCoreApplication::processEvents();
  const QColor enabled = Ink(ok->grab().toImage());
  EXPECT_GE(ContrastRatio(enabled, disabled), 2.0)
      << "enabled " << enabled.name().toStdString() << ", disabled " << disabled.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Palettes, InPalette, testing::ValuesIn(kPalettes),
                         [](const testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

TEST(ContrastRatio, MatchesWcagsFigures) {
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::white), 1.0);
  EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

}  // namespace
}  // namespace tarvello
