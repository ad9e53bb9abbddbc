// Holds the game while a synchronous cue plays, without freezing the window's painting.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/qt/event_loop_cue_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace tarvello {

namespace {

// What the toolkit's own ExcludeUserInputEvents would hold back, bar the close request.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu: return true;
    default: return false;
  }
}

}  // namespace

void EndProgramNow() {
  std::fflush(nullptr);
  std::_Exit(0);
}

EventLoopCueWait::EventLoopCueWait(TickTimer& gameTimer, std::function<void()> closeRequested)
    : gameTimer_(gameTimer), closeRequested_(std::move(closeRequested)) {}

void EventLoopCueWait::WaitUntil(const std::function<bool()>& finished) {
  if (finished()) return;
  gameTimer_.Pause();
  if (!filtering_) {
    QCoreApplication::instance()->installEventFilter(this);
    filtering_ = true;
  }
  ++waits_;
  holding_ = true;

  // Not ExcludeUserInputEvents: the toolkit counts a close request as input and would hold it back too.
  QEventLoop loop;
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (finished()) loop.quit();
  });
  poll.start(kPollInterval);
  loop.exec();

  --waits_;
  gameTimer_.Resume();
  // Runs from the event loop once the waiting handler has returned; fired inside a later wait, it leaves the
  // input to the hand-on after that one.
  if (waits_ == 0) QTimer::singleShot(0, this, &EventLoopCueWait::HandOnHeldInput);
}

bool EventLoopCueWait::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (waits_ > 0 && type == QEvent::Close && watched->isWindowType()) {
    closeRequested_();
    return true;
  }
  if (type == QEvent::ShortcutOverride && waits_ > 0) {
    // Accepted, the key is no access key for now: it comes as a plain key press, which is held back, and meets
    // the access keys when handed on.
    event->accept();
    return true;
  }
  const bool hold = waits_ > 0 || (holding_ && !handingOn_);
  if (!hold || !IsUserInput(type)) return false;
  held_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
  return true;
}

void EventLoopCueWait::HandOnHeldInput() {
  if (waits_ > 0 || handingOn_) return;
  holding_ = false;
  handingOn_ = true;
  // One at a time: a click whose handler waits for a cue holds what came after it back again, behind it.
  while (!held_.empty() && waits_ == 0) {
    HeldInput next = std::move(held_.front());
    held_.pop_front();
    // The window passes a key on to the widget with the focus, and a key sent rather than typed is tried against
    // the access keys there first, as a typed one is.
    if (next.receiver != nullptr) QCoreApplication::sendEvent(next.receiver, next.event.get());
  }
  handingOn_ = false;
}

}  // namespace tarvello
