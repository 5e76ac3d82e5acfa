/*
 * Builds a data set column by column, then names and measures its columns; byte-level number
 * helpers stand at the end. NewDataSet puts the "Row" column in first, and ColumnCount and the
 * positions rely on that. NewColumn copies defaults from the data set and updates its id and label
 * counters, so the structure kind and missing value must be set before columns are added.
 * CreateRowIndex needs the final row count. The functions that make names unique compare columns
 * in list order, so an earlier column keeps its name and a later one gives way.
 */
#include "converter/core/dataset.h"

#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/text_format.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace tolvar::converter {

// Bytes of the form 10xxxxxx continue a character, so counting the others counts characters: "é"
// has two bytes and counts once.
std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
  // A text never has more characters than bytes, so a size within the limit needs no scan.
  if (text.size() <= characters) return text;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // The cut falls before the lead byte of the first character over the limit, so no multibyte
      // character is split. The result is a view into the caller's text and lives no longer than
      // it.
      if (seen == characters) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

// The pool only grows here: replacing a text leaves its old bytes in place until Reset. Appending
// may move the pool, so a view obtained from operator[] must not be kept across this call.
void TextValues::Set(std::size_t i, std::string_view text) {
  if (text.empty()) {
    refs_[i] = 0;
    return;
  }
  const std::uint64_t offset = pool_.size();
  pool_.append(text);
  // The low 16 bits hold the length in bytes, hence the cap at 65535; the offset sits above them.
  // "ab" stored at offset 5 gives 5 * 65536 + 2 = 327682.
  refs_[i] = offset << 16 | static_cast<std::uint64_t>(std::min<std::size_t>(text.size(), 0xFFFF));
}

std::unique_ptr<DataSet> NewDataSet(const ConverterSettings& settings, std::int32_t columnLimit) {
  auto dataSet = std::make_unique<DataSet>();
  dataSet->settings = settings;
  dataSet->columnLimit = columnLimit;
  // The "Row" kind is exempt from the column limit, so the pointer is not null even when the limit
  // is 0.
  DataColumn* row = NewColumn(*dataSet, ColumnKind::Row, "Row", 25);
  row->width = 4;
  return dataSet;
}

DataColumn* NewColumn(DataSet& dataSet, ColumnKind kind, std::string_view name, std::int32_t itemSize) {
  // The limit is checked before anything is changed: a refused column uses up no id and leaves the
  // label count alone. Callers must test for nullptr.
  if (kind != ColumnKind::Row && dataSet.ColumnCount() >= dataSet.columnLimit) return nullptr;
  auto column = std::make_unique<DataColumn>();
  column->kind = kind;
  column->dataSet = &dataSet;
  column->name = std::string(Utf8Prefix(name, kMaxNameLength));
  column->id = dataSet.nextColumnId++;
  // Taken before the column is appended, so it equals the index the column gets; "Row", added to
  // an empty list, gets 0.
  column->position = static_cast<std::int32_t>(dataSet.columns.size());
  column->itemSize = itemSize;
  // Both start at the missing value, which stands for "no values seen yet".
  column->minimum = column->maximum = dataSet.missingValue;
  column->dateBase = dataSet.settings.dateBase;
  column->dateLayout = dataSet.settings.dateLayout;
  switch (kind) {
    case ColumnKind::Row:
      column->displayFormat = DisplayFormat::Fixed;
      column->decimals = 0;
      ++dataSet.labelColumnCount;
      break;
    case ColumnKind::Factor:
      // A factor counts as a label column only in a table. The structure kind is read at this
      // moment, so changing it later does not correct the count.
      if (dataSet.structureKind == StructureKind::Table) ++dataSet.labelColumnCount;
      break;
    case ColumnKind::Text: column->displayFormat = DisplayFormat::General; break;
    case ColumnKind::TextRowLabels:
      column->displayFormat = DisplayFormat::General;
      ++dataSet.labelColumnCount;
      break;
    case ColumnKind::NumericRowLabels: ++dataSet.labelColumnCount; break;
    default: break;
  }
  dataSet.columns.push_back(std::move(column));
  // The list holds owning pointers, so this address stays good when later columns make the vector
  // grow.
  return dataSet.columns.back().get();
}

// At the column limit nothing is allocated and nullptr is returned. If allocating the values
// throws, the new column already belongs to the data set.
DataColumn* NewColumnWithValues(DataSet& dataSet, ColumnKind kind, std::string_view name, std::int32_t rows) {
  const bool text = IsTextKind(kind);
  DataColumn* column = NewColumn(dataSet, kind, name, text ? 90 : 25);
  if (column == nullptr) return nullptr;
  AllocColumnValues(*column, rows);
  if (text) {
    column->decimals = 0;
    column->width = static_cast<std::int32_t>(Utf8Length(column->name)) + 2;
  } else {
    column->width = 6;
    if (kind == ColumnKind::Factor) column->levelCount = 2;
  }
  return column;
}

// Earlier values of the column are replaced, not extended, and a negative count is treated as 0. A
// failed allocation leaves as a ConversionAbort with the out-of-memory exit code, so callers need
// not handle std::bad_alloc.
void AllocColumnValues(DataColumn& column, std::int64_t count) {
  if (count < 0) count = 0;
  const auto n = static_cast<std::uint64_t>(count);
  try {
    if (IsTextKind(column.kind)) {
      CheckBlockSize(n, 12);
      column.texts = TextValues(static_cast<std::size_t>(n));
    } else {
      CheckBlockSize(n, 8);
      const double missing = column.dataSet != nullptr ? column.dataSet->missingValue : kMissingValue;
      column.numbers.assign(static_cast<std::size_t>(n), missing);
    }
  } catch (const std::bad_alloc&) {
    throw ConversionAbort(ExitCode::OutOfMemory, kNotEnoughMemoryMessage);
  }
}

// With no rows it returns before touching the records or the "Row" column. Otherwise every record
// is reset to its defaults, so flags such as `restricted` must be set after this call.
bool CreateRowIndex(DataSet& dataSet) {
  const std::int32_t n = dataSet.rowCount;
  if (n <= 0) return false;
  CheckBlockSize(static_cast<std::uint64_t>(n), 24);
  dataSet.rows.resize(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) dataSet.rows[static_cast<std::size_t>(i)] = RowRecord{i};
  DataColumn& row = *dataSet.columns.front();
  row.numbers.resize(static_cast<std::size_t>(n));
  // Records count from 0, the numbers shown to the user from 1.
  for (std::int32_t i = 0; i < n; ++i) row.numbers[static_cast<std::size_t>(i)] = i + 1;
  row.position = 0;
  row.decimals = 0;
  // 1000 rows give width 4, 1001 give 5, and anything above 10000 gives 6.
  row.width = n <= 1000 ? 4 : n <= 10000 ? 5 : 6;
  return true;
}

// A column without a data set is still marked itself; the data set's flags are then skipped.
void MarkColumnChanged(DataColumn& column, bool clearSecond) {
  column.changed = true;
  if (column.dataSet == nullptr) return;
  column.dataSet->changed = true;
  if (clearSecond) column.dataSet->secondChanged = false;
}

void AppendDataSetNote(DataSet& dataSet, std::string_view text) {
  if (!text.empty()) dataSet.notes.emplace_back(text);
}

std::string MakeDefaultColumnName(ConverterSettings& settings, std::int32_t number) {
  // The counter is raised before use, so a counter of 4 yields number 5. A positive number passed
  // in leaves the counter as it is.
  if (number <= 0) number = ++settings.nameCounter;
  if (settings.suffixedIdentifiers) return Sprintf("%.8s[%li]", settings.namePrefix.c_str(), static_cast<long>(number));
  // Six bytes of prefix leave room for two digits within eight: prefix "Variate" and number 12
  // give "Variat12", while the bracketed form gives "Variate[12]".
  return Sprintf("%.6s%li", settings.namePrefix.c_str(), static_cast<long>(number));
}

namespace {

// Tests plain ASCII ranges, so the result does not depend on the locale and bytes of multibyte
// characters are not letters.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Works in passes: replace invalid bytes, collapse underscores, number quoted suffixes, repair
// brackets, reduce the suffix to a number, then enforce the length. The order matters because a
// later pass relies on the form the earlier ones leave. The result need not be unique, and the
// counters carry over from one name to the next.
void MakeValidIdentifier(std::string& name, ConverterSettings& settings, IdentifierCounters& counters) {
  std::string s = TrimSpaces(name, kMaxNameLength);
  if (s.empty() || s == " ") {
    name = MakeDefaultColumnName(settings);
    return;
  }
  const bool needsPercent = !(IsAsciiLetter(s[0]) || s[0] == '_' || s[0] == '%');
  // TrimSpaces limits characters, this limits bytes; from here on the name is handled byte by
  // byte.
  if (s.size() > static_cast<std::size_t>(kMaxNameLength)) s.resize(kMaxNameLength);
  // Remembered now because invalid characters also become "_": "Yield (kg)" turns into "Yield_kg_"
  // and loses its last underscore, whereas one that the name itself ended in stays.
  const bool endedInUnderscore = s.back() == '_';

  bool apostropheKept = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '%' || c == '_' || c == '[' || c == ']') continue;
    // An apostrophe survives only next to a bracket, as in "A['x']", or after one that was already
    // kept.
    if (c == '\'' && i > 0 &&
        (apostropheKept || s[i - 1] == '[' || (i + 1 < s.size() && s[i + 1] == ']'))) {
      apostropheKept = true;
      continue;
    }
    s[i] = '_';
  }
  if (needsPercent) {
    // Done after the replacement, so the first character has become "_" if it was invalid; a
    // leading digit stays behind the sign, and "2nd" becomes "%2nd".
    s.insert(s.begin(), '%');
    if (s.size() > static_cast<std::size_t>(kMaxNameLength)) s.resize(kMaxNameLength);
  }
  // Runs of underscores become one.
  const auto collapseUnderscores = [](std::string& text) {
    std::string t;
    t.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i >= 1 && text[i] == '_' && t.back() == '_') continue;
      t.push_back(text[i]);
    }
    text = std::move(t);
  };
  collapseUnderscores(s);
  if (s.size() > 1 && s.back() == '_' && !endedInUnderscore) s.pop_back();
  if (apostropheKept) {
    const std::size_t first = s.find('\'');
    if (first != std::string::npos &&
        (s.find('\'', first + 1) != std::string::npos || first < 37)) {
      // Everything from the first apostrophe on gives way to a running number: "A['x']" becomes
      // "A[1]" when the counter stood at 0.
      s = s.substr(0, first) + std::to_string(++counters.quote) + "]";
    }
  }
  // Brackets, first pass.
  std::size_t open = s.find('[');
  std::size_t close = s.find(']');
  if (open != std::string::npos && close != std::string::npos) {
    // An adjacent pair holds nothing and is removed: "A[]" becomes "A". Otherwise a reversed pair
    // is swapped, "A]1[" to "A[1]", and text after the closing bracket is dropped.
    if (close == open + 1 || open == close + 1) {
      const std::size_t at = std::min(open, close);
      s.erase(at, 2);
    } else {
      if (close < open) {
        std::swap(s[open], s[close]);
        std::swap(open, close);
      }
      s.resize(close + 1);
    }
  } else if (open != std::string::npos) {
    // A missing closing bracket is added if there is room, "A[1" becoming "A[1]"; at full length
    // the opening one is given up instead.
    if (s.size() < static_cast<std::size_t>(kMaxNameLength)) s.push_back(']');
    else s[open] = '_';
  } else if (close != std::string::npos) {
    s[close] = '_';
  }
  // Without an opening bracket no closing one can stay. A bracket that became "_" may join
  // other underscores: collapse them again, so that a name made valid stays the same when it
  // is made valid again.
  if (s.find('[') == std::string::npos) std::replace(s.begin(), s.end(), ']', '_');
  collapseUnderscores(s);
  // Brackets, second pass.
  open = s.find('[');
  if (open != std::string::npos) {
    close = s.find(']', open + 1);
    if (close == std::string::npos) {
      s.resize(open);
    } else {
      std::string inside = s.substr(open + 1, close - open - 1);
      std::string replacement;
      bool done = false;
      if (!inside.empty() && inside[0] == '\'') {
        if (inside.size() >= 2 && inside.back() == '\'') {
          replacement = inside;
          done = true;
        } else if (open + 1 + inside.size() < 37) {
          replacement = inside + "'";
          done = true;
        }
      } else {
        // Only the digits of the suffix are kept: "A[x1y2]" becomes "A[12]".
        for (char c : inside)
          if (IsAsciiDigit(c)) replacement.push_back(c);
        done = !replacement.empty();
      }
      if (!done) {
        // A suffix without digits gets the next number from 1 to 99, then 1 again, so numbers can
        // recur within a conversion.
        if (++counters.suffix > 99) counters.suffix = 1;
        replacement = std::to_string(counters.suffix);
      }
      s = s.substr(0, open + 1) + replacement + "]";
    }
  }
  // A closing bracket before the suffix (or without one) becomes "_", as it would when the
  // name is made valid again.
  if (const std::size_t suffix = s.find('['); s.find(']') < suffix) {
    std::replace(s.begin(), suffix == std::string::npos ? s.end() : s.begin() + static_cast<std::ptrdiff_t>(suffix),
                 ']', '_');
    collapseUnderscores(s);
  }
  if (s == "_" || s.empty()) s = MakeDefaultColumnName(settings);
  if (s.size() > static_cast<std::size_t>(kMaxNameLength)) {
    // A suffix "[...]" stays whole; the base gives way.
    const std::size_t suffix = s.find('[');
    // With 42 bytes ending in "[12]", two bytes are erased at index 36, leaving 36 of base and the
    // 4 of suffix.
    if (suffix != std::string::npos && suffix > 0 && s.back() == ']' && s.size() - suffix < static_cast<std::size_t>(kMaxNameLength))
      s.erase(kMaxNameLength - (s.size() - suffix), s.size() - static_cast<std::size_t>(kMaxNameLength));
    else
      s.resize(kMaxNameLength);
  }
  name = std::move(s);
}

namespace {

struct ShortName {
  std::string shortName;  // base + suffix
  std::string base;
  std::string suffix;
};

// The base is at most the first 8 bytes and stops at the bracket; the suffix is kept at any
// length. "Treatment[3]" splits into "Treatmen" and "[3]".
ShortName SplitShortName(const std::string& name) {
  ShortName s;
  const std::size_t bracket = name.find('[');
  std::string first8 = name.substr(0, 8);
  if (bracket != std::string::npos) {
    s.suffix = name.substr(bracket);
    if (bracket < first8.size()) first8.resize(bracket);
  }
  s.base = first8;
  s.shortName = s.base + s.suffix;
  return s;
}

// Besides equal short names, a plain name clashes with a bracketed one whose whole base it starts
// with: "Yields" clashes with "Yield[2]", but "Yie" does not. Letter case counts here, unlike in
// MakeNamesDistinct.
bool Clashes(const ShortName& a, const ShortName& b) {
  if (a.shortName == b.shortName) return true;
  if (a.suffix.empty() != b.suffix.empty()) {
    const std::size_t p = std::min<std::size_t>(8, a.suffix.empty() ? b.base.size() : a.base.size());
    return a.base.substr(0, p) == b.base.substr(0, p) && a.base.size() >= p && b.base.size() >= p;
  }
  return false;
}

}  // namespace

void MakeNamesDistinct(DataSet& dataSet) {
  std::set<std::string> taken;
  std::map<std::string, long> nextNumber;  // where the search for a base's free number goes on
  const auto key = [](std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
  };
  // Starts at 1 to pass over the "Row" column, whose name is not reserved either.
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    std::string& name = dataSet.columns[k]->name;
    if (taken.insert(key(name)).second) continue;
    long& n = nextNumber.try_emplace(key(name), 2).first->second;
    for (;; ++n) {
      const std::string candidate = name + "_" + std::to_string(n);
      // A successful insert both tests and reserves the candidate. "Yield", "yield", "YIELD"
      // become "Yield", "yield_2", "YIELD_3".
      if (taken.insert(key(candidate)).second) {
        name = candidate;
        break;
      }
    }
  }
}

// A backstop for the search of a free numbered name; real files need a few thousand at most.
constexpr long kMaxRenameNumbers = 1'000'000;

void MakeShortNamesUnique(DataSet& dataSet) {
  const bool applies = dataSet.structureKind == StructureKind::Columns ||
                       dataSet.structureKind == StructureKind::Scalars ||
                       (dataSet.structureKind == StructureKind::Table && dataSet.tableVariant == 1);
  if (!applies) return;
  std::vector<ShortName> taken;
  std::vector<std::pair<DataColumn*, std::string>> renamed;
  // Where the search for a free number of a base, suffix and start stopped: names are only
  // added, so every number below it still clashes. Without this, many equal names take
  // cubic time.
  std::map<std::tuple<std::string, std::string, long>, long> searched;
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    DataColumn& column = *dataSet.columns[k];
    ShortName s = SplitShortName(column.name);
    const auto clashes = [&](const ShortName& c) {
      return std::any_of(taken.begin(), taken.end(), [&](const ShortName& t) { return Clashes(c, t); });
    };
    if (!clashes(s)) {
      // A name without a clash is not shortened; only its short form is reserved against later
      // columns.
      taken.push_back(s);
      continue;
    }
    std::string base = s.base;
    long n = 1;
    if (base.size() < 3) {
      base += "_";
    } else if (base.size() <= 5) {
      // A short base that already ends in "_" and a digit goes on from that number: a clashing
      // "Yld_3" is tried as "Yld_3", then "Yld_4".
      if (base.size() >= 2 && base[base.size() - 2] == '_' && IsAsciiDigit(base.back())) {
        n = base.back() - '0';
        base.pop_back();
      } else if (base.back() != '_') {
        base += "_";
      }
    }
    // A name without brackets clashes with every bracketed name whose stem starts it, so when
    // such a stem is at most the five characters every numbered name keeps, no number helps:
    // the name stays as it is rather than the search running for ever.
    const bool blocked = s.suffix.empty() && std::any_of(taken.begin(), taken.end(), [&](const ShortName& t) {
      return !t.suffix.empty() && t.base.size() <= 5 && base.compare(0, t.base.size(), t.base) == 0;
    });
    if (blocked) {
      taken.push_back(s);
      continue;
    }
    ShortName candidate;
    long& resume = searched[{base, s.suffix, n}];
    n = std::max(n, resume);
    for (const long last = n + kMaxRenameNumbers; n < last; ++n) {
      // The base shrinks as the number grows, keeping the stem within 8 bytes up to 999:
      // "Treatme1", "Treatm10", "Treat100".
      const char* pattern = n < 10 ? "%.7s%li" : n < 100 ? "%.6s%li" : "%.5s%li";
      candidate.base = Sprintf(pattern, base.c_str(), n);
      candidate.suffix = s.suffix;
      candidate.shortName = candidate.base + candidate.suffix;
      if (!clashes(candidate)) break;
    }
    resume = n + 1;
    taken.push_back(candidate);
    renamed.emplace_back(&column, candidate.shortName);
  }
  for (auto& [column, newName] : renamed) {
    const std::string old = column->name;
    column->name = newName;
    if (column->description.empty()) {
      // The full old name survives in an empty description, after one blank and cut so that both
      // fit in 40 bytes.
      column->description = std::string(" ").append(old, 0, 39);
    } else if (column->description.size() < 40 && old.size() > 43 - column->description.size()) {
      column->description = std::string(" ").append(old).append(": ").append(column->description).substr(0, 40);
    }
  }
}

// Also stores what it measures: `labelWidth` for a factor with text labels, and `levelCount` as
// the longest text for text columns. Call it again after values, labels or formats change.
std::int32_t ComputeColumnWidth(DataColumn& column) {
  std::size_t b = 2;
  const double missing = column.dataSet != nullptr ? column.dataSet->missingValue : kMissingValue;
  if (column.kind == ColumnKind::Factor) {
    if (column.levelKind == LevelKind::TextLabels) {
      std::size_t longest = 0;
      for (const auto& label : column.labels) longest = std::max(longest, Utf8Length(label));
      column.labelWidth = static_cast<std::int32_t>(longest);
      b = std::max(b, longest);
    } else if (column.levelKind == LevelKind::LevelValues) {
      for (double v : column.levelValues)
        b = std::max(b, FormatNumberTextLength(v, column.displayFormat, column.decimals, missing,
                                               ColumnDateStyle(column)));
    } else {
      // Digits of the highest code plus one: 9 levels give 1 + 1 = 2, 10 levels give 2 + 1 = 3.
      b = std::max(b, static_cast<std::size_t>(std::ceil(std::log10(column.levelCount + 1.0))) + 1);
    }
  } else if (IsTextKind(column.kind)) {
    std::size_t longest = 0;
    for (std::size_t i = 0; i < column.texts.size(); ++i) longest = std::max(longest, Utf8Length(column.texts[i]));
    column.levelCount = static_cast<std::int32_t>(longest);
    b = std::max(b, longest);
  } else {
    const DateStyle date = ColumnDateStyle(column);
    for (double v : column.numbers)
      b = std::max(b, FormatNumberTextLength(v, column.displayFormat, column.decimals, missing, date));
  }
  // The name counts for at most 11 characters, so a long heading alone cannot push the width past
  // 12.
  b = std::max(b, std::min<std::size_t>(Utf8Length(column.name), 11));
  column.width = static_cast<std::int32_t>(b + 1);
  return column.width;
}

bool IsConverterMissing(double value) {
  if (value >= -1e36) return false;
  if (value <= kMissingValue) return true;
  const auto a = std::bit_cast<std::uint64_t>(value);
  const auto m = std::bit_cast<std::uint64_t>(kMissingValue);
  // Between the two bounds a value counts as missing when it differs from kMissingValue in the top
  // byte alone, which holds the sign and the upper exponent bits. NaN fails both comparisons above
  // and is decided here as well.
  return (a & 0x00FFFFFFFFFFFFFFull) == (m & 0x00FFFFFFFFFFFFFFull);
}

// Goes through the unsigned type so that the sign bit moves like any other: 255 (0x00FF) becomes
// -256 (0xFF00). Swapping twice restores the value.
std::int16_t SwapInt16Bytes(std::int16_t v) {
  return static_cast<std::int16_t>(__builtin_bswap16(static_cast<std::uint16_t>(v)));
}
std::int32_t SwapInt32Bytes(std::int32_t v) {
  return static_cast<std::int32_t>(__builtin_bswap32(static_cast<std::uint32_t>(v)));
}
std::uint32_t SwapUInt32Bytes(std::uint32_t v) { return __builtin_bswap32(v); }
// The swap works on the stored bits; a numeric conversion to an integer would lose the fraction.
float SwapFloatBytes(float v) { return std::bit_cast<float>(__builtin_bswap32(std::bit_cast<std::uint32_t>(v))); }
double SwapDoubleBytes(double v) {
  return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<std::uint64_t>(v)));
}

// Bit 1 selects a signed 30-bit integer, otherwise the upper 30 bits are the top of a double whose
// rest is zero; bit 0 asks for hundredths. 4939 is 1234 * 4 + 3 and gives 12.34; 0x3FF00000 gives
// 1.0.
double DecodeRkNumber(std::uint32_t word) {
  double value;
  if (word & 2u) {
    // The shift is done on the signed type so that negative integers keep their sign.
    value = static_cast<double>(static_cast<std::int32_t>(word) >> 2);
  } else {
    value = std::bit_cast<double>(static_cast<std::uint64_t>(word & 0xFFFFFFFCu) << 32);
  }
  // The hundredths are divided, not multiplied by 0.01, so that the value is the one the
  // writer meant.
  if (word & 1u) value /= 100.0;
  return value;
}

}  // namespace tolvar::converter
