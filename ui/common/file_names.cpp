#include "ui/common/file_names.h"

#include <unistd.h>

#include <QDir>
#include <cstdlib>

namespace {

constexpr char16_t kFirstKept = 0xDC80;

// The length of the UTF-8 sequence at the start of `bytes` and its code point, or 0 when the
// bytes there are no whole, shortest, valid sequence.
int Sequence(std::string_view bytes, char32_t& point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  int length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    point = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, point = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, point = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, point = lead & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() < static_cast<std::size_t>(length)) return 0;
  for (int i = 1; i < length; ++i) {
    if ((byte(static_cast<std::size_t>(i)) & 0xC0u) != 0x80) return 0;
    point = (point << 6) | (byte(static_cast<std::size_t>(i)) & 0x3Fu);
  }
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool IsKeptByte(const QString& name, qsizetype i) {
  const QChar c = name.at(i);
  return c.unicode() >= kFirstKept && c.unicode() <= 0xDCFF &&
         (i == 0 || !name.at(i - 1).isHighSurrogate());
}

bool KeepsBytes(const QString& name) {
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (IsKeptByte(name, i)) return true;
  }
  return false;
}

QString NameFromNative(std::string_view bytes) {
  QString name;
  name.reserve(static_cast<qsizetype>(bytes.size()));
  while (!bytes.empty()) {
    char32_t point = 0;
    const int length = Sequence(bytes, point);
    if (length == 0) {
      name.append(QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[0]))));
      bytes.remove_prefix(1);
      continue;
    }
    name.append(QString::fromUcs4(&point, 1));
    bytes.remove_prefix(static_cast<std::size_t>(length));
  }
  return name;
}

QByteArray NativeName(const QString& name) {
  QByteArray bytes;
  qsizetype from = 0;
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (!IsKeptByte(name, i)) continue;
    bytes += name.mid(from, i - from).toUtf8();
    bytes += static_cast<char>(name.at(i).unicode() - 0xDC00);
    from = i + 1;
  }
  return bytes + name.mid(from).toUtf8();
}

QString AbsoluteName(const QString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/'))) return QDir::cleanPath(name);
  QString folder;
  if (char* here = ::getcwd(nullptr, 0)) {
    folder = NameFromNative(here);
    std::free(here);
  } else {
    folder = QDir::currentPath();
  }
  return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

QString ShownName(const QString& name) {
  QString shown;
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (IsKeptByte(name, i)) {
      shown += QStringLiteral("\\x%1").arg(name.at(i).unicode() - 0xDC00, 2, 16, QLatin1Char('0'));
    } else {
      shown += name.at(i);
    }
  }
  return QDir::toNativeSeparators(shown);
}

QString ShownText(std::string_view text) { return ShownName(NameFromNative(text)); }
