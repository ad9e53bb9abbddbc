// The program's folder from the kernel, the environment that keeps desktop libraries from writing, and Qt's start.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/process_setup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tarvello {

namespace fs = std::filesystem;

fs::path ProgramFolder(const fs::path& qtReportedFile) {
  static const fs::path kSelf = "/proc/self/exe";
  std::error_code ec;
  fs::path file = fs::read_symlink(kSelf, ec);
  std::string tried = kSelf.string() + " (" + (ec ? ec.message() : "no folder in it") + ")";
  if (!ec && file.is_absolute() && file.has_parent_path()) return file.parent_path();

  if (qtReportedFile.is_absolute() && qtReportedFile.has_parent_path()) return qtReportedFile.parent_path();
  tried +=
      ", then the path Qt reports (" + (qtReportedFile.empty() ? std::string("empty") : qtReportedFile.string()) + ")";
  throw ProgramFolderError(
      "Cannot find the folder that holds the program, where the puzzle library and the sounds lie: tried " + tried +
      ".");
}

namespace {

// A variable's value; null when it is unset or empty, which every library here takes alike.
const char* ValueOf(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0' ? nullptr : value;
}

bool IsUnset(const char* name) { return ValueOf(name) == nullptr; }

// A file of the given type that belongs to this user, as libdbus and libpulse want a runtime folder and what lies in
// it before they use them.
bool IsOwn(const fs::path& path, mode_t type) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type && st.st_uid == getuid();
}

// Whether a sound server of this user's can be listening: each makes its folder as it starts, $XDG_RUNTIME_DIR/pulse,
// or without a runtime folder a link <config>/pulse/<machine id>-runtime. Without one, libpulse would make that
// folder itself on its way to the system-wide server, the only one left.
bool UserSoundServerFolderExists(const fs::path& configHome) {
  std::error_code ec;
  if (const char* runtime = ValueOf("XDG_RUNTIME_DIR")) {
    return IsOwn(runtime, S_IFDIR) && IsOwn(fs::path(runtime) / "pulse", S_IFDIR);
  }
  for (fs::directory_iterator entry(configHome / "pulse", ec), end; !ec && entry != end; entry.increment(ec)) {
    if (entry->path().filename().string().ends_with("-runtime")) return true;
  }
  return false;
}

// A device that reads as zeros and keeps nothing written to it, which this user may open: libpulse opens its cookie
// for reading and writing and reads 256 bytes of it. /dev/zero is readable by everyone on most systems, not all.
const char* ZeroDevice() {
  for (const char* device : {"/dev/zero", "/dev/full"}) {
    if (access(device, R_OK) == 0) return device;
  }
  return nullptr;
}

}  // namespace

// - no session bus: libdbus would start one of its own (dbus-launch --autolaunch, which stays behind when the
//   game ends); an address of an unknown kind makes the connection fail without trying anything;
// - no config folder at all: libpulse would make ~/.config/pulse and write a cookie into it; below /dev/null no
//   folder can ever be made. Where the folder exists, pointing elsewhere would hide the user's own Qt and font
//   settings, so there libpulse keeps its way. Denied its folder, libpulse would say so at every connection: it is
//   given its cookie from a device of zeros instead (256 zero bytes, read without a word; a server of the same user
//   admits the game by its credentials and needs no cookie);
// - no folder of a sound server of this user's: libpulse is named the one server that can be listening then, the
//   system-wide one, so that it does not make a runtime folder of its own (nor complain of one that is not ours).
void KeepLibrariesFromLeavingTraces() {
  const char* runtime = ValueOf("XDG_RUNTIME_DIR");
  const bool busInRuntime = runtime != nullptr && IsOwn(fs::path(runtime) / "bus", S_IFSOCK);
  if (IsUnset("DBUS_SESSION_BUS_ADDRESS") && !busInRuntime) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);

  const char* home = ValueOf("HOME");
  const bool hasHome = home != nullptr;
  std::error_code ec;
  if (IsUnset("XDG_CONFIG_HOME") && hasHome &&
      fs::symlink_status(fs::path(home) / ".config", ec).type() == fs::file_type::not_found) {
    setenv("XDG_CONFIG_HOME", "/dev/null", 1);
    if (const char* zeros = ZeroDevice(); zeros != nullptr && IsUnset("PULSE_COOKIE")) setenv("PULSE_COOKIE", zeros, 1);
  }

  const fs::path configHome = !IsUnset("XDG_CONFIG_HOME") ? fs::path(std::getenv("XDG_CONFIG_HOME"))
                                                          : fs::path(hasHome ? home : "") / ".config";
  if (IsUnset("PULSE_SERVER") && IsUnset("PULSE_RUNTIME_PATH") && !UserSoundServerFolderExists(configHome)) {
    setenv("PULSE_SERVER", "unix:/var/run/pulse/native", 1);
  }
}

void IgnoreSignalsOfTheSurroundings() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void DropUnusableScaleFactor() {
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) return;
  // Read as Qt reads it.
  const QByteArray given = qgetenv("QT_SCALE_FACTOR");
  bool isNumber = false;
  const double factor = given.toDouble(&isNumber);
  if (isNumber && std::isfinite(factor) && factor >= kLeastScaleFactor && factor <= kGreatestScaleFactor) return;
  std::fprintf(stderr,
               "tarvello: QT_SCALE_FACTOR is \"%s\", not a number from %g to %g; the window takes the desktop's own "
               "scale\n",
               given.constData(), kLeastScaleFactor, kGreatestScaleFactor);
  unsetenv("QT_SCALE_FACTOR");
}

namespace {

struct HeldMessage {
  QtMsgType type;
  std::string file, function, category;
  int line;
  QString text;
};

// The message handler is a plain function, so what it needs lives here, for the one guard that is alive.
struct StartState {
  QtMessageHandler previousHandler = nullptr;
  std::vector<HeldMessage> held;
  bool runtimeHidden = false;
  std::optional<std::string> tmpdir;          // TMPDIR as it was, where it was set
  std::optional<std::string> missingRuntime;  // XDG_RUNTIME_DIR, where it names nothing
};
StartState startState;

constexpr char kNowhere[] = "/dev/null";

bool IsQtPlatformFailure(const QString& fatal) { return fatal.contains("no Qt platform plugin could be initialized"); }

// What Qt said first about the platform it could not open ("could not connect to display :1", "Failed to create
// wl_display (...)", "Could not find the Qt platform plugin ..."), else the first line of its fatal message.
[[noreturn]] void StopStarting(const QString& fatal) {
  std::string line;
  if (IsQtPlatformFailure(fatal)) {
    QString reason;
    for (const HeldMessage& message : startState.held) {
      if (message.type == QtWarningMsg || message.type == QtCriticalMsg) {
        reason = message.text.trimmed();
        break;
      }
    }
    if (reason.isEmpty()) reason = fatal.section('\n', 0, 0).trimmed();
    if (IsUnset("DISPLAY") && IsUnset("WAYLAND_DISPLAY")) reason += "; neither DISPLAY nor WAYLAND_DISPLAY is set";
    line = "cannot open a display: " + reason.toStdString();
  } else {
    line = fatal.section('\n', 0, 0).trimmed().toStdString();
  }
  std::fprintf(stderr, "tarvello: %s\n", line.c_str());
  std::fflush(nullptr);
  // Half-made, Qt cannot be taken down in order; nothing has been written that would need it.
  std::_Exit(1);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) StopStarting(text);
  // The complaints about the runtime folder are answered by the guard: Qt makes none, and needs none.
  if (startState.runtimeHidden && text.startsWith("QStandardPaths:") &&
      (text.contains(kNowhere) || text.contains("XDG_RUNTIME_DIR") || text.contains("runtime directory"))) {
    return;
  }
  startState.held.push_back({type, context.file != nullptr ? context.file : "",
                             context.function != nullptr ? context.function : "",
                             context.category != nullptr ? context.category : "", context.line, text});
}

void PutBack(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

// XDG_RUNTIME_DIR as Qt judges it: a folder, not a link to one, of this user's, with mode 0700.
enum class RuntimeFolder { Unset, Missing, Unusable, Usable };

RuntimeFolder QtRuntimeFolder() {
  const char* runtime = ValueOf("XDG_RUNTIME_DIR");
  if (runtime == nullptr) return RuntimeFolder::Unset;
  struct stat st {};
  if (lstat(runtime, &st) != 0) return errno == ENOENT ? RuntimeFolder::Missing : RuntimeFolder::Unusable;
  const bool usable = S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 0777) == 0700;
  return usable ? RuntimeFolder::Usable : RuntimeFolder::Unusable;
}

}  // namespace

ApplicationStartGuard::ApplicationStartGuard() {
  startState = StartState{};
  const RuntimeFolder runtime = QtRuntimeFolder();
  if (runtime != RuntimeFolder::Usable) {
    startState.runtimeHidden = true;
    if (const char* tmpdir = std::getenv("TMPDIR")) startState.tmpdir = tmpdir;
    setenv("TMPDIR", kNowhere, 1);
  }
  // Qt would make a missing one. A runtime folder that is there stays in sight, unusable or not: a Wayland
  // compositor's socket may lie in it.
  if (runtime == RuntimeFolder::Missing) {
    startState.missingRuntime = std::getenv("XDG_RUNTIME_DIR");
    unsetenv("XDG_RUNTIME_DIR");
  }
  startState.previousHandler = qInstallMessageHandler(HoldMessage);
}

ApplicationStartGuard::~ApplicationStartGuard() {
  if (startState.runtimeHidden) PutBack("TMPDIR", startState.tmpdir);
  if (startState.missingRuntime) PutBack("XDG_RUNTIME_DIR", startState.missingRuntime);
  qInstallMessageHandler(startState.previousHandler);
  for (const HeldMessage& message : startState.held) {
    const QMessageLogContext context(message.file.empty() ? nullptr : message.file.c_str(), message.line,
                                     message.function.empty() ? nullptr : message.function.c_str(),
                                     message.category.empty() ? nullptr : message.category.c_str());
    qt_message_output(message.type, context, message.text);
  }
  startState = StartState{};
}

}  // namespace tarvello
