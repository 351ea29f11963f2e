#pragma once

#include <gmp.h>

#include <cstdint>
#include <cstdio>

namespace fuzz {

// An exact rational, freed at the end of its scope.
class Q {
 public:
  Q() { mpq_init(q_); }
  ~Q() { mpq_clear(q_); }
  Q(const Q&) = delete;
  Q& operator=(const Q&) = delete;
  mpq_ptr get() { return q_; }

 private:
  mpq_t q_;
};

// An exact whole number, freed at the end of its scope.
class Z {
 public:
  Z() { mpz_init(z_); }
  ~Z() { mpz_clear(z_); }
  Z(const Z&) = delete;
  Z& operator=(const Z&) = delete;
  mpz_ptr get() { return z_; }

 private:
  mpz_t z_;
};

// Through text, since GMP takes no 64-bit integer on every platform.
inline void SetInt(mpz_ptr z, std::int64_t v) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
  mpz_set_str(z, text, 10);
}

}  // namespace fuzz
