/*
 * Splits a command-line argument into a file name and its options, and sets those options in the
 * converter's state. Both steps run on one option table: an entry's scan function finds where the
 * option ends and changes nothing, while its apply function cuts the option out of a text and
 * records it. SplitFileArgument relies on the scans and on the file system to find where the name
 * stops; ApplyOptions runs the applies. The two functions of an entry have to agree on the
 * option's form.
 */
#include "converter/core/options.h"

#include "converter/core/number_text.h"
#include "converter/core/state.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tolvar::converter {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t npos = std::string_view::npos;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// A path that cannot be examined counts as no file, because the error_code overloads return false
// instead of throwing. Devices and FIFOs do count; only folders are left out.
bool IsExistingFile(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec) && !fs::is_directory(p, ec);
}

// Also true for a file that exists already. A bare name such as "out.csv" has an empty parent
// path, so the current folder is checked in its place.
bool CanBeCreatedFile(const fs::path& p) {
  std::error_code ec;
  if (p.empty() || fs::is_directory(p, ec)) return false;
  fs::path parent = p.parent_path();
  if (parent.empty()) parent = ".";
  return fs::is_directory(parent, ec);
}

// The end of one option at `i` (which holds "/"), or npos when none is there.
std::size_t ScanOption(std::string_view s, std::size_t i, ArgumentSide side, const OptionTable& options) {
  if (i + 1 >= s.size() || s[i] != '/') return npos;
  const OptionSpec* spec = options.Find(side, s[i + 1]);
  return spec == nullptr ? npos : spec->scan(s, i);
}

// "/t[=d]": d picks how texts are read as numbers.
std::size_t ScanTextMode(std::string_view s, std::size_t i) {
  // Exactly one digit belongs to the option: in "/t=12" the scan ends before the "2", and
  // IsCompleteOptionList then refuses the list.
  if (i + 2 < s.size() && s[i + 2] == '=') {
    if (i + 3 < s.size() && IsDecimalDigit(s[i + 3])) return i + 4;
    return npos;
  }
  return i + 2;
}

// "/x=text" up to the next "/", at most 80 bytes.
std::size_t ScanMissingText(std::string_view s, std::size_t i) {
  if (i + 2 >= s.size() || s[i + 2] != '=') return npos;
  const std::size_t slash = s.find('/', i + 3);
  const std::size_t end = slash == npos ? s.size() : slash;
  return end - (i + 3) <= 80 ? end : npos;
}

// "/p=name": the rest of the text.
std::size_t ScanPointerName(std::string_view s, std::size_t i) {
  if (i + 2 >= s.size() || s[i + 2] != '=') return npos;
  return s.size();
}

template <bool ConverterSettings::*Field, bool Value>
void SetSetting(std::string& s, ConverterState& state, std::string_view option) {
  if (TakeFlag(s, option)) state.settings.*Field = Value;
}

}  // namespace

std::size_t ScanFlag(std::string_view, std::size_t at) { return at + 2; }

std::size_t ScanDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDecimalDigit(s[i])) ++i;
  return i;
}

// Stops once the value has reached 100000000, so the result is at most 999999999 and fits a 32-bit
// long: "1234567890" gives 123456789. An empty range gives 0.
long DigitsValue(std::string_view s, std::size_t from, std::size_t to) {
  long v = 0;
  for (std::size_t i = from; i < to && v < 100000000; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

std::size_t ScanOptionalDigits(std::string_view s, std::size_t i) {
  if (i + 2 < s.size() && s[i + 2] == '=') return ScanDigits(s, i + 3);
  return i + 2;
}

// Without "=" `value` keeps what the caller put there, so a default can be passed in; "=" with no
// digits gives 0 and still sets `hasValue`. For option "/v", the text "/v=2/b" yields 2 and
// becomes "/b".
bool TakeOptionalDigits(std::string& s, std::string_view option, long* value, bool* hasValue) {
  const std::size_t at = s.find(option);
  if (at == std::string::npos) return false;
  std::size_t end = at + option.size();
  if (hasValue) *hasValue = false;
  if (end < s.size() && s[end] == '=') {
    const std::size_t digits = ScanDigits(s, end + 1);
    if (value) *value = DigitsValue(s, end + 1, digits);
    if (hasValue) *hasValue = true;
    end = digits;
  }
  s.erase(at, end - at);
  return true;
}

bool TakeFlag(std::string& s, std::string_view option) {
  const std::size_t at = s.find(option);
  if (at != std::string::npos) s.erase(at, option.size());
  return at != std::string::npos;
}

// A quote that is never closed takes the rest of the text as the name. The 256-byte limit shortens
// the stored name but not the returned end, so scanning resumes after the full name. From 0, "'a
// b'/n" gives the name "a b" and the end 5.
std::size_t ScanSheetName(std::string_view s, std::size_t i, std::string* sheet) {
  if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
    const char q = s[i];
    const std::size_t close = s.find(q, i + 1);
    const std::size_t end = close == std::string_view::npos ? s.size() : close;
    if (sheet) *sheet = std::string(s.substr(i + 1, std::min<std::size_t>(end - i - 1, 256)));
    return close == std::string_view::npos ? s.size() : close + 1;
  }
  std::size_t end = i;
  while (end < s.size() && s[end] != ' ' && s[end] != '/') ++end;
  if (sheet) *sheet = std::string(s.substr(i, std::min<std::size_t>(end - i, 256)));
  return end;
}

OptionTable::OptionTable(std::vector<OptionSpec> specs) : specs_(std::move(specs)) {
  std::stable_sort(specs_.begin(), specs_.end(),
                   [](const OptionSpec& a, const OptionSpec& b) { return a.order < b.order; });
}

// Of two entries with the same side and letter, the one sorted first wins. The pointer leads into
// the table, so it must not outlive it.
const OptionSpec* OptionTable::Find(ArgumentSide side, char letter) const {
  for (const OptionSpec& spec : specs_)
    if (spec.side == side && spec.letter == letter) return &spec;
  return nullptr;
}

// A letter identifies an option only together with its side: "/v" sets `namesFile` for an input
// but a level for an output. The lambdas capture nothing, which lets them convert to the plain
// function pointers of OptionSpec.
std::vector<OptionSpec> CoreOptions() {
  using enum ArgumentSide;
  return {
      // Input options (/m, /f and /l belong to format families).
      {Input, 30, 'k', ScanFlag,
       [](std::string& s, ConverterState& st) { SetSetting<&ConverterSettings::trimTexts, false>(s, st, "/k"); }},
      {Input, 50, 'n', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/n")) st.options.noNamesRow = true; }},
      {Input, 60, 'y', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/y")) st.options.namesRow = true; }},
      {Input, 70, 't', ScanTextMode,
       [](std::string& s, ConverterState& st) {
         if (std::size_t at = s.find("/t"); at != std::string::npos) {
           std::size_t end = at + 2;
           if (end + 1 < s.size() && s[end] == '=' && IsDecimalDigit(s[end + 1])) {
             const int d = s[end + 1] - '0';
             st.options.textToNumberMode = d > 3 ? 4 : d;
             end += 2;
           }
           s.erase(at, end - at);
         }
       }},
      {Input, 80, 'w', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/w")) st.options.listSheets = true; }},
      {Input, 90, 'i', ScanFlag,
       [](std::string& s, ConverterState& st) {
         SetSetting<&ConverterSettings::ignoreFileMissingCodes, true>(s, st, "/i");
       }},
      {Input, 100, 'u', ScanFlag,
       [](std::string& s, ConverterState& st) { SetSetting<&ConverterSettings::sortLabels, false>(s, st, "/u"); }},
      {Input, 110, 'v', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/v")) st.options.namesFile = true; }},
      {Input, 120, 'x', ScanMissingText,
       [](std::string& s, ConverterState& st) {
         if (std::size_t at = s.find("/x="); at != std::string::npos) {
           const std::size_t slash = s.find('/', at + 3);
           const std::size_t end = slash == std::string::npos ? s.size() : slash;
           // Options after a quoted name reach this point without SplitFileArgument having scanned
           // them, so the limit is applied again: a longer text is cut to 80 bytes but erased
           // whole.
           st.options.missingText = s.substr(at + 3, std::min<std::size_t>(end - at - 3, 80));
           s.erase(at, end - at);
         }
       }},
      {Input, 130, 'p', ScanPointerName,
       [](std::string& s, ConverterState& st) {
         // Erases everything to the end of the text, so its order puts it after the core's other
         // input options: in "/p=x/n" the "/n" is already gone when "x" is taken.
         if (std::size_t at = s.find("/p="); at != std::string::npos) {
           st.options.pointerName = s.substr(at + 3);
           s.erase(at);
         }
       }},
      // Output options (/a, /l and /n belong to format families).
      {Output, 10, '*', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/*")) st.options.noReturn = true; }},
      {Output, 30, 'b', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/b")) st.options.breakFlag = true; }},
      {Output, 40, 'e', ScanFlag,
       [](std::string& s, ConverterState& st) { SetSetting<&ConverterSettings::dropEmptyRows, true>(s, st, "/e"); }},
      {Output, 50, 'f', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/f")) st.options.fixedDecimals = true; }},
      {Output, 70, 'p', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/p")) st.options.namesOutput = true; }},
      {Output, 80, 'q', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/q")) st.options.quiet = true; }},
      {Output, 90, 's', ScanFlag,
       [](std::string& s, ConverterState& st) {
         SetSetting<&ConverterSettings::suffixedIdentifiers, true>(s, st, "/s");
       }},
      {Output, 100, '-', ScanFlag,
       [](std::string& s, ConverterState& st) { SetSetting<&ConverterSettings::quoteTexts, false>(s, st, "/-"); }},
      {Output, 110, 'c', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/c")) st.options.separateChannels = false; }},
      {Output, 130, 'u', ScanFlag,
       [](std::string& s, ConverterState& st) { if (TakeFlag(s, "/u")) st.options.plainNames = true; }},
      {Output, 140, 'v', ScanOptionalDigits,
       [](std::string& s, ConverterState& st) {
         // The 3 is what a bare "/v" leaves in place; a value other than 1 or 2 becomes 3 as well.
         long level = 3;
         if (TakeOptionalDigits(s, "/v", &level))
           st.options.morvaskLevel = level == 1 || level == 2 ? static_cast<std::int32_t>(level) : 3;
       }},
  };
}

// Each option must end at the next "/" or at the end of the text. "/n/x=NA" scans to 2 and then to
// 7, its length, and passes; "/n5" stops at 2 before the "5" and fails.
bool IsCompleteOptionList(std::string_view text, ArgumentSide side, const OptionTable& options) {
  if (text.empty() || text[0] != '/') return false;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = ScanOption(text, i, side, options);
    // A scan that did not move forward would keep the loop running for ever, so it counts as a
    // failure.
    if (end == std::string_view::npos || end <= i) return false;
    i = end;
    if (i < text.size() && text[i] != '/') return false;
  }
  return true;
}

// An unquoted argument is tried at each "/" from the left, skipping a leading one, so the first
// split that fits has the longest option list. If none fits, the whole argument is the name. The
// output "out/b" stays whole when "out" is a folder, but is "out" with option "/b" when no such
// folder exists.
FileArgument SplitFileArgument(std::string_view argument, ArgumentSide side, const OptionTable& options) {
  FileArgument result;
  if (!argument.empty() && argument[0] == '"') {
    const std::size_t close = argument.find('"', 1);
    if (close == std::string_view::npos) {
      result.name = std::string(argument.substr(1));
    } else {
      result.name = std::string(argument.substr(1, close - 1));
      result.optionText = std::string(argument.substr(close + 1));
    }
    return result;
  }
  const bool wholeIsFile = side == ArgumentSide::Input ? IsExistingFile(fs::path(argument)) : false;
  if (!wholeIsFile) {
    for (std::size_t p = argument.find('/', 1); p != std::string_view::npos; p = argument.find('/', p + 1)) {
      const std::string_view optionText = argument.substr(p);
      if (!IsCompleteOptionList(optionText, side, options)) continue;
      const fs::path prefix(std::string(argument.substr(0, p)));
      const bool ok = side == ArgumentSide::Input ? IsExistingFile(prefix) : CanBeCreatedFile(prefix);
      if (!ok) continue;
      result.name = std::string(argument.substr(0, p));
      result.optionText = std::string(optionText);
      return result;
    }
  }
  result.name = std::string(argument);
  return result;
}

// Follows the table's order, not the order written, and applies each entry once, so a second "/n"
// stays in the returned text.
std::string ApplyOptions(std::string_view text, ArgumentSide side, ConverterState& state, const OptionTable& options) {
  std::string s(text);
  for (const OptionSpec& spec : options.specs())
    if (spec.side == side) spec.apply(s, state);
  return s;
}

}  // namespace tolvar::converter
