// What the program settles before Qt starts: the folder it lies in, and the desktop libraries' urge to write.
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

// Where no session bus, runtime folder or sound-server cookie exists, keeps libdbus, Qt and libpulse from
// starting or making one; they then go without. Changes only this process's environment.
void KeepLibrariesFromLeavingTraces();

}  // namespace tarvello
