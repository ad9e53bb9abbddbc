// What the window tells screen readers: value labels and the board, the wheel's result, a summary of each change.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

#include "platform/qt/qt_text.h"
#include "ui/board_text.h"
#include "ui/spoken_events.h"

namespace tarvello {

namespace {

constexpr char kWindowProperty[] = "tarvelloFrame";
constexpr char kValueLabelProperty[] = "tarvelloValueLabel";
constexpr char kBoardProperty[] = "tarvelloBoard";
constexpr char kStatusBarProperty[] = "tarvelloStatusBar";
constexpr char kNotificationProperty[] = "tarvelloNotification";
// On the status line: what the wheel last did, which its description adds to the status.
constexpr char kWheelSentenceProperty[] = "tarvelloWheelSentence";
constexpr char kWheelResultProperty[] = "tarvelloWheelResult";
// Far more announcements than a player can start before Orca has read the first.
constexpr int kNotificationCount = 8;

bool Has(const QObject* object, const char* property) { return object->property(property).toBool(); }

// What a value label holds: its caption, or for the board the board as the rules write it.
QString HeldText(const QString& shown, bool board) {
  return board ? ToQString(BoardFromScreen(FromQString(shown))) : shown;
}

// The board read out in full, then how much of it is still to find.
QString BoardReadOut(const QString& held) {
  const Text board = FromQString(held);
  if (board.empty()) return QString();
  return ToQString(SpokenBoard(board) + U". " + HiddenLettersDescription(board));
}

QString DescriptionOf(const QString& held, bool board) { return board ? BoardReadOut(held) : held; }

// A screen reader's review shows a label's text, but a board of hidden letters alone is no text to it ("---"
// holds no word): it falls back on the name, which therefore carries the board read out.
QString NameOf(const QString& name, const QString& held, bool board) {
  return board && !held.isEmpty() ? name + QStringLiteral(": ") + BoardReadOut(held) : name;
}

// The status line read out with what the wheel last did; a bankrupt landing, which the status line shows too, is
// said once.
QString StatusWithWheel(const QString& status, const QString& wheel, const QString& result) {
  if (wheel.isEmpty()) return status;
  if (status.isEmpty() || status == result) return wheel;
  return Sentence(status) + u' ' + wheel;
}

// The caption laid out as the label paints it: plain text, wrapped at word boundaries inside the label's text
// area, each line placed by the label's alignment. It gives every character its place on the screen, so a
// screen reader's review can find and follow the text the way it is shown.
class LabelLayout {
 public:
  explicit LabelLayout(const QLabel* label) : label_(label), layout_(label->text(), label->font()) {
    area_ = TextArea(label);
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout_.setTextOption(option);
    const qreal leading = QFontMetricsF(label->font()).leading();
    qreal height = -leading;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
      line.setLineWidth(label->wordWrap() ? std::max<qreal>(0, area_.width()) : 1e9);
      height = std::ceil(height + leading);
      line.setPosition(QPointF(0, height));
      height += line.height();
    }
    layout_.endLayout();
    const Qt::Alignment alignment = label->alignment();
    if (alignment & Qt::AlignBottom) top_ = area_.height() - height;
    if (alignment & Qt::AlignVCenter) top_ = (area_.height() - height) / 2;
  }

  int LineCount() const { return layout_.lineCount(); }

  // The line holding a character, as offsets from its first character to just past its last.
  std::pair<int, int> LineAround(int offset) const {
    const QTextLine line = layout_.lineForTextPosition(std::clamp(offset, 0, Length()));
    if (!line.isValid()) return {0, 0};
    return {line.textStart(), line.textStart() + line.textLength()};
  }

  QRect CharacterRect(int offset) const {
    if (offset < 0 || offset >= Length()) return QRect();
    const QTextLine line = layout_.lineForTextPosition(offset);
    if (!line.isValid()) return QRect();
    const qreal from = line.cursorToX(offset);
    const qreal to = offset + 1 < line.textStart() + line.textLength() ? line.cursorToX(offset + 1)
                                                                       : line.x() + line.naturalTextWidth();
    const QRectF local(LineLeft(line) + std::min(from, to), top_ + line.y(), std::abs(to - from), line.height());
    const QRect inLabel = local.translated(area_.topLeft()).toAlignedRect();
    return QRect(label_->mapToGlobal(inLabel.topLeft()), inLabel.size());
  }

  int OffsetAt(const QPoint& screenPoint) const {
    const QPointF point = QPointF(label_->mapFromGlobal(screenPoint)) - area_.topLeft() - QPointF(0, top_);
    for (int i = 0; i < layout_.lineCount(); ++i) {
      const QTextLine line = layout_.lineAt(i);
      if (point.y() < line.y() || point.y() >= line.y() + line.height()) continue;
      const qreal x = point.x() - LineLeft(line);
      if (x < 0 || x >= line.naturalTextWidth()) return -1;
      return std::min(line.xToCursor(x, QTextLine::CursorOnCharacter), Length() - 1);
    }
    return -1;
  }

 private:
  int Length() const { return static_cast<int>(label_->text().size()); }

  qreal LineLeft(const QTextLine& line) const {
    const Qt::Alignment alignment = label_->alignment();
    if (alignment & Qt::AlignRight) return area_.width() - line.naturalTextWidth();
    if (alignment & Qt::AlignHCenter) return (area_.width() - line.naturalTextWidth()) / 2;
    return 0;
  }

  // The label's contents less its margin, and less half an "x" on each aligned side when it has a frame and
  // no indent of its own: where QLabel puts its text.
  static QRectF TextArea(const QLabel* label) {
    QRect area = label->contentsRect();
    const int margin = label->margin();
    area.adjust(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0) {
      indent = QFontMetrics(label->font()).horizontalAdvance(u'x') / 2 - margin;
    }
    if (indent > 0) {
      const Qt::Alignment alignment = label->alignment();
      if (alignment & Qt::AlignLeft) area.setLeft(area.left() + indent);
      if (alignment & Qt::AlignRight) area.setRight(area.right() - indent);
      if (alignment & Qt::AlignTop) area.setTop(area.top() + indent);
      if (alignment & Qt::AlignBottom) area.setBottom(area.bottom() - indent);
    }
    return area;
  }

  const QLabel* label_;
  QTextLayout layout_;
  QRectF area_;
  qreal top_ = 0;
};

// A value label is announced by what it holds ("Score") and its caption is its value, so a screen reader
// gives both; Qt's own label interface would hide the caption once an accessible name is set. The text
// interface lets a reader go through the board one character at a time, and its review line by line.
class ValueLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ValueLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The status line is the window's status bar: "speak status bar" finds it by this role.
  QAccessible::Role role() const override {
    return Has(widget(), kStatusBarProperty) ? QAccessible::StatusBar : QAccessible::StaticText;
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return ForAssistiveTechnology(Name());
      case QAccessible::Value: return ForAssistiveTechnology(Held());
      case QAccessible::Description: return ForAssistiveTechnology(Description());
      default: return QAccessibleWidget::text(t);
    }
  }

  QString text(int startOffset, int endOffset) const override {
    const QString held = ForAssistiveTechnology(Held());
    const int size = static_cast<int>(held.size());
    const int start = std::clamp(startOffset, 0, size);
    // An end of -1 means the end of the text.
    const int end = endOffset < 0 ? size : std::clamp(endOffset, start, size);
    return held.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Held().size()); }

  // Lines are the lines the label shows; words and sentences follow the text alone.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    if (boundary != QAccessible::LineBoundary) {
      return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
    }
    const auto [start, lineEnd] = LabelLayout(Label()).LineAround(offset);
    // Qt's AT-SPI bridge measures a range by its characters up to and including the one at its end, which
    // for a wrapped line is the first of the next: the blanks a line wraps at are left out, so that its end
    // stays on the line and a reader's review finds it where it is shown.
    const QString held = ForAssistiveTechnology(Held());
    int end = lineEnd;
    while (end < characterCount() && end > start && held.at(end - 1).isSpace()) --end;
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override {
    if (boundary != QAccessible::LineBoundary) {
      return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset);
    }
    const LabelLayout layout(Label());
    const int lineStart = layout.LineAround(offset).first;
    if (lineStart == 0) {
      *startOffset = *endOffset = 0;
      return QString();
    }
    return textAtOffset(lineStart - 1, boundary, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override {
    if (boundary != QAccessible::LineBoundary) {
      return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset);
    }
    const int lineEnd = LabelLayout(Label()).LineAround(offset).second;
    if (lineEnd >= characterCount()) {
      *startOffset = *endOffset = characterCount();
      return QString();
    }
    return textAtOffset(lineEnd, boundary, startOffset, endOffset);
  }

  QRect characterRect(int offset) const override { return LabelLayout(Label()).CharacterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return LabelLayout(Label()).OffsetAt(point); }

  // Nothing here can be selected or has a caret; the reader's own review cursor walks the text.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

 private:
  const QLabel* Label() const { return static_cast<const QLabel*>(widget()); }
  QString Held() const { return HeldText(Label()->text(), Has(widget(), kBoardProperty)); }
  QString Name() const { return NameOf(widget()->accessibleName(), Held(), Has(widget(), kBoardProperty)); }
  QString Description() const {
    QString described = DescriptionOf(Held(), Has(widget(), kBoardProperty));
    if (!Has(widget(), kStatusBarProperty)) return described;
    return StatusWithWheel(described, widget()->property(kWheelSentenceProperty).toString(),
                           widget()->property(kWheelResultProperty).toString());
  }
};

// Orca speaks a notification as it appears, wherever the focus is; labels it reads only while they have the
// focus. Inside a status bar it speaks the notification's text alone, without the word "notification".
class NotificationAccessible : public QAccessibleWidget {
 public:
  explicit NotificationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    // The name is the announcement, which is given in its form for assistive technology.
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
};

// A plain top-level widget is a "filler" to AT-SPI, which has no title to speak; a window is a frame.
class WindowFrameAccessible : public QAccessibleWidget {
 public:
  explicit WindowFrameAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

QAccessibleInterface* WindowAccessibleFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (Has(widget, kWindowProperty)) return new WindowFrameAccessible(widget);
  if (Has(widget, kNotificationProperty)) return new NotificationAccessible(widget);
  auto* label = qobject_cast<QLabel*>(object);
  if (label != nullptr && Has(label, kValueLabelProperty)) return new ValueLabelAccessible(label);
  return nullptr;
}

void InstallFactoryOnce() {
  static const bool installed = [] {
    QAccessible::installFactory(WindowAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

QString ForAssistiveTechnology(QString text) {
  text.replace(QChar(u'\0'), QChar(u'\u2400'));
  return text;
}

Text HiddenLettersDescription(const Text& board) {
  if (board.empty()) return Text();
  const auto hidden = std::count(board.begin(), board.end(), kHiddenLetter);
  if (hidden == 0) return U"No letters hidden";
  if (hidden == 1) return U"1 letter hidden";
  return DecimalText(static_cast<long long>(hidden)) + U" letters hidden";
}

namespace {

// The name a board's character is read out by, or none for a letter or a digit, which are read as themselves. A
// screen reader at its usual level of punctuation drops the apostrophe and the exclamation mark from speech and
// makes a comma a pause like the one between words, so a listener would hear "IT'S" as three letters and "20,000" as
// two words; a whole answer must be typed with its punctuation.
const char32_t* CharacterName(char32_t c) {
  switch (c) {
    case U'!': return U"exclamation mark";
    case U'"': return U"quote";
    case U'#': return U"hash";
    case U'$': return U"dollar";
    case U'%': return U"percent";
    case U'&': return U"ampersand";
    case U'\'': return U"apostrophe";
    case U'(': return U"open bracket";
    case U')': return U"close bracket";
    case U'*': return U"asterisk";
    case U'+': return U"plus";
    case U',': return U"comma";
    case U'.': return U"full stop";
    case U'/': return U"slash";
    case U':': return U"colon";
    case U';': return U"semicolon";
    case U'<': return U"less than";
    case U'=': return U"equals";
    case U'>': return U"greater than";
    case U'?': return U"question mark";
    case U'@': return U"at";
    case U'\0': return U"null";
    default: return nullptr;
  }
}

}  // namespace

Text SpokenBoard(const Text& board) {
  Text spoken;
  bool inWord = false;
  bool wordsBefore = false;
  for (const char32_t c : board) {
    if (c == U' ') {
      inWord = false;
      continue;
    }
    if (!inWord && wordsBefore) spoken += U", ";
    if (inWord) spoken += U' ';
    if (c == kHiddenLetter) {
      spoken += U"blank";
    } else if (const char32_t* name = CharacterName(c)) {
      spoken += name;
    } else {
      spoken += c;
    }
    inWord = true;
    wordsBefore = true;
  }
  return spoken;
}

void MakeWindowAccessible(QWidget* window) {
  InstallFactoryOnce();
  window->setProperty(kWindowProperty, true);
}

void MakeValueLabelAccessible(QLabel* label) {
  InstallFactoryOnce();
  label->setProperty(kValueLabelProperty, true);
}

void MakeBoardAccessible(QLabel* label) {
  MakeValueLabelAccessible(label);
  label->setProperty(kBoardProperty, true);
}

void MakeStatusBarAccessible(QLabel* label) {
  MakeValueLabelAccessible(label);
  label->setProperty(kStatusBarProperty, true);
}

WindowAccessibility::WindowAccessibility(QWidget* window, const AccessibleControls& controls)
    : QObject(window), controls_(controls) {
  InstallFactoryOnce();
  for (int i = 0; i < kNotificationCount; ++i) {
    auto* notification = new QWidget(controls.status);
    notification->setObjectName(QString("announcement%1").arg(i));
    notification->setProperty(kNotificationProperty, true);
    notification->setGeometry(0, 0, 0, 0);
    notification->setFocusPolicy(Qt::NoFocus);
    notification->hide();
    notifications_.push_back(notification);
  }
  qApp->installEventFilter(this);
}

void WindowAccessibility::CaptionSet(QLabel* label, const QString& shownBefore) {
  // The same reply twice is still a reply: it is spoken again, so what was set counts, not what changed.
  // What was set before the window was shown, no one has heard: it is not announced, only kept for the guess
  // box's description.
  const bool heard = label->window()->isVisible();
  if (!heard) {
    UpdateOverview();
  } else if (std::find(labelsSet_.begin(), labelsSet_.end(), label) == labelsSet_.end()) {
    labelsSet_.push_back(label);
  }
  const bool board = Has(label, kBoardProperty);
  const QString before = ForAssistiveTechnology(HeldText(shownBefore, board));
  const QString after = ForAssistiveTechnology(HeldText(label->text(), board));
  if (before == after) return;
  QAccessibleTextUpdateEvent textChanged(label, 0, before, after);
  QAccessible::updateAccessibility(&textChanged);
  if (DescriptionOf(before, board) != DescriptionOf(after, board)) {
    QAccessibleEvent described(label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
  }
  const QString name = label->accessibleName();
  if (NameOf(name, before, board) != NameOf(name, after, board)) {
    QAccessibleEvent named(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
  }
}

void WindowAccessibility::Told(const GameEvent& event) {
  // The wheel's description follows at once; everything else waits for the announcement.
  if (std::holds_alternative<event::WheelSpinning>(event)) SetWheel(true, QString());
  if (const auto* landed = std::get_if<event::WheelLanded>(&event)) SetWheel(false, ToQString(landed->result));
  // A new puzzle redraws the wheel; a spin still under way goes on over it.
  if (std::holds_alternative<event::PuzzleStarted>(event)) SetWheel(turning_, QString());
  told_.push_back(event);
}

void WindowAccessibility::SetWheel(bool turning, const QString& result) {
  turning_ = turning;
  wheelResult_ = result;
  // Qt raises the description's change event itself.
  const QString described = turning ? QStringLiteral("Spinning") : result;
  if (controls_.wheel->accessibleDescription() != described) controls_.wheel->setAccessibleDescription(described);
  const QString sentence = WheelSentence();
  if (controls_.status->property(kWheelSentenceProperty).toString() == sentence) return;
  controls_.status->setProperty(kWheelSentenceProperty, sentence);
  controls_.status->setProperty(kWheelResultProperty, result);
  QAccessibleEvent statusDescribed(controls_.status, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&statusDescribed);
}

QString WindowAccessibility::WheelSentence() const {
  if (turning_) return QStringLiteral("The wheel is turning.");
  if (wheelResult_.isEmpty()) return QString();
  return LandedOn(wheelResult_);
}

QString WindowAccessibility::Held(QLabel* label) const { return HeldText(label->text(), Has(label, kBoardProperty)); }

QString WindowAccessibility::SpokenScore() const {
  return score_ ? SpokenAmount(*score_, locale_) : Held(controls_.score);
}

QString WindowAccessibility::Overview() const {
  QString status = StatusWithWheel(Sentence(Held(controls_.status)), WheelSentence(), Sentence(wheelResult_));
  const QString board = Held(controls_.board);
  if (board.isEmpty()) return status;
  return QStringList{status, "Category: " + Sentence(Held(controls_.category)),
                     "Turns left: " + Sentence(Held(controls_.turns)), "Score: " + Sentence(SpokenScore()),
                     "Puzzle: " + Sentence(BoardReadOut(board))}
      .join(u' ');
}

void WindowAccessibility::UpdateOverview() {
  overview_ = ForAssistiveTechnology(Overview());
  if (guessDescribed_ && controls_.guess->accessibleDescription() != overview_) {
    controls_.guess->setAccessibleDescription(overview_);
  }
}

// Orca reads a control's description each time the focus comes to it, and on "where am I". Read at every return of
// the focus, the guess box's overview would come before each announcement and repeat it, or, read while a handler
// still runs, say what the handler is about to change. So the box arrives undescribed and takes its overview with
// the first key pressed there, which is how "where am I" is asked for.
void WindowAccessibility::DescribeGuessBox(bool described) {
  guessDescribed_ = described;
  const QString description = described ? overview_ : QString();
  if (controls_.guess->accessibleDescription() != description) controls_.guess->setAccessibleDescription(description);
}

// A screen reader's bridge filters the application's keys too, holds each until the screen reader has had it, and
// hands on only those it did not use, as new events. Orca's "where am I" is one it uses, so this filter must see the
// keys first: the bridge's filter comes first once it is installed after this one, so this one is installed again
// whenever a key arrives second-hand.
void WindowAccessibility::KeepKeysAhead() {
  if (keysAheadQueued_) return;
  keysAheadQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        keysAheadQueued_ = false;
        qApp->installEventFilter(this);
      },
      Qt::QueuedConnection);
}

bool WindowAccessibility::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (!event->spontaneous()) KeepKeysAhead();
    if (QApplication::focusWidget() == controls_.guess && !guessDescribed_) DescribeGuessBox(true);
  } else if (event->type() == QEvent::FocusOut && watched == controls_.guess && guessDescribed_) {
    DescribeGuessBox(false);
  }
  return QObject::eventFilter(watched, event);
}

// The sentences for each thing the rules told, in the order told. A win or a loss closes the reply: it comes after
// the turns and score that led to it, and before the board it leaves.
struct WindowAccessibility::Wording {
  WindowAccessibility& window;
  SpokenReply& reply;
  QStringList closing;
  bool newPuzzle = false;

  void operator()(const event::PuzzleStarted& e) {
    newPuzzle = true;
    window.score_ = e.score;
    reply.Add(Sentence(ToQString(e.status)));
  }
  void operator()(const event::WheelSpinning&) { reply.Add(QStringLiteral("Spinning.")); }
  void operator()(const event::WheelLanded& e) {
    window.score_ = e.score;
    // A bankrupt landing shows BANKRUPT on the status line too: it is said once, as the landing.
    reply.Add(e.result.empty() ? QStringLiteral("The wheel stopped.") : LandedOn(ToQString(e.result)));
  }
  void operator()(const event::GuessJudged& e) {
    window.score_ = e.score;
    reply.Add(Sentence(ToQString(e.reply)));
    // A typed guess the reply does not name is named after it; a vowel button's letter the player chose by name.
    if (e.source != GuessSource::typed || ReplyNamesTheGuess(e.verdict)) return;
    reply.Add(e.guess.empty() ? QStringLiteral("Your guess was empty.")
                              : "You guessed " + Sentence(ToQString(e.guess)));
  }
  void operator()(const event::ActionRefused& e) {
    reply.Add(SpokenRefusal(e.reason));
    // The next letter typed would join what the box holds, into a guess of two letters.
    if (!e.boxHolds.empty()) reply.Add("The box holds " + Sentence(ToQString(e.boxHolds)));
  }
  void operator()(const event::PuzzleWon& e) { closing << Sentence(ToQString(e.status)); }
  void operator()(const event::PuzzleLost& e) { closing << Sentence(ToQString(e.status)); }
};

void WindowAccessibility::Announce() {
  const auto wasSet = [this](QLabel* label) {
    return std::find(labelsSet_.begin(), labelsSet_.end(), label) != labelsSet_.end();
  };
  SpokenReply reply;
  Wording wording{*this, reply, {}};
  for (const GameEvent& event : told_) std::visit(wording, event);

  // A new puzzle is always told in full, even where it matches the last one; otherwise only what changed.
  const bool newPuzzle = wording.newPuzzle;
  const QString category = Held(controls_.category);
  if (newPuzzle || (wasSet(controls_.category) && category != categorySpoken_)) {
    reply.Add("Category: " + Sentence(category));
  }
  categorySpoken_ = category;
  if (newPuzzle || wasSet(controls_.turns)) reply.Add("Turns left: " + Sentence(Held(controls_.turns)));
  const QString score = SpokenScore();
  if (newPuzzle || (wasSet(controls_.score) && score != scoreSpoken_)) reply.Add("Score: " + Sentence(score));
  scoreSpoken_ = score;
  for (const QString& sentence : wording.closing) reply.Add(sentence);
  const QString board = Held(controls_.board);
  if (!board.isEmpty() && (newPuzzle || (wasSet(controls_.board) && board != boardSpoken_))) {
    reply.Add("Puzzle: " + Sentence(BoardReadOut(board)));
  }
  boardSpoken_ = board;

  const bool anythingChanged = !labelsSet_.empty() || !told_.empty();
  told_.clear();
  labelsSet_.clear();

  if (anythingChanged) UpdateOverview();
  if (reply.IsEmpty()) return;
  const QString announcement = ForAssistiveTechnology(reply.Text());
  QWidget* notification = notifications_[nextNotification_];
  nextNotification_ = (nextNotification_ + 1) % notifications_.size();
  notification->setAccessibleName(announcement);
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
  emit Announced(announcement);
}

}  // namespace tarvello
