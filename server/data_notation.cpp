/*
 * Reads a typed list of data by recursive descent and returns it as one flat vector of doubles.
 * ParseDataValues builds a parser for one call; All asks List for items until the text ends, and
 * an item that opens a group comes back to List through GroupRest. The reading methods share one
 * cursor, position_, and move it past what they have read, so the order of the tests in Item
 * decides how a text is understood. Sizes are checked while values are collected, so a short text
 * with large repeat counts is refused early.
 */
#include "server/data_notation.h"

#include "platform/conventions/ascii_case.h"
#include "server/element_list.h"
#include "server/errors.h"
#include "server/text.h"

#include <cmath>
#include <string>

namespace tolvar::standin {
namespace {

// Deeper groups are no data anyone types; the limit keeps the recursion bounded.
constexpr int kMaximumNesting = 32;

// Holds a view of the text and a reference to the worksheet, so both must outlive it. One object
// serves one call of All, since the cursor is not set back.
class Parser {
 public:
  Parser(std::string_view text, const worksheet::Worksheet& ws, std::size_t maximum)
      : text_(text), ws_(ws), maximum_(maximum) {}

  std::vector<double> All() {
    std::vector<double> values = List();
    SkipSeparators();
    // List stops at the end of the text or at a ")", so whatever is left here is a ")" without its
    // "(".
    if (position_ < text_.size()) Fail("unexpected \"" + std::string(1, text_[position_]) + "\"");
    return values;
  }

 private:
  std::vector<double> List() {
    std::vector<double> values;
    for (;;) {
      SkipSeparators();
      // The ")" stays unread, because GroupRest has to see it to know that its group was closed.
      if (position_ >= text_.size() || text_[position_] == ')') return values;
      Append(values, Item());
    }
  }

  std::vector<double> Item() {
    // A count straight before "(" repeats every value of the group.
    std::size_t save = position_;
    // "2(1]3)" has the count 2 and gives 1 1 2 2 3 3. In "12.5" the digits 12 are followed by no
    // "(", so the cursor goes back and Number reads the whole text.
    if (const auto count = Count(); count && Peek() == '(') {
      ++position_;
      std::vector<double> group = GroupRest();
      std::vector<double> out;
      for (double v : group) Append(out, std::vector<double>(*count, v));
      return out;
    }
    position_ = save;
    if (Peek() == '(') {
      ++position_;
      return GroupRest();
    }
    if (Peek() == '*') {
      std::size_t stars = 0;
      while (Peek() == '*') ++stars, ++position_;
      // At least one star has been read, so with this limit the index below stays within 0 to 2.
      if (stars > 3) Fail("more than three \"*\"");
      return {ws_.missingCodes[stars - 1]};
    }
    if (Peek() == '%') Fail("system integers and parameters are not available in the stand-in server");
    if (std::isalpha(static_cast<unsigned char>(Peek()))) return Reference();
    const double first = Number();
    if (Peek() != ']') return {first};
    ++position_;
    const double last = Number();
    double step = last >= first ? 1.0 : -1.0;
    if (Peek() == '!') {
      ++position_;
      step = Number();
    }
    return Sequence(first, last, step);
  }

  // After "(": the group's list, ")" and an optional count that repeats the whole group.
  std::vector<double> GroupRest() {
    if (++depth_ > kMaximumNesting) Fail("groups are nested more than " + std::to_string(kMaximumNesting) + " deep");
    std::vector<double> group = List();
    --depth_;
    // List came back at a ")" or at the end, so anything else here means the text ran out.
    if (Peek() != ')') Fail("a \"(\" is not closed");
    ++position_;
    std::vector<double> out = group;
    // Digits straight after ")" are taken here before Item can see them: "(1 2)3(4)" gives 1 2 1 2
    // 1 2 4.
    if (const auto count = Count()) {
      out.clear();
      for (long long i = 0; i < *count; ++i) Append(out, group);
    }
    return out;
  }

  std::vector<double> Sequence(double first, double last, double step) {
    // Signs are compared, not the product, which underflows to 0 for tiny values.
    if (step == 0 || (last > first && step < 0) || (last < first && step > 0))
      Fail("the sequence " + FormatNumber(first) + "]" + FormatNumber(last) + "!" + FormatNumber(step) +
           " never reaches its end");
    // The small addition makes up for rounding: 0]0.3!0.1 divides to just under 3, and floor alone
    // would lose the end value. An end between two steps is not reached: 1]4!2 gives 1 and 3.
    const double n = std::floor((last - first) / step + 1e-9) + 1;
    // The negated comparison also catches NaN. This check and the next must come before the cast
    // to std::size_t, which is undefined for values that do not fit.
    if (!(n >= 0)) Fail("the sequence " + FormatNumber(first) + "]" + FormatNumber(last) + " is no sequence");
    if (n > static_cast<double>(maximum_)) TooMany();
    std::vector<double> out;
    // Each value is computed from its index, so rounding errors do not add up along the sequence.
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) out.push_back(first + static_cast<double>(i) * step);
    return out;
  }

  std::vector<double> Reference() {
    const std::size_t start = position_;
    while (position_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[position_]))) ++position_;
    const std::string_view token = text_.substr(start, position_ - start);
    const auto ref = ParseElementReference(token);
    if (!ref || (ref->kind != ElementKind::Column && ref->kind != ElementKind::Constant))
      Fail("\"" + std::string(token) + "\" is neither a number nor a column or constant");
    if (ref->number < 1 || ref->number > ElementCount(ws_, ref->kind))
      throw CommandError("The worksheet has no element " + ElementName(*ref));
    // One reference brings in all values of the column. Element numbers start at 1, vector indexes
    // at 0.
    if (ref->kind == ElementKind::Column) return ws_.columns[ref->number - 1].values;
    const auto& k = ws_.constants[ref->number - 1];
    if (!k) throw CommandError("The constant " + ElementName(*ref) + " holds no value");
    return {*k};
  }

  std::optional<long long> Count() {
    const std::size_t start = position_;
    while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_]))) ++position_;
    if (position_ == start) return std::nullopt;
    const auto n = ParseWhole(text_.substr(start, position_ - start));
    // Digits that cannot serve as a count are left unread for the caller.
    if (!n || *n < 1 || static_cast<std::size_t>(*n) > maximum_) {
      position_ = start;
      return std::nullopt;
    }
    return n;
  }

  double Number() {
    const std::size_t start = position_;
    if (Peek() == '-' || Peek() == '+') ++position_;
    while (position_ < text_.size()) {
      const char c = text_[position_];
      // A sign belongs to the number only straight after its "E": "1e-5" is one number, while
      // "1-5" ends at the hyphen and gives 1 and -5.
      const bool exponentSign = (c == '-' || c == '+') && position_ > start && conv::AsciiUpper(text_[position_ - 1]) == 'E';
      if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || conv::AsciiUpper(c) == 'E' || exponentSign)) break;
      ++position_;
    }
    const std::string_view token = text_.substr(start, position_ - start);
    const auto v = ParseNumber(token);
    if (!v) Fail(token.empty() ? "a number is missing" : "\"" + std::string(token) + "\" is not a number");
    return *v;
  }

  void Append(std::vector<double>& to, const std::vector<double>& more) {
    // Tested before the insert; a list of exactly maximum_ values is still accepted.
    if (to.size() + more.size() > maximum_) TooMany();
    to.insert(to.end(), more.begin(), more.end());
  }

  void SkipSeparators() {
    while (position_ < text_.size() && (IsBlank(text_[position_]) || text_[position_] == ',')) ++position_;
  }
  // The '\0' at the end equals none of the characters tested for, so callers need no bounds check.
  char Peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }

  [[noreturn]] void TooMany() {
    throw CommandError("The data hold more than " + std::to_string(maximum_) + " values");
  }
  [[noreturn]] void Fail(const std::string& why) {
    throw CommandError("Cannot read the data \"" + std::string(Trim(text_)) + "\": " + why);
  }

  std::string_view text_;
  const worksheet::Worksheet& ws_;
  std::size_t maximum_;
  std::size_t position_ = 0;
  int depth_ = 0;
};

}  // namespace

std::vector<double> ParseDataValues(std::string_view text, const worksheet::Worksheet& ws, std::size_t maximumCount) {
  return Parser(text, ws, maximumCount).All();
}

}  // namespace tolvar::standin
