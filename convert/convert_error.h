#pragma once

#include <stdexcept>

// Raised when a text is not a number; the message quotes the whole text.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
