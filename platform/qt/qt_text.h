// Moving the rules' text to and from Qt's strings, one character for one character.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QString>

#include "core/text.h"

namespace tarvello {

inline QString ToQString(const Text& text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

inline Text FromQString(const QString& s) {
  const QList<uint> ucs4 = s.toUcs4();
  return Text(ucs4.begin(), ucs4.end());
}

}  // namespace tarvello
