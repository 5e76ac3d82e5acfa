// Writing the other package's command file: one block of statements per data set kind
// (columns, matrices, tables, scalars), the values as in-line data, lines kept within 78
// columns (statements continued with a backslash, data lines broken plainly).
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/number_text.h"
#include "converter/core/text_format.h"
#include "converter/formats/morvask_command/morvask_command_format.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>

namespace tolvar::converter {
namespace mvc {

// The two warnings are independent, so a column can get both, and an untouched record gives none.
// Callers quote all texts of a column into one record and call this once afterwards; calling it
// per text would repeat the warning for each value. The name is a view without a guaranteed
// terminator, hence the length passed with "%.*s".
void QuotedTextChanges::Warn(ConverterState& state, std::string_view column) const {
  if (lineBreaks) WarnOfBlankedLineBreaks(state, column);
  if (!firstReplaced.empty())
    state.Warn(Sprintf("Warning: Texts of column %.*s with characters that a command file cannot hold (such as %s) "
                       "were written with \"?\" in their place!\n",
                       static_cast<int>(column.size()), column.data(), firstReplaced.c_str()));
}

namespace {

// The length of the UTF-8 sequence that starts at `at` and its code point; 0 when the bytes
// there are no valid UTF-8.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& code) {
  // The lead byte alone gives the length: 0xC0 and up starts two bytes, 0xE0 three, 0xF0 four. A
  // continuation byte (0x80 to 0xBF) cannot start a sequence and gives 0, as does a plain ASCII
  // byte, which the caller handles itself.
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // The length test comes before the validity test, so that a sequence cut off at the end of the
  // text is refused and not judged on fewer bytes.
  if (n == 0 || at + n > text.size() || !conv::IsValidUtf8(text.substr(at, n))) return 0;
  // The mask keeps the payload bits of the lead byte, and each further byte adds six. For the
  // bytes C3 A9, n is 2 and the mask 0x1F: 0xC3 gives 3, then 3 * 64 + 0x29 is 0xE9.
  code = lead & (0xFF >> (n + 1));
  for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  return n;
}

}  // namespace

std::string QuoteMorvaskText(std::string_view text, std::size_t limit, QuotedTextChanges* changes) {
  std::string out;
  // The limit applies to the text before doubling, so the result can be longer: 90 apostrophes
  // under a limit of 90 come out as 180. The enclosing apostrophes are not added here; each caller
  // puts them round the result.
  const std::string_view cut = Utf8Prefix(text, limit);
  out.reserve(cut.size() + 8);
  // A throwaway record stands in when the caller passes none, so the loop below can note changes
  // without testing the pointer each time.
  QuotedTextChanges ignored;
  QuotedTextChanges& said = changes != nullptr ? *changes : ignored;
  for (std::size_t i = 0; i < cut.size();) {
    char c = cut[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      char32_t code = 0;
      const std::size_t n = Utf8Sequence(cut, i, code);
      // Valid sequences above U+009F are copied byte for byte. A valid control from U+0080 to
      // U+009F falls through to the replacement below, together with invalid bytes.
      if (n > 0 && code > 0x9F) {
        out.append(cut.substr(i, n));
        i += n;
        continue;
      }
      // The record is shared by all texts of a column, so only the first replaced character of the
      // whole column is kept as the example for the warning.
      if (said.firstReplaced.empty())
        said.firstReplaced = n > 0 ? Sprintf("U+%04X", static_cast<unsigned>(code))
                                   : Sprintf("byte 0x%02X", static_cast<unsigned char>(c));
      out.push_back('?');
      // A control is skipped as a whole, so C2 85 becomes one "?". An invalid byte advances by one
      // only, which gives the bytes after it a chance to start a valid sequence.
      i += std::max<std::size_t>(n, 1);
      continue;
    }
    // This has to be noted before the next line overwrites the character. Other control
    // characters, such as a tab, also become blanks but are not recorded.
    if (c == '\n' || c == '\r') said.lineBreaks = true;
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    // The character is put out once here and once more below, which doubles it: it's becomes
    // it''s. Left single, an apostrophe would end the text early in the file.
    if (c == '"' || c == '\'' || c == '\\' || c == '`') out.push_back(c);
    out.push_back(c);
    ++i;
  }
  return out;
}

// The name is changed in place. Bytes from 0x80 up pass the filter, so what becomes of them is
// decided by MakeValid.
void MakeCommandIdentifier(std::string& name, ConverterState& state) {
  std::string kept;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '"' && c != '\'' && c != '`' && c != '\\')
      kept.push_back(c);
  // The identifier rules run on the filtered name, so they see only characters that may stay.
  state.MakeValid(kept);
  // What is left may still hold an apostrophe the identifier rules keep in a suffix.
  std::erase(kept, '\'');
  name = std::move(kept);
}

std::string FormatMorvaskNumber(double value, double missing, bool date) {
  // The missing value is a low sentinel: anything at or below it counts as missing, not just an
  // exact match.
  if (value <= missing) return "*";
  if (date) {
    // The conversion is given the missing value and its result is tested again, because a day
    // number that was present can still come back as missing.
    value = SpreadsheetDayToDayCount(value, missing);
    if (value <= missing) return "*";
  }
  if (value > kLargestValue) return "9.99999E+307";
  return ShortestNumberText(value);
}

}  // namespace mvc

namespace {

using namespace mvc;

// The text of the file, laid out in lines as its pieces arrive.
class CommandText {
 public:
  // The sink is held by reference and must outlive this object. Nothing flushes on destruction, so
  // the last pieces reach the sink only through End or Flush.
  explicit CommandText(OutputSink& sink) : sink_(sink) {}
  // A piece of a statement (a line break before it is continued with a backslash).
  void Statement(std::string_view piece) { Add(piece, true); }
  // One value of in-line data.
  void Data(std::string_view piece) { Add(piece, false); }
  // The last piece of a block: the text so far goes out, ending with a line end.
  void End(std::string_view piece, bool statement = true) {
    // The piece goes through the usual line layout first. A line end is then added unless the
    // pending text already ends with one, so the next block starts at column 0.
    Add(piece, statement);
    if (text_.empty() || text_.back() != '\n') {
      text_.push_back('\n');
      column_ = 0;
    }
    Flush();
  }
  // Pending text holds bare line feeds, and the carriage return is added only on the way out, so
  // it never counts towards the line width. The column is left alone: a flush in mid-line does not
  // start a new line.
  void Flush() {
    for (char c : text_) {
      if (c == '\n') sink_.Put('\r');
      sink_.Put(c);
    }
    text_.clear();
  }

 private:
  // Lays out one piece. A break can come only before a piece, never inside it, so a piece longer
  // than the line stays whole; callers therefore pass lists item by item. Widths are counted in
  // bytes.
  void Add(std::string_view piece, bool statement) {
    const std::size_t n = piece.size();
    // Returning early also keeps piece.front() below from being called on an empty piece.
    if (n == 0) return;
    // Statements are examined even when they seem to fit, because they need one more column for a
    // backslash. At column 70 a 7-byte piece gives 77, under 78, but with the backslash 78, so it
    // moves to the next line.
    if (column_ + n >= kLineWidth || statement) {
      const std::size_t lf = piece.find('\n');
      // Only the part up to the first line feed has to fit on the current line. A piece that
      // starts with a line feed needs a single column, whatever its full length.
      const std::size_t a = lf == std::string_view::npos ? n + 1 : lf + 1;
      // A break at the start of a line would only make an empty line.
      if (column_ > 0 && column_ + a >= kLineWidth) {
        // The backslash tells the reading package that the statement goes on. In-line data is
        // broken with a plain line end, except before a one-character piece or the colon that ends
        // the data, which stay on the line.
        if (statement) {
          text_ += "\\\n";
          column_ = 0;
        } else if (n != 1 && piece.front() != ':') {
          text_.push_back('\n');
          column_ = 0;
        }
      }
    }
    text_.append(piece);
    // The column restarts after the last line feed in the piece: for "ab\ncd", n is 5 and last is
    // 2, which leaves column 2.
    const std::size_t last = piece.rfind('\n');
    column_ = last == std::string_view::npos ? column_ + n : n - last - 1;
    if (text_.size() > kFlushSize) Flush();
  }

  // The size is tested after a piece is appended, so the pending text can pass this mark by the
  // length of one piece.
  static constexpr std::size_t kFlushSize = 128000 - 100;
  OutputSink& sink_;
  std::string text_;
  // Bytes on the current line since the last line feed, kept across flushes.
  std::size_t column_ = 0;
};

// Turns one data set into statements. Write makes the names valid, then hands over to the method
// for the structure kind, which sends its pieces to the CommandText in file order. A structure
// that another one refers to must therefore be written first. The data set is not only read: its
// names are changed on the way.
class Writer {
 public:
  Writer(ConverterState& state, DataSet& ds, CommandText& out) : state_(state), ds_(ds), out_(out) {}

  bool Write();

 private:
  // The leading line end closes the declaration that the caller left open, and the trailing one
  // puts the first value on a line of its own. A colon piece has to follow the values.
  std::string Read(std::string_view name) const {
    return Sprintf(state_.options.quiet ? "\nREAD [print=*] %s\n" : "\nREAD %s\n", std::string(name).c_str());
  }
  // Only date columns with base 0 go through the day count conversion. Other date columns keep
  // their stored numbers, though Options still writes their date layout.
  bool DateFlag(const DataColumn& c) const { return c.displayFormat == DisplayFormat::Date && c.dateBase == 0; }
  std::string Number(double v, const DataColumn& c) const { return FormatMorvaskNumber(v, ds_.missingValue, DateFlag(c)); }
  // "; decimals=", "; extra=" and "; drep=" where they apply.
  void Options(const DataColumn& c, bool drep = true) {
    // A text structure has no decimals.
    if (c.decimals >= 0 && !IsTextKind(c.kind)) out_.Statement(Sprintf("; decimals=%li", static_cast<long>(c.decimals)));
    // No change record is passed, so characters replaced in a description give no warning, unlike
    // those in the values.
    if (!c.description.empty()) out_.Statement("; extra='" + QuoteMorvaskText(c.description, 90) + "'");
    if (drep && c.displayFormat == DisplayFormat::Date)
      out_.Statement(Sprintf("; drep=%li", static_cast<long>(c.dateLayout)));
  }
  // The values of a column; what quoting changed in its texts is said naming it.
  void Values(const DataColumn& c, std::size_t from = 0, std::size_t count = SIZE_MAX) {
    const std::size_t n = static_cast<std::size_t>(c.ValueCount());
    // SIZE_MAX stands for all values and is handled apart, since adding it to a nonzero start
    // would wrap round. Otherwise the count is capped: a count of 5 on a column of 3 values writes
    // 3.
    const std::size_t end = count == SIZE_MAX ? n : std::min(n, from + count);
    QuotedTextChanges changes;
    for (std::size_t i = from; i < end; ++i) {
      // The trailing blank separates the values and belongs to the piece, so a line break can fall
      // between two values but not within a quoted text.
      if (IsTextKind(c.kind)) out_.Data("'" + QuoteMorvaskText(c.texts[i], 90, &changes) + "' ");
      else out_.Data(Number(c.numbers[i], c) + " ");
    }
    changes.Warn(state_, c.name);
  }
  // Written ahead of the declaration of the same name.
  void Delete(std::string_view name) { out_.Statement("DELETE [redefine=yes] " + std::string(name) + "\n"); }
  // Column 0 is left out, here and in the other loops over the columns. The pointers are borrowed
  // from the data set and hold only as long as its column list is unchanged.
  std::vector<DataColumn*> DataColumns() const {
    std::vector<DataColumn*> columns;
    for (std::size_t i = 1; i < ds_.columns.size(); ++i) columns.push_back(ds_.columns[i].get());
    return columns;
  }

  bool Columns();
  bool Column(DataColumn& c);
  void LevelsAndLabels(std::size_t L, const std::vector<std::string>& levels, const std::vector<std::string>& labels,
                       std::string_view nvalues, QuotedTextChanges* changes = nullptr);
  void Factor(DataColumn& c, std::int64_t values);
  void ClassificationFactor(const std::vector<DataColumn*>& valueColumns, bool numericNames);
  void WorksheetExtras();
  void Restrict();
  std::string RowIdentifiers(bool anywhere);
  bool Matrix();
  bool SymmetricMatrix();
  bool DiagonalMatrix();
  bool Table();
  bool OneWayTables();
  bool TwoWayTable();
  bool MultiWayTable();
  bool Scalars();

  ConverterState& state_;
  DataSet& ds_;
  CommandText& out_;
  // Both table forms draw on this one counter, which is raised before use, so the first generated
  // name ends in 1.
  std::int32_t tableFactorCounter_ = 0;  // "_tfc_n" and "_tf1_n" of the run
};

// "FACTOR [modify=yes" and the options of its levels and labels: inline lists, or, past a
// threshold, the auxiliary structures "_levels_" and "_labels_" read as data.
void Writer::LevelsAndLabels(std::size_t L, const std::vector<std::string>& levels,
                             const std::vector<std::string>& labels, std::string_view nvalues,
                             QuotedTextChanges* changes) {
  // The threshold depends on which lists are present and is compared with the level count L. With
  // 60 levels, labels alone stay inline (60 is not above 88), but levels and labels together go
  // through the auxiliary structures (60 is above 57).
  const std::size_t V = levels.size(), B = labels.size();
  const bool hasLevels = V > 0, hasLabels = B > 0;
  const std::size_t T = hasLabels ? (hasLevels ? 57 : 88) : (hasLevels ? 133 : 1000000);
  const char* print = state_.options.quiet ? "READ [print=*] " : "READ ";
  // The auxiliary structures are declared and filled before the FACTOR statement begins, because
  // its options refer to them by name.
  if (L > T) {
    if (hasLevels) {
      out_.Statement("DELETE [redefine=yes] _levels_\nVARIATE [nvalues=");
      out_.Statement(Sprintf("%zu] _levels_\n%s_levels_\n", V, print));
      for (const std::string& v : levels) out_.Data(v + " ");
      out_.Data(":\n");
    }
    if (hasLabels) {
      out_.Statement("DELETE [redefine=yes] _labels_\nTEXT [nvalues=");
      out_.Statement(Sprintf("%zu] _labels_\n%s_labels_\n", B, print));
      for (const std::string& label : labels) out_.Data("'" + QuoteMorvaskText(label, kMaxLabelLength, changes) + "' ");
      out_.Data(":\n");
    }
    out_.Statement("FACTOR [modify=yes");
    out_.Statement(nvalues);
    // An empty list fails its test, so a clause names an auxiliary structure only if that was
    // written above.
    if (T < V) out_.Statement(";levels=!(#_levels_)");
    if (T < B) out_.Statement(";labels=!t(#_labels_)");
    // In both forms the option bracket is left open: the caller adds "]", the factor's name and
    // the line end.
    return;
  }
  out_.Statement("FACTOR [modify=yes");
  out_.Statement(nvalues);
  // Without level values only their number is given, so 4 levels become ";levels=4".
  if (!hasLevels) {
    out_.Statement(Sprintf(";levels=%zu", L));
  } else {
    out_.Statement(";levels=!(");
    // Each level is a piece of its own with its comma in front, which lets a long list be
    // continued on the next line between any two levels.
    for (std::size_t i = 0; i < V; ++i) out_.Statement((i ? "," : "") + levels[i]);
    out_.Statement(")");
  }
  if (hasLabels) {
    out_.Statement(";labels=!t(");
    for (std::size_t i = 0; i < B; ++i)
      out_.Statement((i ? ",'" : "'") + QuoteMorvaskText(labels[i], kMaxLabelLength, changes) + "'");
    out_.Statement(")");
  }
}

// Declares the factor only; the caller reads its values. The table methods pass 0 because a factor
// that classifies a table has no values to read.
void Writer::Factor(DataColumn& c, std::int64_t values) {
  std::vector<std::string> levels;
  // Levels are formatted like values of the column, so those of a date factor get the same day
  // count conversion.
  for (double v : c.levelValues) levels.push_back(Number(v, c));
  std::string nvalues;
  // For a table the option is left out altogether. Elsewhere a factor without values is declared
  // with "*" as its number of values.
  if (ds_.structureKind != StructureKind::Table)
    nvalues = values > 0 ? Sprintf(";nvalues=%lli", static_cast<long long>(values)) : ";nvalues=*";
  QuotedTextChanges changes;
  // A negative level count is raised to 0 first; cast to an unsigned size it would become a huge
  // number and pass every threshold.
  LevelsAndLabels(static_cast<std::size_t>(std::max(c.levelCount, 0)), levels, c.labels, nvalues, &changes);
  changes.Warn(state_, c.name);
  // A nameless factor gets "F" and its position as its name, so position 3 gives F3.
  out_.Statement(c.name.empty() ? Sprintf("] F%li", static_cast<long>(c.position)) : "] " + c.name);
  Options(c);
  out_.Statement("\n");
}

// Writes a complete block for one column: declaration, READ and values. A column without values is
// declared with "values=*" or "nvalues=*" and gets no READ.
bool Writer::Column(DataColumn& c) {
  const std::int64_t n = c.ValueCount();
  switch (c.kind) {
    case ColumnKind::Variate:
    case ColumnKind::NumericRowLabels:
      if (n == 0) {
        out_.Statement("VARIATE [values=*");
        out_.Statement("] " + c.name);
        if (!c.description.empty()) out_.Statement("; extra='" + QuoteMorvaskText(c.description, 90) + "'");
        out_.Statement(c.displayFormat == DisplayFormat::Date ? Sprintf("; drep=%li\n", static_cast<long>(c.dateLayout))
                                                              : std::string("\n"));
      } else {
        out_.Statement("VARIATE [nvalues=");
        out_.Statement(Sprintf("%lli] %s", static_cast<long long>(n), c.name.c_str()));
        Options(c);
        out_.Statement(Read(c.name));
        Values(c);
        out_.Data(":\n");
      }
      break;
    case ColumnKind::Text:
    case ColumnKind::TextRowLabels:
      if (n == 0) {
        out_.Statement("TEXT [values=*");
        out_.Statement(c.description.empty() ? "] " + c.name + "\n"
                                              : "] " + c.name + "; extra='" + QuoteMorvaskText(c.description, 90) + "'\n");
      } else {
        out_.Statement("TEXT [nvalues=");
        out_.Statement(Sprintf("%lli] %s", static_cast<long long>(n), c.name.c_str()));
        if (!c.description.empty()) out_.Statement("; extra='" + QuoteMorvaskText(c.description, 90) + "'");
        out_.Statement(Read(c.name));
        Values(c);
        out_.Data(":\n");
      }
      break;
    case ColumnKind::Factor:
      // Factor ends its own line, so the READ that follows does not start with a line end as the
      // one from Read does.
      Factor(c, n);
      if (n > 0) {
        out_.Statement(Sprintf(state_.options.quiet ? "READ [print=*] %s; frepresentation=ordinal\n"
                                                    : "READ %s; frepresentation=ordinal\n",
                               c.name.c_str()));
        // The numbers are positions in the level list, counted from 1, not level values, which is
        // why the READ asks for ordinal representation. Anything outside the range becomes "*":
        // with 3 levels, 2 is written as 2, while 0, 4 and the missing value give "*".
        for (double v : c.numbers)
          out_.Data(v >= 1 && v <= c.levelCount ? Sprintf("%li ", static_cast<long>(v)) : std::string("* "));
        out_.Data(":\n");
      }
      break;
    // Kinds with no form here are passed over without counting as a failure.
    default:
      return true;
  }
  // UNITS names the row-label column, so it can only follow that column's declaration.
  if (IsRowLabelKind(c.kind)) out_.Statement("UNITS " + c.name + "\n");
  return true;
}

// Writes what a worksheet holds besides its columns. The numbered structures such as M1 and M2 are
// gathered under a pointer of the same letter, and each group's old structures are deleted before
// the new ones are declared.
void Writer::WorksheetExtras() {
  const WorksheetState& worksheet = WorksheetStateOf(state_);
  const WorksheetReadExtras& x = worksheet.read;
  out_.Statement("DELETE [redefine=yes] Title\nTEXT Title; '");
  out_.Statement(QuoteMorvaskText(x.title, 160) + "'\n");
  // For "M" and 3 this gives POINTER M; !p(M1,M2,M3).
  const auto list = [&](const char* kind, std::size_t count) {
    out_.Statement(Sprintf("POINTER %s; !p(", kind));
    for (std::size_t i = 1; i <= count; ++i) out_.Statement(Sprintf(i > 1 ? ",%s%zu" : "%s%zu", kind, i));
    out_.Statement(")\n");
  };
  // Deletes the pointer together with its members: for "M" and 2 the names are M,M1,M2.
  const auto deleteAll = [&](const char* kind, std::size_t count) {
    out_.Statement(Sprintf("DELETE [redefine=yes] %s", kind));
    for (std::size_t i = 1; i <= count; ++i) out_.Statement(Sprintf(",%s%zu", kind, i));
    out_.Statement("\n");
  };
  // Code 1 is missing, codes 2 and 3 are kept, and codes given with /m replace the first ones.
  const auto codeAction = [&](std::size_t i, double& value) {
    // Returns whether the code has a value to write. Codes given with /m take precedence, even for
    // the first code, which otherwise returns false; value is set in either case.
    if (i < static_cast<std::size_t>(worksheet.missing.count)) {
      value = worksheet.missing.codes[i];
      return true;
    }
    value = x.fileCodes[i];
    return i != 0;
  };
  // Clamping to 0 to 3 guards the indexing of the file codes below against a count from the file
  // that is negative or too large.
  const auto m = static_cast<std::size_t>(std::clamp(x.fileCodeCount, 0, 3));
  if (m > 0) {
    deleteAll("M", m);
    list("M", m);
    for (std::size_t i = 0; i < m; ++i) {
      double value;
      // The condition of the conditional runs first and fills value, so the number is set before
      // it is formatted. A code that means missing is declared without a value.
      out_.Statement(codeAction(i, value) ? Sprintf("SCALAR M%zu; %g\n", i + 1, value) : Sprintf("SCALAR M%zu\n", i + 1));
    }
  }
  // One filled string is enough to write the whole group. Empty ones are then declared without a
  // value, so that the pointer S finds all its members and the numbering keeps to the file's
  // positions.
  if (std::any_of(x.strings.begin(), x.strings.end(), [](const std::string& s) { return !s.empty(); })) {
    deleteAll("S", x.strings.size());
    for (std::size_t i = 0; i < x.strings.size(); ++i)
      out_.Statement(x.strings[i].empty() ? Sprintf("TEXT S%zu\n", i + 1)
                                          : Sprintf("TEXT S%zu; '%s'\n", i + 1, QuoteMorvaskText(x.strings[i], 80).c_str()));
    list("S", x.strings.size());
  }
  if (!x.labelColumns.empty()) {
    deleteAll("L", x.labelColumns.size());
    for (std::size_t i = 0; i < x.labelColumns.size(); ++i) {
      const auto& labels = x.labelColumns[i];
      if (labels.empty()) {
        out_.Statement(Sprintf("TEXT L%zu\n", i + 1));
        continue;
      }
      out_.Statement(Sprintf("TEXT L%zu; !t(", i + 1));
      for (std::size_t j = 0; j < labels.size(); ++j) {
        // A label is cut to 8 characters and loses its trailing blanks. The limit of 16 below is
        // wider, so it cuts nothing more.
        std::string_view cell = Utf8Prefix(labels[j], 8);
        while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
        out_.Statement((j ? ",'" : "'") + QuoteMorvaskText(cell, 16) + "'");
      }
      out_.Statement(")\n");
    }
    list("L", x.labelColumns.size());
  }
  if (!x.constants.empty()) {
    deleteAll("K", x.constants.size());
    for (std::size_t i = 0; i < x.constants.size(); ++i) {
      double v = x.constants[i];
      // Values below -1e35 are missing whatever the file codes say, and the loop is then skipped.
      bool missing = v < -1e35;
      // A constant equal to a file code is treated as that code, and the first match decides. One
      // equal to the first code is declared without a value, unless /m gave a replacement, which
      // is then written instead.
      for (std::size_t k = 0; k < m && !missing; ++k) {
        if (v != x.fileCodes[k]) continue;
        double replacement;
        if (!codeAction(k, replacement)) missing = true;
        else v = replacement;
        break;
      }
      out_.Statement(missing ? Sprintf("SCALAR K%zu\n", i + 1) : Sprintf("SCALAR K%zu; %.10g\n", i + 1, v));
    }
    list("K", x.constants.size());
  }
  // The suffixes of X are the columns' source numbers, not their places here: columns A and B with
  // source numbers 1 and 4 give !(1,4), so X[4] means B.
  out_.Statement("DELETE [redefine=yes] X\nPOINTER [SUFFIXES=!(");
  const auto columns = DataColumns();
  for (std::size_t i = 0; i < columns.size(); ++i)
    out_.Statement(Sprintf(i ? ",%li" : "%li", static_cast<long>(columns[i]->sourceNumber)));
  out_.Statement(")] X; !p(");
  for (std::size_t i = 0; i < columns.size(); ++i) out_.Statement((i ? "," : "") + columns[i]->name);
  out_.End(")\n");
}

void Writer::Restrict() {
  // The row filter is written as data, 1 for a row that stays and 0 for a restricted one. READ
  // carries setnvalues=y because no declaration gives the number of values.
  if (ds_.restriction && ds_.rowCount > 0) {
    Delete("_rest_");
    out_.Statement("READ [print=*;setnvalues=y] _rest_\n");
    for (const RowRecord& row : ds_.rows) out_.Data(row.restricted ? "0 " : "1 ");
    out_.Data(":\n");
  }
  // The statement is written even without a restriction, then with the column names alone. The
  // test is repeated below so that _rest_ is named only if it was read above.
  out_.Statement("RESTRICT ");
  const auto columns = DataColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) out_.Statement((i ? "," : "") + columns[i]->name);
  if (ds_.restriction && ds_.rowCount > 0) out_.Statement("; _rest_");
  out_.End("\n");
}

bool Writer::Columns() {
  const auto columns = DataColumns();
  // Without this test the call to front() below would be undefined for a data set with no columns
  // past index 0.
  if (columns.empty()) return false;
  out_.Statement("DELETE [redefine=yes] " + columns.front()->name);
  for (std::size_t i = 1; i < columns.size(); ++i) out_.Statement("," + columns[i]->name);
  out_.Statement("\n");
  bool ok = true;
  // Column stands before ok in the condition, so every column is written even after one has
  // failed.
  for (DataColumn* c : columns) ok = Column(*c) && ok;
  // The extras come after the columns because the pointer X refers to them by name.
  if (ok && WorksheetStateOf(state_).read.read) WorksheetExtras();
  Restrict();
  return ok;
}

// Row identifiers of a matrix: a row-label column among the label columns (or anywhere),
// else the row count.
std::string Writer::RowIdentifiers(bool anywhere) {
  // Label columns are searched from index 1 to one below the label column count: a count of 2
  // looks at column 1 only, while 1 or less searches nothing and gives the row count.
  const std::size_t end = anywhere ? ds_.columns.size()
                                   : std::min<std::size_t>(ds_.columns.size(), static_cast<std::size_t>(std::max(ds_.labelColumnCount, 1)));
  for (std::size_t i = 1; i < end; ++i) {
    DataColumn& c = *ds_.columns[i];
    if (!IsRowLabelKind(c.kind)) continue;
    const bool text = c.kind == ColumnKind::TextRowLabels;
    const char* name = text ? "_trows_" : "_rows_";
    Delete(name);
    out_.Statement(text ? "TEXT [nvalues=" : "VARIATE [nvalues=");
    out_.Statement(Sprintf("%li] %s", static_cast<long>(ds_.rowCount), name));
    Options(c);
    out_.Statement(Read(name));
    // The number of labels is capped at the row count that the declaration above announces.
    Values(c, 0, static_cast<std::size_t>(ds_.rowCount));
    out_.Data(":\n");
    // The result is the text for the rows option, but the labels have been written as statements
    // by then. Callers must call this before they start the statement that uses it.
    return text ? "!t(#_trows_)" : "!(#_rows_)";
  }
  return Sprintf("%li", static_cast<long>(ds_.rowCount));
}

// A column shorter than the data set reads as missing beyond its end, so that each row still
// yields a value for every column.
double ValueAt(const DataColumn& c, std::size_t i, double missing) {
  return i < c.numbers.size() ? c.numbers[i] : missing;
}

bool Writer::Matrix() {
  Delete(ds_.name);
  std::vector<DataColumn*> body;
  for (DataColumn* c : DataColumns())
    if (c->kind == ColumnKind::MatrixColumn) body.push_back(c);
  // Without values the matrix is only declared. That counts as success if there are rows and as
  // failure if there are none.
  if (ds_.rowCount <= 0 || body.empty()) {
    out_.End("MATRIX " + ds_.name + "\n");
    return ds_.rowCount > 0;
  }
  // The column count identifies the columns unless the naming mode asks for their names: mode 1
  // reads them as numbers, mode 2 as texts.
  std::string columns = Sprintf("%zu", body.size());
  if (ds_.namingMode == 1 || ds_.namingMode == 2) {
    const bool text = ds_.namingMode == 2;
    const char* name = text ? "_tcols_" : "_cols_";
    Delete(name);
    out_.Statement(text ? "TEXT [nvalues=" : "VARIATE [nvalues=");
    out_.Statement(Sprintf(state_.options.quiet ? "%zu] %s\nREAD [print=*] %s\n" : "%zu] %s\nREAD %s\n", body.size(), name, name));
    for (DataColumn* c : body) out_.Data(text ? "'" + QuoteMorvaskText(c->name, 90) + "' " : std::string(Utf8Prefix(c->name, 40)) + " ");
    out_.Data(":\n");
    columns = text ? "!t(#_tcols_)" : "!(#_cols_)";
  }
  const std::string rows = RowIdentifiers(false);
  out_.Statement(Sprintf("MATRIX [rows=%s;columns=%s] %s", rows.c_str(), columns.c_str(), ds_.name.c_str()));
  // A matrix has one set of options, so those of its first body column stand for the whole.
  Options(*body.front());
  out_.Statement(Read(ds_.name));
  // Values go out row by row, across all body columns, not column by column as they are stored.
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds_.rowCount); ++r)
    for (DataColumn* c : body) out_.Data(Number(ValueAt(*c, r, ds_.missingValue), *c) + " ");
  out_.End(":\n", false);
  return true;
}

// Only the lower triangle is written. Counting from 0, row 2 takes value 2 of column 0, value 1 of
// column 1 and value 0 of column 2, the diagonal.
bool Writer::SymmetricMatrix() {
  if (ds_.rowCount <= 0) return false;
  Delete(ds_.name);
  const std::string rows = RowIdentifiers(true);
  std::vector<DataColumn*> body;
  for (DataColumn* c : DataColumns())
    if (c->kind == ColumnKind::SymmetricColumn) body.push_back(c);
  if (body.empty()) return false;
  out_.Statement(Sprintf("SYMMETRICMATRIX [rows=%s] %s", rows.c_str(), ds_.name.c_str()));
  Options(*body.front());
  out_.Statement(Read(ds_.name));
  // Column j holds its values from the diagonal down: row r of column j is its value r - j.
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds_.rowCount); ++r)
    for (std::size_t j = 0; j <= r && j < body.size(); ++j)
      out_.Data(Number(ValueAt(*body[j], r - j, ds_.missingValue), *body[j]) + " ");
  out_.End(":\n", false);
  return true;
}

bool Writer::DiagonalMatrix() {
  // At least two columns are needed, since column 0 holds no data and the last one is taken as the
  // diagonal.
  if (ds_.rowCount <= 0 || ds_.columns.size() < 2) return false;
  DataColumn& diagonal = *ds_.columns.back();
  // The matrix takes the name of its diagonal column, replacing the data set's own name. This must
  // come before the DELETE and the declaration, which both use it.
  ds_.name = std::string(Utf8Prefix(diagonal.name, 90));
  Delete(ds_.name);
  const std::string rows = RowIdentifiers(true);
  out_.Statement(Sprintf("DIAGONALMATRIX [rows=%s] %s", rows.c_str(), ds_.name.c_str()));
  Options(diagonal);
  out_.Statement(Read(ds_.name));
  Values(diagonal, 0, static_cast<std::size_t>(ds_.rowCount));
  out_.End(":\n", false);
  return true;
}

// The classification of a table's value columns: one level per column, its values and
// labels by the data set's naming mode.
void Writer::ClassificationFactor(const std::vector<DataColumn*>& valueColumns, bool numericNames) {
  std::vector<std::string> levels, labels;
  // Mode 1 gives levels only, mode 2 labels only and mode 3 both. In other modes both lists stay
  // empty and the factor gets just its number of levels.
  const int mode = ds_.namingMode;
  for (DataColumn* c : valueColumns) {
    if (mode == 1 || mode == 3) {
      double v = c->headingValue;
      if (mode == 1 || numericNames) {
        // The name counts as a number only if it is one to its last character: "12" gives level
        // 12, while "12a" stops at position 2 of 3 and leaves the heading value.
        const LeadingNumber n = ReadLeadingNumber(c->name);
        if (n.found && !n.outOfRange && n.end == c->name.size()) v = n.value;
        else if (mode == 1 && !numericNames) v = c->headingValue;
      }
      levels.push_back(FormatMorvaskNumber(v, ds_.missingValue, false));
    }
    if (mode == 2) labels.push_back(c->name);
    if (mode == 3) labels.push_back(c->alternativeName.empty() ? c->name : c->alternativeName);
  }
  LevelsAndLabels(valueColumns.size(), levels, labels, "");
  out_.Statement("] " + ds_.secondName + "\n");
}

bool Writer::OneWayTables() {
  const auto columns = DataColumns();
  if (columns.empty()) return false;
  DataColumn& first = *columns.front();
  std::string classification;
  // A factor in front classifies all the tables. Otherwise a factor is generated with one level
  // per row, so that each table still has a classification.
  if (first.IsFactor()) {
    Factor(first, 0);
    classification = first.name;
  } else {
    classification = Sprintf("_tfc_%li", static_cast<long>(++tableFactorCounter_));
    out_.Statement("FACTOR [modify=yes;");
    out_.Statement(Sprintf("levels=%li] %s\n", static_cast<long>(ds_.rowCount), classification.c_str()));
  }
  for (DataColumn* c : columns) {
    // Further factors are skipped, while the first column of any other kind than a table body ends
    // the list.
    if (c->IsFactor()) continue;
    if (c->kind != ColumnKind::TableBody) break;
    out_.Statement("DELETE [redefine=yes] " + c->name + "\nTABLE [");
    out_.Statement("class=" + classification + ";margins=no] " + c->name);
    if (c->decimals >= 0) out_.Statement(Sprintf(" ; decimals=%li", static_cast<long>(c->decimals)));
    if (!c->description.empty()) out_.Statement("; extra='" + QuoteMorvaskText(c->description, 90) + "'");
    if (c->displayFormat == DisplayFormat::Date) out_.Statement(Sprintf("; drep=%li", static_cast<long>(c->dateLayout)));
    out_.Statement(Read(c->name));
    Values(*c);
    out_.Data(":\n");
  }
  return true;
}

bool Writer::TwoWayTable() {
  const auto columns = DataColumns();
  auto first = std::find_if(columns.begin(), columns.end(), [](const DataColumn* c) {
    return c->kind == ColumnKind::Factor || c->kind == ColumnKind::TableBody;
  });
  if (first == columns.end()) return false;
  std::string rowFactor;
  if ((*first)->IsFactor()) {
    // An unchanged factor is not declared again; the table then refers to it by name only.
    if ((*first)->changed) Factor(**first, 0);
    rowFactor = (*first)->name;
  } else {
    rowFactor = Sprintf("_tf1_%li", static_cast<long>(++tableFactorCounter_));
    out_.Statement(Sprintf("FACTOR [modify=yes;levels=%li] %s\n", static_cast<long>(ds_.rowCount), rowFactor.c_str()));
  }
  std::vector<DataColumn*> body;
  for (DataColumn* c : columns)
    if (c->kind == ColumnKind::TableBody) body.push_back(c);
  if (body.empty()) return false;
  // The TABLE statement names this factor in its class list, so it has to be written first.
  ClassificationFactor(body, false);
  out_.Statement("DELETE [redefine=yes] " + ds_.name + "\nTABLE [");
  out_.Statement("class=" + rowFactor + "," + ds_.secondName + ";margins=no] " + ds_.name);
  Options(*body.front());
  out_.Statement(Read(ds_.name));
  // The values follow the class list with the column factor changing fastest: 2 rows of 3 columns
  // go out as the three values of row 0, then those of row 1.
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds_.rowCount); ++r)
    for (DataColumn* c : body) out_.Data(Number(ValueAt(*c, r, ds_.missingValue), *c) + " ");
  out_.Data(":\n");
  return true;
}

bool Writer::MultiWayTable() {
  const auto columns = DataColumns();
  auto first = std::find_if(columns.begin(), columns.end(), [](const DataColumn* c) {
    return c->kind == ColumnKind::Factor || c->kind == ColumnKind::TableBody;
  });
  // Unlike the two-way form, this one makes up no factor: the columns must begin with one.
  if (first == columns.end() || !(*first)->IsFactor()) return false;
  Delete(ds_.name);
  std::vector<DataColumn*> factors, body;
  for (DataColumn* c : columns) {
    if (c->IsFactor()) {
      factors.push_back(c);
      if (c->changed) Factor(*c, 0);
    } else if (c->kind == ColumnKind::TableBody) {
      body.push_back(c);
    }
  }
  if (body.empty()) return false;
  std::vector<DataColumn*> levels = body;
  // With margins the last body column is the margin and gets no level of its own, but its values
  // are still written below. Four body columns then give 3 levels and 4 values per row. A single
  // column is kept, so that the factor has a level.
  if (ds_.hasMargins && levels.size() > 1) levels.pop_back();
  ClassificationFactor(levels, true);
  out_.Statement("TABLE [class=");
  for (std::size_t i = 0; i < factors.size(); ++i) out_.Statement((i ? "," : "") + factors[i]->name);
  out_.Statement(Sprintf(ds_.hasMargins ? ",%s;margins=yes] %s" : ",%s;margins=no] %s", ds_.secondName.c_str(),
                         ds_.name.c_str()));
  const DataColumn& v = *body.front();
  if (v.decimals >= 0) out_.Statement(Sprintf("; decimals=%li", static_cast<long>(v.decimals)));
  if (!v.description.empty()) out_.Statement("; extra='" + QuoteMorvaskText(v.description, 90) + "'");
  // Limits at or below the missing value count as not set and are left out.
  if (v.minimum > ds_.missingValue) out_.Statement(Sprintf("; min=%.12g", v.minimum));
  if (v.maximum > ds_.missingValue) out_.Statement(Sprintf("; max=%.12g", v.maximum));
  if (v.displayFormat == DisplayFormat::Date) out_.Statement(Sprintf("; drep=%li", static_cast<long>(v.dateLayout)));
  out_.Statement(Read(ds_.name));
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds_.rowCount); ++r)
    for (DataColumn* c : body) out_.Data(Number(ValueAt(*c, r, ds_.missingValue), *c) + " ");
  out_.Data(":\n");
  return true;
}

bool Writer::Table() {
  bool ok;
  // Variants 1 and 2 have their own forms, and any other value is written as a multi-way table.
  if (ds_.tableVariant == 1) ok = OneWayTables();
  else if (ds_.tableVariant == 2) ok = TwoWayTable();
  else ok = MultiWayTable();
  out_.End("\n");
  return ok;
}

bool Writer::Scalars() {
  bool any = false;
  for (DataColumn* c : DataColumns()) {
    if (c->kind != ColumnKind::Scalar) continue;
    any = true;
    out_.Statement("DELETE [redefine=yes] " + c->name + "\nSCALAR " + c->name + "; ");
    // A scalar is the first value of its column; a column with no values gives "*".
    out_.Statement(Number(ValueAt(*c, 0, ds_.missingValue), *c));
    Options(*c);
    out_.Statement("\n");
  }
  out_.End("\n");
  return any;
}

// Text for a comment between double quotes: no double quote, no line end.
std::string CommentText(std::string_view text) {
  // Unwanted characters are dropped, not made blanks. A double quote left in would close the
  // comment and turn the rest of the path into statements.
  std::string out;
  for (char c : text)
    if (c != '"' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out.push_back(c);
  return out;
}

// All names are settled before the first statement goes out, because the same name is repeated in
// DELETE, declaration, READ and pointer lists and must be identical in each.
bool Writer::Write() {
  const StructureKind kind = ds_.structureKind;
  // In these kinds each column is a structure of its own and needs a name, so an empty one gets a
  // default. In the others the data set itself is the named structure.
  const bool columnNames = kind == StructureKind::Columns || kind == StructureKind::DiagonalMatrix ||
                           kind == StructureKind::Scalars || (kind == StructureKind::Table && ds_.tableVariant == 1);
  for (std::size_t i = 1; i < ds_.columns.size(); ++i) {
    DataColumn& c = *ds_.columns[i];
    if (c.name.empty() && columnNames) c.name = state_.DefaultName();
    if (!c.name.empty()) MakeCommandIdentifier(c.name, state_);
  }
  if (!columnNames && ds_.name.empty()) ds_.name = state_.DefaultName();
  if (!ds_.name.empty()) MakeCommandIdentifier(ds_.name, state_);
  if (!ds_.secondName.empty()) MakeCommandIdentifier(ds_.secondName, state_);

  if (!ds_.sourcePath.empty()) out_.Statement("\"Data taken from File: " + CommentText(ds_.sourcePath) + "\"\n\n");
  if (!state_.subtitle.empty()) {
    // The subtitle is read as in-line data into a text of its own and printed, ahead of the
    // structures.
    out_.Statement("DELETE [Redefine=yes] _stitle_ : TEXT _stitle_ : READ [print=*] _stitle_\n");
    out_.Data("'" + QuoteMorvaskText(state_.subtitle, 180) + "'");
    out_.Statement(":\nPRINT [IPrint=*] _stitle_; Just=Left\n");
  }
  bool ok = false;
  switch (kind) {
    case StructureKind::Columns: ok = Columns(); break;
    case StructureKind::Matrix: ok = Matrix(); break;
    case StructureKind::SymmetricMatrix: ok = SymmetricMatrix(); break;
    case StructureKind::DiagonalMatrix: ok = DiagonalMatrix(); break;
    case StructureKind::Table: ok = Table(); break;
    case StructureKind::Scalars: ok = Scalars(); break;
  }
  // The pointer comes last, when the columns it lists have been declared. Its name passes through
  // the same identifier rules as the others.
  if (!state_.options.pointerName.empty()) {
    std::string pointer = state_.options.pointerName;
    MakeCommandIdentifier(pointer, state_);
    out_.Statement("DELETE [redefine=yes] " + pointer + "\n");
    out_.Statement("POINTER " + pointer + "; !p(");
    const auto columns = DataColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) out_.Statement((i ? "," : "") + columns[i]->name);
    out_.Statement(")\n\n");
  }
  return ok;
}

}  // namespace

// Notes come first in the file, then the data set's block and last the closing statement. That
// statement is written even if the block failed; the result reports only the block.
bool WriteMorvaskCommandFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink) {
  CommandText out(sink);
  // What the reader left for the top of the file (a transport file's overflowed values).
  for (const std::string& note : state.commandFileNotes) out.Data(note);
  Writer writer(state, dataSet, out);
  const bool ok = writer.Write();
  // One closing form at most is written, and the order decides: ENDBREAK goes before both RETURN
  // forms, and the path test goes before the option that leaves out RETURN.
  if (state.options.breakFlag) out.Statement("ENDBREAK\n\n");
  else if (target.path.string().find("Q58T") != std::string::npos) out.Statement("RETURN [CLOSE=yes;DELETE=yes]\n\n");
  else if (!state.options.noReturn) out.Statement("RETURN [CLOSE=yes]\n\n");
  // The closing statement is still pending at this point and would be lost without this call.
  out.Flush();
  return ok;
}

}  // namespace tolvar::converter
