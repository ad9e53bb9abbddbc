// What the window tells screen readers: value labels and the board, the wheel's result, a summary of each change.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>
#include <utility>

#include "platform/qt_text.h"
#include "ui/board_text.h"

namespace tarvello {

namespace {

constexpr char kValueLabelProperty[] = "tarvelloValueLabel";
constexpr char kBoardProperty[] = "tarvelloBoard";
constexpr char kNotificationProperty[] = "tarvelloNotification";

bool IsBoard(const QObject* label) { return label->property(kBoardProperty).toBool(); }

// What a value label holds: its caption, or for the board the board as the rules write it.
QString HeldText(const QString& shown, bool board) {
  return board ? ToQString(BoardFromScreen(FromQString(shown))) : shown;
}

QString DescriptionOf(const QString& held, bool board) {
  return board ? ToQString(HiddenLettersDescription(FromQString(held))) : held;
}

// A value label is announced by what it holds ("Score") and its caption is its value, so a screen reader
// gives both; Qt's own label interface would hide the caption once an accessible name is set. The text
// interface lets a reader go through the board one character at a time.
class ValueLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ValueLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return widget()->accessibleName();
      case QAccessible::Value: return Held();
      case QAccessible::Description: return DescriptionOf(Held(), IsBoard(widget()));
      default: return QAccessibleWidget::text(t);
    }
  }

  QString text(int startOffset, int endOffset) const override {
    const QString held = Held();
    const int size = static_cast<int>(held.size());
    const int start = std::clamp(startOffset, 0, size);
    // An end of -1 means the end of the text.
    const int end = endOffset < 0 ? size : std::clamp(endOffset, start, size);
    return held.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Held().size()); }

  // Nothing here can be selected or has a caret; the reader's own review cursor walks the text.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

 private:
  QString Held() const { return HeldText(static_cast<QLabel*>(widget())->text(), IsBoard(widget())); }
};

// Orca speaks a notification as it appears, wherever the focus is; labels it reads only while they have the focus.
class NotificationAccessible : public QAccessibleWidget {
 public:
  explicit NotificationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* WindowAccessibleFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (widget->property(kNotificationProperty).toBool()) return new NotificationAccessible(widget);
  auto* label = qobject_cast<QLabel*>(object);
  if (label != nullptr && label->property(kValueLabelProperty).toBool()) return new ValueLabelAccessible(label);
  return nullptr;
}

void InstallFactoryOnce() {
  static const bool installed = [] {
    QAccessible::installFactory(WindowAccessibleFactory);
    return true;
  }();
  (void)installed;
}

bool EndsASentence(const QString& text) {
  return !text.isEmpty() && (text.back() == u'.' || text.back() == u'!' || text.back() == u'?');
}

}  // namespace

Text HiddenLettersDescription(const Text& board) {
  if (board.empty()) return Text();
  const auto hidden = std::count(board.begin(), board.end(), kHiddenLetter);
  if (hidden == 0) return U"No letters hidden";
  if (hidden == 1) return U"1 letter hidden";
  return DecimalText(static_cast<long long>(hidden)) + U" letters hidden";
}

QString SpokenSummary(const std::vector<SpokenValue>& values) {
  QStringList parts;
  for (const SpokenValue& value : values) {
    QString part = value.name + QStringLiteral(": ") + value.text;
    if (!EndsASentence(value.text)) part += u'.';
    parts << part;
  }
  return parts.join(u' ');
}

void MakeValueLabelAccessible(QLabel* label) {
  InstallFactoryOnce();
  label->setProperty(kValueLabelProperty, true);
}

void MakeBoardAccessible(QLabel* label) {
  MakeValueLabelAccessible(label);
  label->setProperty(kBoardProperty, true);
}

WindowAccessibility::WindowAccessibility(QWidget* window, PictureBox* wheel, std::vector<QLabel*> valueLabels)
    : QObject(window),
      wheel_(wheel),
      valueLabels_(std::move(valueLabels)),
      notification_(new QWidget(window)),
      labelsSpoken_(valueLabels_.size()) {
  InstallFactoryOnce();
  notification_->setObjectName("announcement");
  notification_->setProperty(kNotificationProperty, true);
  notification_->setGeometry(0, 0, 0, 0);
  notification_->setFocusPolicy(Qt::NoFocus);
  notification_->hide();

  connect(wheel_, &PictureBox::Printed, this, [this](const Text& text) {
    if (!printedThisTick_.isEmpty()) printedThisTick_ += u' ';
    printedThisTick_ += ToQString(text);
  });
  // Whatever the picture showed is gone once it is cleared; while the wheel turns it is still "Spinning".
  connect(wheel_, &PictureBox::Cleared, this, [this] {
    printedThisTick_.clear();
    if (!turning_) SetWheelDescription(QString());
  });
}

void WindowAccessibility::CaptionChanged(QLabel* label, const QString& shownBefore) {
  const bool board = IsBoard(label);
  const QString before = HeldText(shownBefore, board);
  const QString after = HeldText(label->text(), board);
  if (before == after) return;
  QAccessibleTextUpdateEvent textChanged(label, 0, before, after);
  QAccessible::updateAccessibility(&textChanged);
  if (DescriptionOf(before, board) != DescriptionOf(after, board)) {
    QAccessibleEvent described(label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
  }
}

void WindowAccessibility::WheelTurning(bool turning) {
  turning_ = turning;
  // A landing prints its band on the tick that stops the timer, and prints nothing else on that tick.
  SetWheelDescription(turning ? QStringLiteral("Spinning") : printedThisTick_);
}

void WindowAccessibility::TickStarting() { printedThisTick_.clear(); }

void WindowAccessibility::SetWheelDescription(const QString& description) {
  // Qt raises the description's change event itself.
  wheel_->setAccessibleDescription(description);
}

QString WindowAccessibility::SpokenText(QLabel* label) const {
  const bool board = IsBoard(label);
  const QString held = HeldText(label->text(), board);
  if (!board) return held;
  // A board with letters still hidden is told by their count; a full one is read out as it stands.
  const Text full = FromQString(held);
  if (std::count(full.begin(), full.end(), kHiddenLetter) == 0) return held;
  return DescriptionOf(held, board);
}

void WindowAccessibility::Announce() {
  std::vector<SpokenValue> changed;
  const QString wheelNow = wheel_->accessibleDescription();
  if (wheelNow != wheelSpoken_) {
    wheelSpoken_ = wheelNow;
    if (!wheelNow.isEmpty()) changed.push_back({wheel_->accessibleName(), wheelNow});
  }
  for (std::size_t i = 0; i < valueLabels_.size(); ++i) {
    const QString now = SpokenText(valueLabels_[i]);
    if (now == labelsSpoken_[i]) continue;
    labelsSpoken_[i] = now;
    if (!now.isEmpty()) changed.push_back({valueLabels_[i]->accessibleName(), now});
  }
  if (changed.empty()) return;
  notification_->setAccessibleName(SpokenSummary(changed));
  QAccessibleEvent shown(notification_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace tarvello
