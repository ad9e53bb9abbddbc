// The files the rules read, reached through whatever main() or a test chooses, so that no rule touches the system.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace tarvello {

// Why a file could not be read. `detail` completes a sentence: "No such file or directory", "a named pipe (FIFO)".
class FileError : public std::runtime_error {
 public:
  enum class Kind { kCannotOpen, kNotRegular, kCannotRead };
  FileError(Kind kind, const std::string& detail) : std::runtime_error(detail), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// An open file, read from its start.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // Up to `room` bytes; 0 once the file has ended. Throws FileError (kCannotRead) when the system fails the read.
  virtual std::size_t Read(char* into, std::size_t room) = 0;
};

class FileSource {
 public:
  virtual ~FileSource() = default;
  // Opens a regular file (or a link to one) without blocking; a folder, a pipe or a device is never opened at all.
  // Throws FileError saying why it cannot be read.
  virtual std::unique_ptr<ReadableFile> OpenRegular(const std::string& path) = 0;
};

}  // namespace tarvello
