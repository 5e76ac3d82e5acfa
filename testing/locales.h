#pragma once
// Runs checks under the C locale and again under each locale that would change their result
// if the code followed the process locale (when the system has it or the build compiled it):
// de_DE writes numbers with "," as the decimal separator, and tr_TR's toupper leaves 'i' as it
// is (there the capital of 'i' is the dotted capital I), so "Height" would not match "HEIGHT".

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tolvar::testkit {

inline constexpr const char* kCommaLocale = "de_DE.UTF-8";
inline constexpr const char* kTurkishLocale = "tr_TR.UTF-8";

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  bool active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

template <typename Check>
void UnderEachLocale(Check check) {
  for (const char* name : {"C", kCommaLocale, kTurkishLocale}) {
    ScopedLocale locale(name);
    if (!locale.active()) continue;
    SCOPED_TRACE(std::string("locale ") + name);
    check();
  }
}

}  // namespace tolvar::testkit
