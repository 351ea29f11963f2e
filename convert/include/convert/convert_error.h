#pragma once

#include <memory>
#include <stdexcept>
#include <string>

// Raised when a text is not a number; the message quotes the whole text.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& message)
      : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}

  // The whole message. what() is a C string, so it ends at a NUL that the quoted text holds.
  const std::string& Message() const noexcept { return *message_; }

 private:
  std::shared_ptr<const std::string> message_;  // shared: copying the error must not throw
};
