// The program's folder from the kernel, and the environment that keeps desktop libraries from writing.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/process_setup.h"

#include <cstdlib>
#include <string>
#include <system_error>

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

bool IsUnset(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0';
}

}  // namespace

// Each setting points at /dev/null, where no folder can ever be made, so that every attempt fails at once:
// - no session bus: libdbus would start one of its own (dbus-launch --autolaunch, which stays behind when the
//   game ends); an address of an unknown kind makes the connection fail without trying anything;
// - no XDG_RUNTIME_DIR: Qt would make /tmp/runtime-<user>;
// - no config folder at all: libpulse would make ~/.config/pulse and write a cookie into it. Where the folder
//   exists, pointing elsewhere would hide the user's own Qt and font settings, so there libpulse keeps its way.
void KeepLibrariesFromLeavingTraces() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  const bool busInRuntime = runtime != nullptr && *runtime != '\0' && fs::exists(fs::path(runtime) / "bus", ec);
  if (IsUnset("DBUS_SESSION_BUS_ADDRESS") && !busInRuntime) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  if (IsUnset("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", "/dev/null", 1);

  const char* home = std::getenv("HOME");
  if (IsUnset("XDG_CONFIG_HOME") && home != nullptr && *home != '\0' &&
      fs::symlink_status(fs::path(home) / ".config", ec).type() == fs::file_type::not_found) {
    setenv("XDG_CONFIG_HOME", "/dev/null", 1);
  }
}

}  // namespace tarvello
