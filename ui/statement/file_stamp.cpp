/*
 * Builds the stamp from metadata without opening the file, looking first at the name itself and
 * then, for a link, through it.
 */
#include "ui/statement/file_stamp.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

FileStamp StampOf(const QByteArray& path) {
  FileStamp stamp;
  struct stat info {};
  // Any failure of lstat, not only a missing name, gives the empty stamp.
  if (::lstat(path.constData(), &info) != 0) return stamp;
  stamp.exists = true;
  if (S_ISLNK(info.st_mode)) {
    stamp.link = true;
    if (char* resolved = ::realpath(path.constData(), nullptr)) {
      stamp.target = QByteArray(resolved);
      ::free(resolved);
    }
    // A dangling link keeps the stamp of the link itself, and names what it says.
    if (::stat(path.constData(), &info) != 0) {
      char text[4096];
      const ssize_t length = ::readlink(path.constData(), text, sizeof text);
      if (length > 0) stamp.target = QByteArray(text, static_cast<qsizetype>(length));
      return stamp;
    }
  }
  // For a link, stat has overwritten info by now, so these fields describe the file it leads to.
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modifiedSeconds = info.st_mtim.tv_sec;
  stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
  return stamp;
}
