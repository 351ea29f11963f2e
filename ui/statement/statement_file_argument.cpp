#include "ui/statement/statement_file_argument.h"

#include "statement/statement_file.h"

bool IsStatementFileArgument(const QString& argument) {
  return !argument.startsWith(QLatin1Char('-')) &&
         argument.endsWith(
             QString::fromLatin1(statement::kFileSuffix.data(),
                                 static_cast<qsizetype>(statement::kFileSuffix.size())),
             Qt::CaseInsensitive) &&
         argument.size() > static_cast<qsizetype>(statement::kFileSuffix.size());
}
