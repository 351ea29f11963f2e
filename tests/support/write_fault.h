#pragma once

// A library that the tests of saving link (or preload): it stands in for write(2), fsync(2),
// fdatasync(2), rename(2), open(2) and access(2) and makes them fail for the files whose absolute
// path starts with the text of TARIFEX_FAULT_PATH, as a full or broken disk does. (Give a folder: a
// new file is written unnamed, "folder/#123 (deleted)", and gets its name only at the end.) Without
// that variable it only passes every call on. What fails is chosen by the environment, read at each
// call:
//   TARIFEX_FAULT_WRITE_AFTER=N  a write may let the file grow to N bytes; the part beyond is
//                                refused (a short write, then -1), as on a disk that is full
//   TARIFEX_FAULT_SYNC=1         fsync and fdatasync fail, as a disk that reports its lack of
//                                room only when the data is forced out
//   TARIFEX_FAULT_RENAME=1       renaming a file to such a path fails
//   TARIFEX_FAULT_READ_ONLY=1    an open that writes or creates and access(W_OK) fail, as on a
//                                file system mounted read-only (give TARIFEX_FAULT_ERRNO=EROFS)
//   TARIFEX_FAULT_NO_TMPFILE=1   an open of an unnamed file (O_TMPFILE) fails with EOPNOTSUPP, as
//                                on a file system that has none
//   TARIFEX_FAULT_ERRNO=E        the error number of the failure; ENOSPC when not set
#include <cstdint>

extern "C" {
// How many calls this library made fail since the process started, so that a test sees its
// fault was reached.
std::int64_t TarifexWriteFaultHits();
}

namespace test_support {

// Sets the variables above for the life of the object and clears them after it.
class WriteFault {
 public:
  struct Plan {
    long long writeAfter = -1;  // -1: writes do not fail
    bool sync = false;
    bool rename = false;
    bool readOnly = false;
    bool noTmpfile = false;
    int error = 0;  // 0: ENOSPC
  };
  WriteFault(const char* pathPrefix, const Plan& plan);
  ~WriteFault();
  WriteFault(const WriteFault&) = delete;
  WriteFault& operator=(const WriteFault&) = delete;
  // The failures made since this object was created.
  std::int64_t Hits() const;

 private:
  std::int64_t hitsBefore_;
};

}  // namespace test_support
