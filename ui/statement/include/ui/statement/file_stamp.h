#pragma once

#include <sys/types.h>

#include <QByteArray>

// What a file name led to at one moment: whether something was there, whether the name was a
// symbolic link and to which file, and that file's device, inode, size and modification time.
// Two stamps of one name differ when the file was saved, replaced or swapped for a link since.
struct FileStamp {
  bool exists = false;  // the name is there at all (a dangling link counts)
  bool link = false;
  QByteArray target;  // the file a link leads to, as realpath names it (a dangling one: its text)
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedSeconds = 0;
  long modifiedNanoseconds = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of `path`, its name as the file system has it. Never blocks on the file.
FileStamp StampOf(const QByteArray& path);
