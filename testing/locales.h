#pragma once
// Runs checks under the C locale and again under a locale whose decimal separator is ","
// (when the system has one, or the conventions' build compiled one: see
// platform/conventions/CMakeLists.txt), to show that conversions, command texts and displayed
// numbers never follow the process locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tolvar::testkit {

inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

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
  {
    ScopedLocale c("C");
    SCOPED_TRACE("locale C");
    check();
  }
  ScopedLocale comma(kCommaLocale);
  if (comma.active()) {
    SCOPED_TRACE(::testing::Message() << "locale " << kCommaLocale);
    check();
  }
}

}  // namespace tolvar::testkit
