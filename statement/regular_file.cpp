#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "statement/whole_file.h"

namespace statement {
namespace {

// What stands at a path that is neither a file nor a folder.
std::string NotRegular(mode_t mode) {
  std::string what = "ist keine gewöhnliche Datei";
  if (S_ISFIFO(mode)) return what + " (eine Pipe)";
  if (S_ISSOCK(mode)) return what + " (ein Socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return what + " (ein Gerät)";
  return what;
}

// Why `path` cannot be read, given what stands there (`info`, when stat found it) and the errno
// of the attempt.
std::string Fault(const struct stat* info, int error) {
  if (info == nullptr && (error == ENOENT || error == ENOTDIR)) return "gibt es nicht";
  if (info != nullptr && S_ISDIR(info->st_mode)) return "ist ein Ordner, keine Datei";
  if (info != nullptr && !S_ISREG(info->st_mode)) return NotRegular(info->st_mode);
  if (error == EACCES) return "darf nicht gelesen werden (keine Berechtigung)";
  return "lässt sich nicht öffnen (" + SystemFault(error) + ")";
}

}  // namespace

ReadDescriptor::~ReadDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

ReadDescriptor OpenRegularFile(const std::string& path, std::string& fault) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    fault = Fault(nullptr, errno);
    return ReadDescriptor();
  }
  if (!S_ISREG(info.st_mode)) {
    fault = Fault(&info, 0);
    return ReadDescriptor();
  }
  // Without blocking, should a pipe have taken the file's place since; reading a regular file
  // never blocks.
  ReadDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd() < 0) {
    const int error = errno;
    const bool found = ::stat(path.c_str(), &info) == 0;
    fault = Fault(found ? &info : nullptr, error);
    return ReadDescriptor();
  }
  if (::fstat(file.fd(), &info) != 0) {
    fault = "lässt sich nicht lesen (" + SystemFault(errno) + ")";
    return ReadDescriptor();
  }
  if (!S_ISREG(info.st_mode)) {
    fault = Fault(&info, 0);
    return ReadDescriptor();
  }
  return file;
}

}  // namespace statement
