// Reading regular files the way the game must: without blocking on a pipe or device, and never more than asked for.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_source.h"

namespace tarvello {

// Opens the file only when it is a regular file (or a link to one). Looked at before it is opened, so that a pipe or
// a device is never opened, and again once open, in case the name was given to something else in between; opened
// without blocking, so that even then a pipe cannot hold the game. Throws FileError.
std::unique_ptr<ReadableFile> OpenRegularFile(const std::string& path);

// The whole file when it is a regular file of at most `limit` bytes; nothing otherwise or on any error.
std::optional<std::vector<unsigned char>> ReadSmallRegularFile(const std::string& path, std::size_t limit);

class SystemFiles : public FileSource {
 public:
  std::unique_ptr<ReadableFile> OpenRegular(const std::string& path) override { return OpenRegularFile(path); }
};

}  // namespace tarvello
