// The screens' pixel ratios the picture is tested at; scaled_screens.json gives the offscreen platform one of each.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QGuiApplication>
#include <QScreen>

namespace tarvello {

// Whole, common laptop and large-screen settings: 100 %, 125 %, 150 %, 175 % and 200 %.
inline constexpr double kDeviceRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0};

inline QScreen* ScreenWithRatio(double ratio) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->devicePixelRatio() == ratio) return screen;
  return nullptr;
}

}  // namespace tarvello
