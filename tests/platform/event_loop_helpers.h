// Lets a test serve events until something has happened, instead of sleeping a guessed time.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>

namespace tarvello::tests {

// Serves events until the condition holds; false when the timeout passed first.
inline bool ServeEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  if (condition()) return true;
  QDeadlineTimer deadline(timeout, Qt::PreciseTimer);
  QEventLoop loop;
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  bool met = false;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    met = condition();
    if (met || deadline.hasExpired()) loop.quit();
  });
  poll.start(std::chrono::milliseconds(1));
  loop.exec();
  return met;
}

// Serves events for a stretch in which something must NOT happen.
inline void ServeEventsFor(std::chrono::milliseconds span) {
  QEventLoop loop;
  QTimer::singleShot(span, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace tarvello::tests
