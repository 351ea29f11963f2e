#pragma once

// Opening a file that is to be read whole, as every reader of a Tarifex file does.

#include <string>
#include <utility>

namespace statement {

// A descriptor opened for reading, closed with the object.
class ReadDescriptor {
 public:
  ReadDescriptor() = default;
  explicit ReadDescriptor(int fd) : fd_(fd) {}
  ReadDescriptor(ReadDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  ReadDescriptor(const ReadDescriptor&) = delete;
  ReadDescriptor& operator=(const ReadDescriptor&) = delete;
  ~ReadDescriptor();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Opens `path` for reading when it is a regular file. It is looked at before it is opened and
// opened without blocking, so that a pipe or a device in its place is never waited for. Returns
// an open descriptor; else one of -1, and `fault` says why, in German, to follow "Die Datei „…“ ":
// "gibt es nicht", "ist ein Ordner, keine Datei", "ist keine gewöhnliche Datei (eine Pipe)", ….
ReadDescriptor OpenRegularFile(const std::string& path, std::string& fault);

}  // namespace statement
