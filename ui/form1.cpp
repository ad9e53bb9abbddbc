// Builds the window's controls at their fixed places and carries the rules' reads and writes to them.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/form1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>

#include "core/money.h"
#include "platform/qt/desktop_formats.h"
#include "platform/qt/qt_text.h"
#include "ui/app_identity.h"
#include "ui/blank_wrap_label.h"
#include "ui/board_text.h"
#include "ui/visible_focus.h"

namespace tarvello {

namespace {

// Where Tahoma is missing, as on most Linux desktops, Arial's metric twin comes closest to its widths.
QFont TahomaFont(double points, bool bold) {
  QFont font;
  font.setFamilies({"Tahoma", "Liberation Sans", "Arial", "DejaVu Sans"});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// At 18 pt bold a hidden letter is a dash with a pixel either side: a row of them reads as one line.
// The extra room after each letter keeps every mark apart, and every shipped answer still fits in four lines.
constexpr qreal kBoardLetterSpacing = 2;

QFont BoardFont() {
  QFont font = TahomaFont(18, true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, kBoardLetterSpacing);
  return font;
}

const char kInstructions[] =
    "You can either spin the wheel to enter letters, solve the puzzle, or buy a vowel. Enjoy! Please check for "
    "updates";

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry, const QFont& font,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setFont(font);
  // Categories and answers are data: "<b>" or "&" must show as typed, never as markup or a mnemonic.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(alignment);
  return label;
}

QLabel* MakeValueLabel(QWidget* parent, const char* name, const char* spokenName, QRect geometry, const QFont& font,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
  QLabel* label = MakeLabel(parent, name, QString(), geometry, font, alignment);
  MakeValueLabelAccessible(label);
  label->setAccessibleName(spokenName);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                        const QString& spokenName, bool enabled) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  button->setAccessibleName(spokenName);
  button->setEnabled(enabled);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// The timer asks for the shortest interval; the timer layer paces it to a grid a player's eye can follow.
Form1::Form1(QWidget* parent) : QWidget(parent), tmrTimer_(std::chrono::milliseconds(1), this) {
  // Before the title is set: the title's change event already asks the window what it is.
  MakeWindowAccessible(this);
  setObjectName("Form1");
  setWindowTitle("Tarvello");
  setWindowIcon(TarvelloIcon());
  // The frame stays the desktop's own, so the player may resize the window; the controls keep their places.
  resize(822, 428);
  TakeVisiblePalette();
  const QFont windowFont = TahomaFont(8.25, false);
  const QFont boldFont = TahomaFont(9.75, true);
  setFont(windowFont);

  // Created in tab order; the tab chain below follows it for the controls that take the focus.
  lblpuzz_ = MakeValueLabel(this, "lblpuzz", "Puzzle", QRect(80, 112, 361, 137), BoardFont(), Qt::AlignCenter);
  MakeBoardAccessible(lblpuzz_);
  lblpuzz_->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblpuzz_->setAutoFillBackground(true);
  {
    QPalette palette = lblpuzz_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Light));
    lblpuzz_->setPalette(palette);
  }

  txtGuess_ = new QLineEdit(this);
  txtGuess_->setObjectName("txtGuess");
  txtGuess_->setGeometry(80, 320, 153, 19);
  txtGuess_->setAccessibleName("Guess");
  txtGuess_->setMaxLength(32767);
  txtGuess_->installEventFilter(this);

  MakeLabel(this, "Label2", "Category", QRect(80, 16, 121, 17), windowFont);
  lblCat_ = MakeValueLabel(this, "lblCat", "Category", QRect(80, 40, 129, 33), boldFont);
  MakeLabel(this, "Label1", "Your Score", QRect(216, 16, 105, 17), windowFont);
  lblscore_ = MakeValueLabel(this, "lblscore", "Score", QRect(216, 40, 113, 33), boldFont);
  MakeLabel(this, "Label3", "Turns Left", QRect(328, 16, 81, 33), windowFont);
  lblT_ = MakeValueLabel(this, "lblT", "Turns left", QRect(328, 40, 81, 33), windowFont);
  cmdNew_ = MakeButton(this, "cmdNew", "&New Game", QRect(352, 352, 81, 33), "New Game", true);
  {
    auto* instructions = new BlankWrapLabel(QString(kInstructions) + "@ " + kUpdateAddress, this);
    instructions->setObjectName("Label4");
    instructions->setGeometry(80, 256, 361, 65);
    instructions->setFont(windowFont);
    instructions->setTextFormat(Qt::PlainText);
    instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  lblStat_ =
      MakeValueLabel(this, "lblStat", "Status", QRect(80, 72, 337, 33), boldFont, Qt::AlignHCenter | Qt::AlignTop);
  MakeStatusBarAccessible(lblStat_);
  cmdGo_ = MakeButton(this, "cmdGo", "OK", QRect(264, 312, 81, 33), "OK", false);
  Label5_ = MakeValueLabel(this, "Label5", "Puzzle number", QRect(24, 72, 41, 233), windowFont);
  Label5_->setText("Label5");
  cmdNext_ = MakeButton(this, "cmdNext", "Next &Puzzle", QRect(264, 352, 81, 33), "Next Puzzle", false);
  cmdSpin_ = MakeButton(this, "cmdSpin", "&Spin", QRect(352, 312, 81, 33), "Spin", false);

  picWindow_ = new PictureBox(this);
  picWindow_->setObjectName("picWindow");
  picWindow_->setGeometry(456, 8, kWheelPictureWidth, kWheelPictureHeight);
  picWindow_->setAccessibleName("Prize wheel");
  picWindow_->setFocusPolicy(Qt::StrongFocus);

  MakeLabel(this, "Label6", "Buy a Vowel", QRect(80, 344, 153, 33), windowFont, Qt::AlignHCenter | Qt::AlignTop);

  vowelGroup_ = new QButtonGroup(this);
  // A caption of one letter tells a screen-reader user neither what the button does nor what it costs.
  const QString vowelPrice = "Costs " + ToQString(QtDesktopLocale().CurrencyWithoutDecimals(kVowelPrice));
  for (int i = 0; i < kVowelCount; ++i) {
    const QString vowel = ToQString(VowelText(i));
    cmdV_[i] = MakeButton(this, "cmdV", "&" + vowel, QRect(80 + 32 * i, 360, 25, 25), "Buy vowel " + vowel, true);
    cmdV_[i]->setAccessibleDescription(vowelPrice);
    cmdV_[i]->setObjectName(QString("cmdV_%1").arg(i));
    cmdV_[i]->setProperty("index", i);
    vowelGroup_->addButton(cmdV_[i], i);
  }

  setTabOrder(txtGuess_, cmdNew_);
  setTabOrder(cmdNew_, cmdGo_);
  setTabOrder(cmdGo_, cmdNext_);
  setTabOrder(cmdNext_, cmdSpin_);
  setTabOrder(cmdSpin_, picWindow_);
  setTabOrder(picWindow_, cmdV_[0]);
  for (int i = 0; i + 1 < kVowelCount; ++i) setTabOrder(cmdV_[i], cmdV_[i + 1]);

  connect(cmdNew_, &QPushButton::clicked, this, &Form1::newGameClicked);
  connect(cmdNext_, &QPushButton::clicked, this, &Form1::nextPuzzleClicked);
  connect(cmdSpin_, &QPushButton::clicked, this, &Form1::spinClicked);
  connect(cmdGo_, &QPushButton::clicked, this, &Form1::okClicked);
  connect(vowelGroup_, &QButtonGroup::idClicked, this, &Form1::vowelClicked);
  connect(txtGuess_, &QLineEdit::textChanged, this, &Form1::guessChanged);
  connect(txtGuess_, &QLineEdit::textEdited, this, &Form1::KeepGuessUndoBounded);
  accessibility_ = new WindowAccessibility(
      this, AccessibleControls{picWindow_, lblStat_, lblscore_, lblT_, lblpuzz_, lblCat_, txtGuess_});
  connect(&tmrTimer_, &TickTimer::Tick, this, &Form1::timerTicked);

  new FocusRing(this);
}

// The desktop's colours, but for where they would hide the focus or make a disabled button look enabled.
void Form1::TakeVisiblePalette() {
  const QPalette desktop = QApplication::palette(this);
  const QPalette visible = WithVisibleStates(desktop);
  setPalette(visible == desktop ? QPalette() : visible);
}

void Form1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ApplicationPaletteChange) TakeVisiblePalette();
  QWidget::changeEvent(event);
}

// OK is the window's default button: Enter presses it while it is enabled, unless the focus is on another
// enabled button, which Enter then presses as Space would. The keypad's Enter is the same key.
// Text box and buttons pass Enter on to the window, so this is the one place it is handled.
// An access key arrives here only while its button is disabled: an enabled one is taken as a shortcut first. New
// Game's and the vowels' buttons are never disabled.
void Form1::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* pressed = focused != nullptr && focused->isEnabled() ? focused : cmdGo_;
    if (pressed->isEnabled()) {
      pressed->click();
    } else {
      emit keyRefused(RefusedKey::ok);
    }
    event->accept();
    return;
  }
  const QKeySequence typed(event->keyCombination());
  for (const auto& [button, key] :
       {std::pair{cmdSpin_, RefusedKey::spin}, std::pair{cmdNext_, RefusedKey::nextPuzzle}}) {
    if (typed == QKeySequence::mnemonic(button->text()) && !button->isEnabled()) {
      emit keyRefused(key);
      event->accept();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

// An Alt or Ctrl combination that no enabled access key takes reaches the text box as a plain letter:
// Alt+S while Spin is disabled would type "s" and turn the next letter into a wrong two-letter answer.
// The box gets the key without its text, so its own editing keys (Ctrl+A, Ctrl+V) still work.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtGuess_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool combination = (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != 0;
    if (combination && !key->text().isEmpty()) {
      QKeyEvent withoutText(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                            key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count());
      QCoreApplication::sendEvent(txtGuess_, &withoutText);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QLabel* Form1::LabelFor(Label label) const {
  switch (label) {
    case Label::lblpuzz: return lblpuzz_;
    case Label::lblCat: return lblCat_;
    case Label::lblscore: return lblscore_;
    case Label::lblT: return lblT_;
    case Label::lblStat: return lblStat_;
    case Label::Label5: return Label5_;
  }
  return lblStat_;
}

QPushButton* Form1::ButtonFor(Control control) const {
  switch (control) {
    case Control::cmdSpin: return cmdSpin_;
    case Control::cmdGo: return cmdGo_;
    case Control::cmdNext: return cmdNext_;
    case Control::tmrTimer: break;
  }
  return nullptr;
}

Text Form1::Caption(Label label) const {
  const Text text = FromQString(LabelFor(label)->text());
  return label == Label::lblpuzz ? BoardFromScreen(text) : text;
}

void Form1::SetCaption(Label label, const Text& text) {
  QLabel* target = LabelFor(label);
  const QString before = target->text();
  target->setText(ToQString(label == Label::lblpuzz ? BoardOnScreen(text) : text));
  accessibility_->CaptionSet(target, before);
}

bool Form1::IsEnabled(Control control) const {
  if (control == Control::tmrTimer) return tmrTimer_.IsEnabled();
  return ButtonFor(control)->isEnabled();
}

void Form1::SetEnabled(Control control, bool enabled) {
  if (control == Control::tmrTimer) {
    tmrTimer_.SetEnabled(enabled);
    return;
  }
  QPushButton* button = ButtonFor(control);
  // Left to itself Qt hands the focus of a disabled button to the next one in the tab chain, a vowel
  // button as often as not, where Space buys a vowel and typed letters go nowhere. The guess box is where
  // the next key belongs; it takes the focus first, so no other control holds it on the way.
  if (!enabled && focusWidget() == button) txtGuess_->setFocus(Qt::OtherFocusReason);
  button->setEnabled(enabled);
}

Text Form1::GuessText() const { return FromQString(txtGuess_->text()); }

void Form1::SetGuessText(const Text& text) {
  const QSignalBlocker quiet(txtGuess_);
  txtGuess_->setText(ToQString(text));
  guessEdits_ = 0;
  guessLength_ = txtGuess_->text().size();
}

void Form1::FocusGuess() { txtGuess_->setFocus(Qt::OtherFocusReason); }

void Form1::Tell(const GameEvent& event) { accessibility_->Told(event); }

// The text box keeps every character typed or deleted for its undo: pasting a page and clearing it, over and over,
// would grow it by a megabyte a round. Past this many characters of editing the history starts afresh, from the text
// as it stands; setting the text is what empties it.
constexpr qsizetype kGuessUndoEdits = 100'000;

void Form1::KeepGuessUndoBounded(const QString& typed) {
  guessEdits_ += guessLength_ + typed.size();
  guessLength_ = typed.size();
  if (guessEdits_ <= kGuessUndoEdits) return;
  guessEdits_ = 0;
  // After the box has finished this edit: the text, the cursor and the selection stay as they are.
  QTimer::singleShot(0, txtGuess_, [box = txtGuess_] {
    const QString text = box->text();
    const int cursor = box->cursorPosition();
    const int selectionStart = box->selectionStart();
    const int selectionLength = box->selectionLength();
    const QSignalBlocker quiet(box);
    box->setText(text);
    if (selectionStart >= 0) {
      box->setSelection(selectionStart, selectionLength);
    } else {
      box->setCursorPosition(cursor);
    }
  });
}

Picture& Form1::picWindow() { return *picWindow_; }

}  // namespace tarvello
