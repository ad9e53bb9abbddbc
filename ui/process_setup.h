// What the program settles before and while Qt starts: the folder it lies in, the desktop libraries' urge to write,
// and the one line it ends with where no display can be opened.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <filesystem>
#include <stdexcept>

namespace tarvello {

class ProgramFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder that holds the running executable, as the kernel names it: the bytes of its real path, whatever
// they are and wherever the game was started from. `qtReportedFile` is Qt's own account of the executable, tried
// when the kernel's cannot be read. Throws ProgramFolderError naming everything that was tried.
std::filesystem::path ProgramFolder(const std::filesystem::path& qtReportedFile);

// Where no session bus, sound server folder or config folder exists, keeps libdbus and libpulse from starting or
// making one; they then go without. Changes only this process's environment.
void KeepLibrariesFromLeavingTraces();

// Signals the surroundings may raise through no fault of the game's: a standard error nobody reads (SIGPIPE; a
// write there then fails and is dropped) and a file-size limit below the sound library's shared memory (SIGXFSZ;
// the library then does without it). Both are ignored, for this process only: it starts no other program.
void IgnoreSignalsOfTheSurroundings();

// A QT_SCALE_FACTOR that is no number from kLeastScaleFactor to kGreatestScaleFactor would give Qt a window it
// cannot draw: it is removed before Qt reads it, with one line on standard error, and the desktop's own scale is
// used.
inline constexpr double kLeastScaleFactor = 0.1;
inline constexpr double kGreatestScaleFactor = 16;
void DropUnusableScaleFactor();

// Held while a Qt application object is made; one at a time.
// - Qt 6.4 asks for its runtime folder while the object is made (to learn whether it runs in a Flatpak). With no
//   XDG_RUNTIME_DIR, or one it will not use (not a folder of this user's own with mode 0700), it makes
//   $TMPDIR/runtime-<user>; given one that does not exist, it makes that. For that moment alone TMPDIR points at
//   /dev/null, where nothing can be made, a missing XDG_RUNTIME_DIR is hidden, and Qt's complaints about them are
//   dropped; the guard's end puts both back, so nothing after it sees the change.
// - Qt's messages are held back. Where no display can be opened Qt would abort; instead the program ends at once
//   with one line on standard error, "tarvello: cannot open a display: <what Qt said>", and exit status 1.
//   The guard's end hands the held messages on as Qt would have printed them.
class ApplicationStartGuard {
 public:
  ApplicationStartGuard();
  ~ApplicationStartGuard();
  ApplicationStartGuard(const ApplicationStartGuard&) = delete;
  ApplicationStartGuard& operator=(const ApplicationStartGuard&) = delete;
};

}  // namespace tarvello
