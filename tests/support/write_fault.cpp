#include "support/write_fault.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<std::int64_t> hits{0};

template <typename F>
F Next(const char* name) {
  // The next definition after this library: libc's, or a sanitizer's that calls libc's.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

const char* Prefix() {
  const char* prefix = std::getenv("TARIFEX_FAULT_PATH");
  return prefix != nullptr && prefix[0] != '\0' ? prefix : nullptr;
}

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Whether the open file behind `fd` lies under the prefix.
bool Affected(int fd, const char* prefix) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t length = readlink(link, target, sizeof target - 1);
  if (length <= 0) return false;
  target[length] = '\0';
  return StartsWith(target, prefix);
}

int Error() {
  const char* value = std::getenv("TARIFEX_FAULT_ERRNO");
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : ENOSPC;
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && std::strcmp(value, "1") == 0;
}

int Fail() {
  ++hits;
  errno = Error();
  return -1;
}

}  // namespace

extern "C" {

std::int64_t TarifexWriteFaultHits() { return hits.load(); }

ssize_t write(int fd, const void* data, size_t count) {
  static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  const char* prefix = Prefix();
  const char* after = std::getenv("TARIFEX_FAULT_WRITE_AFTER");
  if (prefix != nullptr && after != nullptr && count > 0 && Affected(fd, prefix)) {
    const long long limit = std::atoll(after);
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (limit >= 0 && at >= 0 &&
        static_cast<long long>(at) + static_cast<long long>(count) > limit) {
      if (at >= limit) return Fail();
      // Room for a part only: a short write, and the next one fails.
      ++hits;
      return next(fd, data, static_cast<size_t>(limit - at));
    }
  }
  return next(fd, data, count);
}

int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  const char* prefix = Prefix();
  if (prefix != nullptr && Set("TARIFEX_FAULT_SYNC") && Affected(fd, prefix)) return Fail();
  return next(fd);
}

int fdatasync(int fd) {
  static const auto next = Next<int (*)(int)>("fdatasync");
  const char* prefix = Prefix();
  if (prefix != nullptr && Set("TARIFEX_FAULT_SYNC") && Affected(fd, prefix)) return Fail();
  return next(fd);
}

int rename(const char* from, const char* to) noexcept {
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  const char* prefix = Prefix();
  if (prefix != nullptr && Set("TARIFEX_FAULT_RENAME") && StartsWith(to, prefix)) return Fail();
  return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
  static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  const char* prefix = Prefix();
  if (prefix != nullptr && Set("TARIFEX_FAULT_RENAME") && StartsWith(to, prefix)) return Fail();
  return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to,
              unsigned int flags) noexcept {
  static const auto next =
      Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  const char* prefix = Prefix();
  if (prefix != nullptr && Set("TARIFEX_FAULT_RENAME") && StartsWith(to, prefix)) return Fail();
  return next(fromDir, from, toDir, to, flags);
}

// Whether an open of `path` with `flags` is refused: one that writes, on a read-only file system,
// or an unnamed file, where the file system has none.
static bool RefusesOpen(const char* path, int flags) {
  const char* prefix = Prefix();
  if (prefix == nullptr || path == nullptr || !StartsWith(path, prefix)) return false;
  const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
  if (unnamed && Set("TARIFEX_FAULT_NO_TMPFILE")) {
    ++hits;
    errno = EOPNOTSUPP;
    return true;
  }
  const bool writes = (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0 || unnamed;
  if (writes && Set("TARIFEX_FAULT_READ_ONLY")) {
    Fail();
    return true;
  }
  return false;
}

using OpenFunction = int (*)(const char*, int, ...);

// open and open64 alike: the mode follows the flags only where they create a file.
static int OpenUnlessRefused(OpenFunction next, const char* path, int flags, va_list args) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    mode = static_cast<mode_t>(va_arg(args, int));
  }
  if (RefusesOpen(path, flags)) return -1;
  return next(path, flags, mode);
}

int open(const char* path, int flags, ...) {
  static const auto next = Next<OpenFunction>("open");
  va_list args;
  va_start(args, flags);
  const int fd = OpenUnlessRefused(next, path, flags, args);
  va_end(args);
  return fd;
}

int open64(const char* path, int flags, ...) {
  static const auto next = Next<OpenFunction>("open64");
  va_list args;
  va_start(args, flags);
  const int fd = OpenUnlessRefused(next, path, flags, args);
  va_end(args);
  return fd;
}

int access(const char* path, int how) noexcept {
  static const auto next = Next<int (*)(const char*, int)>("access");
  const char* prefix = Prefix();
  if (prefix != nullptr && (how & W_OK) != 0 && Set("TARIFEX_FAULT_READ_ONLY") &&
      StartsWith(path, prefix)) {
    return Fail();
  }
  return next(path, how);
}

}  // extern "C"

namespace test_support {

WriteFault::WriteFault(const char* pathPrefix, const Plan& plan) : hitsBefore_(hits.load()) {
  setenv("TARIFEX_FAULT_PATH", pathPrefix, 1);
  if (plan.writeAfter >= 0) {
    setenv("TARIFEX_FAULT_WRITE_AFTER", std::to_string(plan.writeAfter).c_str(), 1);
  }
  if (plan.sync) setenv("TARIFEX_FAULT_SYNC", "1", 1);
  if (plan.rename) setenv("TARIFEX_FAULT_RENAME", "1", 1);
  if (plan.readOnly) setenv("TARIFEX_FAULT_READ_ONLY", "1", 1);
  if (plan.noTmpfile) setenv("TARIFEX_FAULT_NO_TMPFILE", "1", 1);
  if (plan.error != 0) setenv("TARIFEX_FAULT_ERRNO", std::to_string(plan.error).c_str(), 1);
}

WriteFault::~WriteFault() {
  for (const char* name : {"TARIFEX_FAULT_PATH", "TARIFEX_FAULT_WRITE_AFTER", "TARIFEX_FAULT_SYNC",
                           "TARIFEX_FAULT_RENAME", "TARIFEX_FAULT_READ_ONLY",
                           "TARIFEX_FAULT_NO_TMPFILE", "TARIFEX_FAULT_ERRNO"}) {
    unsetenv(name);
  }
}

std::int64_t WriteFault::Hits() const { return hits.load() - hitsBefore_; }

}  // namespace test_support
