#pragma once
// Evaluates a formula in x written in the server calculator's syntax, so that tests can check
// the formulas the front end sends (a density drawn over a column of x values) against an
// outside oracle.
//
//   numbers      12  .5  5.  4.7E-08  1e3
//   names        x, pi; the functions exp, ln and sqr (the square root), in any case
//   operators    + - * / ^ and brackets; unary minus and plus
//
// Precedence, loosest first: + and -; * and /; unary minus; ^. So "-x^2" is -(x^2), "x--3" is
// x - (-3), "2^-1" is 0.5, and ^ groups to the right: "2^3^2" is 2^9. Blanks between tokens are
// skipped. Malformed text throws std::invalid_argument naming the position; arithmetic outside
// a function's domain gives IEEE results (ln of a negative number is NaN).

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <system_error>
#include <string_view>

namespace tolvar::testkit {

class CalculatorFormula {
 public:
  CalculatorFormula(std::string_view text, double x) : text_(text), x_(x) {}

  double Value() {
    const double value = Sum();
    SkipBlanks();
    if (pos_ != text_.size()) Fail("unexpected text");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::invalid_argument(what + " at position " + std::to_string(pos_ + 1) + " of \"" +
                                std::string(text_) + "\"");
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  bool Take(char c) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  double Sum() {
    double value = Product();
    for (;;) {
      if (Take('+')) value += Product();
      else if (Take('-')) value -= Product();
      else return value;
    }
  }

  double Product() {
    double value = Signed();
    for (;;) {
      if (Take('*')) value *= Signed();
      else if (Take('/')) value /= Signed();
      else return value;
    }
  }

  double Signed() {
    if (Take('-')) return -Signed();
    if (Take('+')) return Signed();
    return Power();
  }

  double Power() {
    const double base = Primary();
    if (Take('^')) return std::pow(base, Signed());
    return base;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // ASCII only: the process locale must not change what a name is (Turkish 'I').
  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

  double Primary() {
    SkipBlanks();
    if (pos_ == text_.size()) Fail("missing operand");
    if (Take('(')) {
      const double value = Sum();
      if (!Take(')')) Fail("missing \")\"");
      return value;
    }
    const char c = text_[pos_];
    if (IsDigit(c) || c == '.') return Number();
    if (IsLetter(c)) {
      std::string name;
      while (pos_ < text_.size() && IsLetter(text_[pos_])) name += Lower(text_[pos_++]);
      if (name == "x") return x_;
      if (name == "pi") return std::numbers::pi;
      double (*function)(double) = nullptr;
      if (name == "exp") function = [](double v) { return std::exp(v); };
      else if (name == "ln") function = [](double v) { return std::log(v); };
      else if (name == "sqr") function = [](double v) { return std::sqrt(v); };
      else Fail("unknown name \"" + name + "\"");
      if (!Take('(')) Fail("missing \"(\" after " + name);
      const double argument = Sum();
      if (!Take(')')) Fail("missing \")\"");
      return function(argument);
    }
    Fail(std::string("unexpected \"") + c + "\"");
  }

  double Number() {
    const std::size_t start = pos_;
    bool digits = false;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_, digits = true;
    if (pos_ < text_.size() && text_[pos_] == '.')
      for (++pos_; pos_ < text_.size() && IsDigit(text_[pos_]); ++pos_) digits = true;
    if (!digits) Fail("a number without digits");
    if (pos_ < text_.size() && (text_[pos_] == 'E' || text_[pos_] == 'e')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (pos_ == text_.size() || !IsDigit(text_[pos_])) Fail("an exponent without digits");
      while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    // from_chars reads "." whatever the locale.
    double value = 0;
    const auto read = std::from_chars(text_.data() + start, text_.data() + pos_, value);
    if (read.ec != std::errc() || read.ptr != text_.data() + pos_) Fail("a number out of range");
    return value;
  }

  std::string_view text_;
  double x_;
  std::size_t pos_ = 0;
};

// The formula's value at x; std::invalid_argument for malformed text.
inline double EvaluateFormula(std::string_view formula, double x) { return CalculatorFormula(formula, x).Value(); }

}  // namespace tolvar::testkit
