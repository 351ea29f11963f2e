#include "statement/file_format.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "regular_file.h"

namespace statement {

namespace {

using Json = nlohmann::json;

// Follows the parse down to the first key "format" of the outer object and keeps its value;
// returning false there ends the parse, so the rest of the file is never read.
class FormatFinder : public nlohmann::json_sax<Json> {
 public:
  std::optional<std::string> format;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t& text) override {
    if (depth_ == 1 && formatNext_) {
      format = text;
      return false;
    }
    return Value();
  }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    formatNext_ = depth_ == 1 && name == "format";
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // A value at the top other than the format ends the search when it was the format's place.
  bool Value() { return !(depth_ == 1 && formatNext_); }
  bool Open(bool object) {
    if (depth_ == 0 && !object) return false;  // the file holds no object
    if (!Value()) return false;
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return depth_ > 0;  // the outer object ended without a format
  }

  int depth_ = 0;
  bool formatNext_ = false;
};

}  // namespace

std::optional<std::string> FileFormat(const std::string& path) noexcept {
  try {
    // Only a regular file: a pipe in its place would keep the caller waiting.
    std::string fault;
    ReadDescriptor regular = OpenRegularFile(path, fault);
    if (regular.fd() < 0) return std::nullopt;
    std::FILE* file = ::fdopen(::dup(regular.fd()), "rb");
    if (file == nullptr) return std::nullopt;
    FormatFinder finder;
    try {
      Json::sax_parse(file, &finder);
    } catch (...) {
      std::fclose(file);
      throw;
    }
    std::fclose(file);
    return finder.format;
  } catch (...) {
    // A file that cannot be read or held names no format.
    return std::nullopt;
  }
}

}  // namespace statement
