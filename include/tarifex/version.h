#pragma once

namespace tarifex {

inline constexpr const char* kProductName = "Tarifex";
inline constexpr const char* kVersion = "Version 0.2 BETA (13/7/95)";

}  // namespace tarifex
