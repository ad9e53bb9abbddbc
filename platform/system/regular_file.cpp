// Reading regular files without blocking, through the system's own calls.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/system/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tarvello {

namespace {

// Opens a path for reading only if it names a regular file, and reports failure as a FileError.
// Both entry points go through Open, which returns an OpenFile that owns the descriptor.
// OpenRegularFile passes it on and lets errors through, while ReadSmallRegularFile reads the
// content itself and turns a FileError into nothing.
const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no ordinary file";
}

class OpenFile : public ReadableFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() override { ::close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  std::size_t Read(char* into, std::size_t room) override {
    ssize_t got;
    do {
      // A signal can interrupt the read before any data arrives; that is no failure, so the call
      // is repeated.
      got = ::read(fd_, into, room);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw FileError(FileError::Kind::kCannotRead, std::strerror(errno));
    return static_cast<std::size_t>(got);
  }

  off_t Size() const {
    struct stat info {};
    return ::fstat(fd_, &info) == 0 ? info.st_size : -1;
  }

 private:
  int fd_;
};

std::unique_ptr<OpenFile> Open(const std::string& path) {
  struct stat info {};
  // Looked at before opening, since opening a device can itself have effects. A failed stat falls
  // through, so that open's errno gives the reason.
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    throw FileError(FileError::Kind::kNotRegular, KindOfFile(info.st_mode));
  }
  // O_NONBLOCK keeps the open from waiting for a writer if a FIFO has replaced the file since the
  // stat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw FileError(FileError::Kind::kCannotOpen, std::strerror(errno));
  // Owned before the second check, so that a throw there still closes the descriptor.
  auto file = std::make_unique<OpenFile>(fd);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    throw FileError(FileError::Kind::kNotRegular, KindOfFile(info.st_mode));
  }
  return file;
}

}  // namespace

std::unique_ptr<ReadableFile> OpenRegularFile(const std::string& path) { return Open(path); }

std::optional<std::vector<unsigned char>> ReadSmallRegularFile(const std::string& path, std::size_t limit) {
  try {
    const std::unique_ptr<OpenFile> file = Open(path);
    const off_t size = file->Size();
    // A file of exactly `limit` bytes is accepted.
    if (size < 0 || static_cast<std::uintmax_t>(size) > limit) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::size_t got = 0;
    // One read may return less than asked: 100 bytes can come as 60, then 40. Bytes appended after
    // the size was taken are left out.
    while (got < bytes.size()) {
      const std::size_t n = file->Read(reinterpret_cast<char*>(bytes.data()) + got, bytes.size() - got);
      if (n == 0) break;
      got += n;
    }
    bytes.resize(got);  // a file cut short meanwhile is judged by what it holds
    return bytes;
  } catch (const FileError&) {
    return std::nullopt;
  }
}

}  // namespace tarvello
