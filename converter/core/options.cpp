#include "converter/core/options.h"

#include "converter/core/number_text.h"
#include "converter/core/state.h"

#include <filesystem>
#include <system_error>

namespace tolvar::converter {
namespace {

namespace fs = std::filesystem;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A missing-value code at `at`: "*" or a number with no blanks before it; the index after it.
std::size_t ScanCode(std::string_view s, std::size_t at, double* value) {
  if (at < s.size() && s[at] == '*') {
    if (value) *value = kMissingValue;
    return at + 1;
  }
  if (at >= s.size() || s[at] == ' ' || s[at] == '\t') return std::string_view::npos;
  const LeadingNumber n = ReadLeadingNumber(s.substr(at));
  if (!n.found || n.outOfRange) return std::string_view::npos;
  if (value) *value = n.value;
  return at + n.end;
}

// The end of an "/m" option starting at `at`, reading up to three codes.
std::size_t ScanMissingOption(std::string_view s, std::size_t at, WorksheetMissingCodes* codes) {
  std::size_t i = at + 2;
  if (i < s.size() && s[i] == '=') ++i;
  int count = 0;
  std::size_t end = i;
  while (count < 3) {
    double v = 0;
    const std::size_t next = ScanCode(s, i, &v);
    if (next == std::string_view::npos) break;
    if (codes) codes->codes[static_cast<std::size_t>(count)] = v;
    ++count;
    end = next;
    if (next < s.size() && s[next] == ',' && count < 3) i = next + 1;
    else break;
  }
  if (codes) codes->count = count;
  return count == 0 ? at + 2 + (at + 2 < s.size() && s[at + 2] == '=' ? 1 : 0) : end;
}

std::size_t ScanDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

long DigitsValue(std::string_view s, std::size_t from, std::size_t to) {
  long v = 0;
  for (std::size_t i = from; i < to && v < 100000000; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

// The end of the sheet name of "/a=" starting at `i`.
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

// The end of one input option at `i` (which holds "/"), or npos when none is there.
std::size_t ScanInputOption(std::string_view s, std::size_t i) {
  if (i + 1 >= s.size() || s[i] != '/') return std::string_view::npos;
  switch (s[i + 1]) {
    case 'm': {
      WorksheetMissingCodes codes;
      const std::size_t end = ScanMissingOption(s, i, &codes);
      return codes.count == 0 ? std::string_view::npos : end;
    }
    case 'f': case 'k': case 'n': case 'y': case 'w': case 'i': case 'u': case 'v':
      return i + 2;
    case 'l':
      if (i + 2 < s.size() && s[i + 2] == '=') return ScanDigits(s, i + 3);
      return i + 2;
    case 't':
      if (i + 2 < s.size() && s[i + 2] == '=') {
        if (i + 3 < s.size() && IsDigit(s[i + 3])) return i + 4;
        return std::string_view::npos;
      }
      return i + 2;
    case 'x': {
      if (i + 2 >= s.size() || s[i + 2] != '=') return std::string_view::npos;
      const std::size_t slash = s.find('/', i + 3);
      const std::size_t end = slash == std::string_view::npos ? s.size() : slash;
      return end - (i + 3) <= 80 ? end : std::string_view::npos;
    }
    case 'p':
      if (i + 2 >= s.size() || s[i + 2] != '=') return std::string_view::npos;
      return s.size();
    default:
      return std::string_view::npos;
  }
}

std::size_t ScanOutputOption(std::string_view s, std::size_t i) {
  if (i + 1 >= s.size() || s[i] != '/') return std::string_view::npos;
  switch (s[i + 1]) {
    case '*': case 'b': case 'e': case 'f': case 'p': case 'q': case 's': case '-': case 'c': case 'n': case 'u':
      return i + 2;
    case 'a':
      if (i + 2 < s.size() && s[i + 2] == '=') return ScanSheetName(s, i + 3, nullptr);
      return i + 2;
    case 'l': case 'v':
      if (i + 2 < s.size() && s[i + 2] == '=') return ScanDigits(s, i + 3);
      return i + 2;
    default:
      return std::string_view::npos;
  }
}

bool IsExistingFile(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec) && !fs::is_directory(p, ec);
}

bool CanBeCreatedFile(const fs::path& p) {
  std::error_code ec;
  if (p.empty() || fs::is_directory(p, ec)) return false;
  fs::path parent = p.parent_path();
  if (parent.empty()) parent = ".";
  return fs::is_directory(parent, ec);
}

// Removes the first occurrence of `option` and returns where it was.
std::size_t TakeFlag(std::string& s, std::string_view option) {
  const std::size_t at = s.find(option);
  if (at != std::string::npos) s.erase(at, option.size());
  return at;
}

}  // namespace

bool IsCompleteOptionList(std::string_view text, ArgumentSide side) {
  if (text.empty() || text[0] != '/') return false;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = side == ArgumentSide::Input ? ScanInputOption(text, i) : ScanOutputOption(text, i);
    if (end == std::string_view::npos || end <= i) return false;
    i = end;
    if (i < text.size() && text[i] != '/') return false;
  }
  return true;
}

FileArgument SplitFileArgument(std::string_view argument, ArgumentSide side) {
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
      const std::string_view options = argument.substr(p);
      if (!IsCompleteOptionList(options, side)) continue;
      const fs::path prefix(std::string(argument.substr(0, p)));
      const bool ok = side == ArgumentSide::Input ? IsExistingFile(prefix) : CanBeCreatedFile(prefix);
      if (!ok) continue;
      result.name = std::string(argument.substr(0, p));
      result.optionText = std::string(options);
      return result;
    }
  }
  result.name = std::string(argument);
  return result;
}

std::string ApplyInputOptions(std::string_view text, ConverterState& state) {
  std::string s(text);
  CommandOptions& o = state.options;
  ConverterSettings& settings = state.settings;
  if (std::size_t at = s.find("/m"); at != std::string::npos) {
    WorksheetMissingCodes codes;
    const std::size_t end = ScanMissingOption(s, at, &codes);
    if (codes.count > 0) o.worksheetMissing = codes;
    s.erase(at, end - at);
  }
  if (TakeFlag(s, "/f") != std::string::npos) o.worksheetFactors = true;
  if (TakeFlag(s, "/k") != std::string::npos) settings.trimTexts = false;
  if (std::size_t at = s.find("/l"); at != std::string::npos) {
    o.traitLayout = true;
    std::size_t end = at + 2;
    if (end < s.size() && s[end] == '=') {
      const std::size_t digits = ScanDigits(s, end + 1);
      o.traitRangeNumber = static_cast<std::int32_t>(DigitsValue(s, end + 1, digits));
      end = digits;
    }
    s.erase(at, end - at);
  }
  if (TakeFlag(s, "/n") != std::string::npos) o.noNamesRow = true;
  if (TakeFlag(s, "/y") != std::string::npos) o.namesRow = true;
  if (std::size_t at = s.find("/t"); at != std::string::npos) {
    std::size_t end = at + 2;
    if (end + 1 < s.size() && s[end] == '=' && IsDigit(s[end + 1])) {
      const int d = s[end + 1] - '0';
      o.textToNumberMode = d > 3 ? 4 : d;
      end += 2;
    }
    s.erase(at, end - at);
  }
  if (TakeFlag(s, "/w") != std::string::npos) o.listSheets = true;
  if (TakeFlag(s, "/i") != std::string::npos) settings.ignoreFileMissingCodes = true;
  if (TakeFlag(s, "/u") != std::string::npos) settings.sortLabels = false;
  if (TakeFlag(s, "/v") != std::string::npos) o.namesFile = true;
  if (std::size_t at = s.find("/x="); at != std::string::npos) {
    const std::size_t slash = s.find('/', at + 3);
    const std::size_t end = slash == std::string::npos ? s.size() : slash;
    o.missingText = s.substr(at + 3, std::min<std::size_t>(end - at - 3, 80));
    s.erase(at, end - at);
  }
  if (std::size_t at = s.find("/p="); at != std::string::npos) {
    o.pointerName = s.substr(at + 3);
    s.erase(at);
  }
  return s;
}

std::string ApplyOutputOptions(std::string_view text, ConverterState& state) {
  std::string s(text);
  CommandOptions& o = state.options;
  ConverterSettings& settings = state.settings;
  if (TakeFlag(s, "/*") != std::string::npos) o.noReturn = true;
  if (std::size_t at = s.find("/a"); at != std::string::npos) {
    o.append = true;
    std::size_t end = at + 2;
    if (end < s.size() && s[end] == '=') end = ScanSheetName(s, end + 1, &o.appendSheet);
    s.erase(at, end - at);
  }
  if (TakeFlag(s, "/b") != std::string::npos) o.breakFlag = true;
  if (TakeFlag(s, "/e") != std::string::npos) settings.dropEmptyRows = true;
  if (TakeFlag(s, "/f") != std::string::npos) o.fixedDecimals = true;
  if (std::size_t at = s.find("/l"); at != std::string::npos) {
    o.traitWriter = true;
    std::size_t end = at + 2;
    if (end < s.size() && s[end] == '=') {
      const std::size_t digits = ScanDigits(s, end + 1);
      o.traitColumns = static_cast<std::int32_t>(DigitsValue(s, end + 1, digits));
      end = digits;
    }
    s.erase(at, end - at);
  }
  if (TakeFlag(s, "/p") != std::string::npos) o.namesOutput = true;
  if (TakeFlag(s, "/q") != std::string::npos) o.quiet = true;
  if (TakeFlag(s, "/s") != std::string::npos) settings.suffixedIdentifiers = true;
  if (TakeFlag(s, "/-") != std::string::npos) settings.quoteTexts = false;
  if (TakeFlag(s, "/c") != std::string::npos) o.separateChannels = false;
  if (TakeFlag(s, "/n") != std::string::npos) o.noNamesLine = true;
  if (TakeFlag(s, "/u") != std::string::npos) o.plainNames = true;
  if (std::size_t at = s.find("/v"); at != std::string::npos) {
    std::size_t end = at + 2;
    long level = 3;
    if (end < s.size() && s[end] == '=') {
      const std::size_t digits = ScanDigits(s, end + 1);
      level = DigitsValue(s, end + 1, digits);
      end = digits;
    }
    o.morvaskLevel = level == 1 || level == 2 ? static_cast<std::int32_t>(level) : 3;
    s.erase(at, end - at);
  }
  return s;
}

}  // namespace tolvar::converter
