/*
 * Checks which name statement::FileFormat gives for a path: the string under the key "format" of
 * the outermost object, or nullopt. The bytes of each row go into one file in a temporary folder
 * and are read back through its path; a missing file and a folder give nullopt as well.
 */
#include "statement/file_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace {

struct FormatRow {
  const char* bytes;
  std::optional<std::string> format;
};

const FormatRow kFormatRows[] = {
    {R"({"format": "tarifex-statement", "version": 4})", "tarifex-statement"},
    {R"({"version": 9, "title": {"format": "inner"}, "format": "other-kind"})", "other-kind"},
    // Read only as far as the format: what follows it need not be JSON.
    {R"({"format": "tarifex-statement", "lines": [1, 2,)", "tarifex-statement"},
    {R"({"format": 3})", std::nullopt},
    {R"({"format": {"name": "tarifex-statement"}})", std::nullopt},
    {R"({"title": "Sache", "lines": [{"format": "tarifex-statement"}]})", std::nullopt},
    {R"(["format", "tarifex-statement"])", std::nullopt},
    {R"("tarifex-statement")", std::nullopt},
    {R"({"title": "Sache",)", std::nullopt},
    {"", std::nullopt},
    {"kein JSON", std::nullopt},
};

TEST(FileFormatTest, TheFormatAtTheTopOfTheFile) {
  test_support::TempDir dir;
  const std::string path = dir.filePath("file.tarifex");
  for (const FormatRow& row : kFormatRows) {
    SCOPED_TRACE(row.bytes);
    // The stream is a temporary that closes at the semicolon, so the bytes are written out before
    // FileFormat opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << row.bytes;
    EXPECT_EQ(statement::FileFormat(path), row.format);
  }
}

TEST(FileFormatTest, NoFileNamesNoFormat) {
  test_support::TempDir dir;
  EXPECT_EQ(statement::FileFormat(dir.filePath("missing.tarifex")), std::nullopt);
  EXPECT_EQ(statement::FileFormat(dir.path()), std::nullopt);  // a folder
}

}  // namespace
