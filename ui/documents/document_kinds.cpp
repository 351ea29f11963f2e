#include "ui/documents/document_kinds.h"

#include <QFile>
#include <QStringList>
#include <optional>
#include <string>

#include "statement/file_format.h"
#include "ui/common/file_names.h"

namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether `name` ends in ".suffix" after at least one character.
bool HasSuffix(const QString& name, std::string_view suffix) {
  const QString ending = QLatin1Char('.') + FromView(suffix);
  return name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive);
}

}  // namespace

const DocumentKind* KindOfFormat(std::string_view format) {
  for (const DocumentKind& kind : kDocumentKinds) {
    if (kind.format == format) return &kind;
  }
  return nullptr;
}

const DocumentKind& KindOfFile(const QString& path) {
  if (const std::optional<std::string> format =
          statement::FileFormat(NativeName(path).toStdString())) {
    if (const DocumentKind* kind = KindOfFormat(*format)) return *kind;
  }
  for (const DocumentKind& kind : kDocumentKinds) {
    if (HasSuffix(path, kind.suffix)) return kind;
  }
  return kDocumentKinds[0];
}

const DocumentKind* KindOfFileArgument(const QString& argument) {
  if (argument.startsWith(QLatin1Char('-'))) return nullptr;
  for (const DocumentKind& kind : kDocumentKinds) {
    if (HasSuffix(argument, kind.suffix)) return &kind;
  }
  return nullptr;
}

QString OpenFilter(const DocumentKind* first) {
  QStringList filters;
  if (first != nullptr) filters.append(QString::fromUtf8(first->filter));
  for (const DocumentKind& kind : kDocumentKinds) {
    // Told apart by format: `first` may come from the program's copy of the table.
    if (first == nullptr || kind.format != first->format) {
      filters.append(QString::fromUtf8(kind.filter));
    }
  }
  return filters.join(QStringLiteral(";;"));
}
