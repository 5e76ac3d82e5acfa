// Writing a dBase III table: one character, numeric or date field per column, one record per
// row, texts in Windows-1252 (language driver 0x57).
//
// Numbers are written so that they read back as the same number: each numeric field has as
// many decimals as its values need, a value that does not fit the field that way is written
// in exponent form, and only one whose exponent form does not fit either is rounded (said).
// Date columns become date fields.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/foreign_fields.h"
#include "converter/core/row_stream.h"
#include "converter/core/text_format.h"
#include "converter/formats/dbase/dbase_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

namespace tolvar::converter {
namespace {

constexpr std::uint8_t kAnsiLanguageDriver = 0x57;
constexpr std::size_t kNameLength = 10;
constexpr std::uint32_t kDateFieldLength = 8;  // "YYYYMMDD"
// The characters of a number: the field's last byte stays blank.
constexpr std::size_t kNumberRoom = dbf::kMaxNumericField - 1;

enum class FieldType { Character, Numeric, Date };

struct OutField {
  const DataColumn* column = nullptr;
  FieldType type = FieldType::Numeric;
  std::string name;
  std::uint32_t length = 1;   // the field's bytes
  std::int32_t decimals = 0;  // of the descriptor, and of every number written in fixed form
  std::uint32_t offset = 0;
  Cp1252Texts texts;
  bool exponent = false;     // a number was written in exponent form
  bool rounded = false;      // a number was rounded to fit
  bool timeDropped = false;  // a date had a time of day
  bool undated = false;      // a date had no calendar date a date field can hold
};

// The number a numeric or date field holds in row r: a value, a factor's level value or
// code; nothing for a blank field.
std::optional<double> NumberAt(const DataSet& ds, const DataColumn& c, std::int64_t r) {
  std::int64_t index = r;
  if (c.kind == ColumnKind::SymmetricColumn) {
    // Matrix column k holds the rows from k on.
    const std::int64_t first = c.position - ds.labelColumnCount;
    if (r < first) return std::nullopt;
    index = r - first;
  }
  if (index < 0 || index >= c.ValueCount() || IsTextKind(c.kind)) return std::nullopt;
  const double v = c.numbers[static_cast<std::size_t>(index)];
  if (v <= ds.missingValue) return std::nullopt;
  if (!c.IsFactor()) return IsNumericKind(c.kind) ? std::optional<double>(v) : std::nullopt;
  const bool whole = v >= 1 && v == std::floor(v);
  if (c.levelKind == LevelKind::CodesOnly) return v;
  if (c.levelKind != LevelKind::LevelValues || !whole || v > static_cast<double>(c.levelValues.size()))
    return std::nullopt;
  const double level = c.levelValues[static_cast<std::size_t>(v) - 1];
  if (level <= ds.missingValue) return std::nullopt;
  return level;
}

// The shortest fixed text that reads back as the value, split where the decimals begin.
struct FixedForm {
  std::size_t integerChars = 0;  // sign and integer digits
  std::int32_t decimals = 0;
  bool fits = false;      // within a numeric field at all
  std::size_t digits = 0;  // from the first that is not 0
};

FixedForm FixedFormOf(double v) {
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  const std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  const std::size_t point = text.find('.');
  FixedForm f;
  f.integerChars = point == std::string_view::npos ? text.size() : point;
  f.decimals = point == std::string_view::npos ? 0 : static_cast<std::int32_t>(text.size() - point - 1);
  f.fits = r.ec == std::errc() && text.size() <= kNumberRoom;
  const std::size_t first = text.find_first_of("123456789");
  if (first != std::string_view::npos) f.digits = text.size() - first - (point != std::string_view::npos && point > first);
  return f;
}

std::size_t FixedWidth(const FixedForm& f, std::int32_t decimals) {
  return f.integerChars + (decimals > 0 ? static_cast<std::size_t>(decimals) + 1 : 0);
}

bool WrittenFixed(const FixedForm& f, std::int32_t decimals) {
  return f.fits && f.decimals <= decimals && FixedWidth(f, decimals) <= kNumberRoom;
}

// The shortest exponent form of a number, or the exponent form rounded to fit (`rounded`
// set).
std::string ExponentText(double v, bool& rounded) {
  char buffer[400];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
  if (static_cast<std::size_t>(r.ptr - buffer) <= kNumberRoom) return std::string(buffer, r.ptr);
  rounded = true;
  for (int precision = 16; precision >= 0; --precision) {
    r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, precision);
    if (static_cast<std::size_t>(r.ptr - buffer) <= kNumberRoom) return std::string(buffer, r.ptr);
  }
  return std::string(kNumberRoom, '*');
}

// The text of a number in a field of `decimals` decimals: the fixed form when it is exact,
// else the exponent form (`exponent` set; `rounded` set when it had to be rounded).
std::string NumberText(double v, std::int32_t decimals, bool& exponent, bool& rounded) {
  if (WrittenFixed(FixedFormOf(v), decimals)) {
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
  }
  exponent = true;
  return ExponentText(v, rounded);
}

// What the values of a numeric field need, gathered a value at a time: how many have each
// fixed form (by decimals and integer characters) and the longest exponent form of those.
class NumberSizes {
 public:
  void Add(double v) {
    ++count_;
    const FixedForm f = FixedFormOf(v);
    bool rounded = false;
    if (!f.fits) {
      unfit_ = std::max(unfit_, ExponentText(v, rounded).size());
      return;
    }
    Form& form = forms_[static_cast<std::size_t>(f.decimals)][f.integerChars];
    ++form.count;
    // The digits of the fixed form read back as the number, so the shortest exponent form has
    // no more of them: sign, digits, point and an exponent of two digits at most (the
    // magnitude of a number whose fixed form fits) bound its length.
    const std::size_t bound = (v < 0 ? 1 : 0) + std::max<std::size_t>(f.digits, 1) + 1 + 4;
    if (bound > form.exponent) form.exponent = std::max(form.exponent, ExponentText(v, rounded).size());
  }

  // The decimals of the field: the count that lets the most values be written exactly in
  // fixed form (fewer on a tie, for a narrower field); at least one when any value must
  // take the exponent form, so that readers take the field as one of reals.
  std::int32_t Decimals() const {
    std::int32_t best = 0;
    std::int64_t bestCount = 0;
    for (std::int32_t d = 0; d < kForms; ++d) {
      if (d > 0 && !AnyWithDecimals(d)) continue;
      std::int64_t count = 0;
      Each([&](std::int32_t decimals, std::size_t integerChars, const Form& form) {
        if (Fixed(decimals, integerChars, d)) count += form.count;
      });
      if (count > bestCount) {
        best = d;
        bestCount = count;
      }
    }
    if (bestCount < count_ && best == 0) best = 1;
    return best;
  }

  // The longest text of a value in a field of `decimals` decimals, at least 1.
  std::size_t Width(std::int32_t decimals) const {
    std::size_t w = std::max<std::size_t>(1, unfit_);
    Each([&](std::int32_t d, std::size_t integerChars, const Form& form) {
      w = std::max(w, Fixed(d, integerChars, decimals) ? FixedWidth(FixedForm{integerChars, d, true}, decimals)
                                                       : form.exponent);
    });
    return w;
  }

 private:
  // A fixed form within a numeric field has at most kNumberRoom characters: fewer decimals
  // and integer characters.
  static constexpr std::int32_t kForms = static_cast<std::int32_t>(kNumberRoom) + 1;
  struct Form {
    std::int64_t count = 0;
    std::size_t exponent = 0;  // the longest exponent form
  };

  static bool Fixed(std::int32_t decimals, std::size_t integerChars, std::int32_t d) {
    return WrittenFixed(FixedForm{integerChars, decimals, true}, d);
  }
  bool AnyWithDecimals(std::int32_t d) const {
    const auto& row = forms_[static_cast<std::size_t>(d)];
    return std::any_of(row.begin(), row.end(), [](const Form& f) { return f.count > 0; });
  }
  template <typename F>
  void Each(F f) const {
    for (std::int32_t d = 0; d < kForms; ++d)
      for (std::size_t i = 0; i < static_cast<std::size_t>(kForms); ++i)
        if (forms_[static_cast<std::size_t>(d)][i].count > 0) f(d, i, forms_[static_cast<std::size_t>(d)][i]);
  }

  std::array<std::array<Form, kForms>, kForms> forms_{};
  std::int64_t count_ = 0;
  std::size_t unfit_ = 0;  // the longest exponent form of a value with no fixed form that fits
};

// Layouts 36 to 40 show a time of day, a duration or the number: no day of the calendar.
bool IsDateColumn(const DataColumn& c) {
  if (c.displayFormat != DisplayFormat::Date) return false;
  const std::int32_t layout = ColumnDateStyle(c).layout;
  return layout < 36 || layout > 40;
}

// "YYYYMMDD" of a day number, or nothing when the day is outside the years 1600 to 9999.
std::optional<std::string> DateFieldText(double v, const DataColumn& c) {
  DateStyle style = ColumnDateStyle(c);
  double dayCount = std::floor(v);
  if (style.base == 0) dayCount = SpreadsheetDayToDayCount(dayCount, kMissingValue);
  const std::string iso = FormatDateText(dayCount, DateStyle{1, 27});
  if (iso.size() != 10 || iso[4] != '-' || iso[0] < '0' || iso[0] > '9') return std::nullopt;
  return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
}

// A field's type, and (gathered from the rows) its numbers' sizes or its texts' longest.
struct FieldSurvey {
  FieldType type = FieldType::Numeric;
  NumberSizes numbers;
  std::size_t longest = 1;  // a character field's longest text, in bytes
  Cp1252Texts sizes;
};

FieldType TypeOf(const DataColumn& c) {
  if (IsTextKind(c.kind) || (c.IsFactor() && c.levelKind == LevelKind::TextLabels)) return FieldType::Character;
  return IsDateColumn(c) ? FieldType::Date : FieldType::Numeric;
}

// The value of row r as the field's text, or nothing for a blank field.
std::optional<std::string> FieldText(const DataSet& ds, OutField& f, std::int64_t r) {
  const DataColumn& c = *f.column;
  if (f.type == FieldType::Character) {
    if (IsTextKind(c.kind)) {
      std::int64_t index = r;
      if (c.kind == ColumnKind::SymmetricColumn) index = r - (c.position - ds.labelColumnCount);
      if (index < 0 || index >= c.ValueCount()) return std::nullopt;
      return f.texts.Encode(c.texts[static_cast<std::size_t>(index)]);
    }
    if (r >= c.ValueCount()) return std::nullopt;
    const double code = c.numbers[static_cast<std::size_t>(r)];
    if (code < 1 || code != std::floor(code) || code > static_cast<double>(c.labels.size())) return std::nullopt;
    return f.texts.Encode(c.labels[static_cast<std::size_t>(code) - 1]);
  }
  const std::optional<double> v = NumberAt(ds, c, r);
  if (!v) return std::nullopt;
  if (f.type == FieldType::Numeric) return NumberText(*v, f.decimals, f.exponent, f.rounded);
  if (*v != std::floor(*v)) f.timeDropped = true;
  std::optional<std::string> date = DateFieldText(*v, c);
  if (!date) f.undated = true;
  return date;
}

void PutLe(std::string& out, std::size_t at, std::uint64_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

void WarnOfChanges(ConverterState& state, const std::vector<OutField>& fields) {
  for (const OutField& f : fields) {
    const char* name = f.column->name.c_str();
    WarnOfFieldName(state, f.column->name, f.name, kNameLength, "the dBase table");
    f.texts.WarnOfReplaced(state, "Texts of column " + f.column->name, "a dBase table");
    if (f.exponent)
      state.Warn(Sprintf("Warning: Numbers of column %s did not fit their dBase field and were written in exponent form!\n",
                         name));
    if (f.rounded)
      state.Warn(Sprintf("Warning: Numbers of column %s need more digits than a dBase field of %u characters holds and "
                         "were rounded!\n",
                         name, static_cast<unsigned>(kNumberRoom)));
    if (f.timeDropped)
      state.Warn(Sprintf("Warning: Times of day in column %s were dropped: a dBase date field holds the day only!\n", name));
    if (f.undated)
      state.Warn(Sprintf("Warning: Dates of column %s before 1600 or after 9999 were left blank!\n", name));
  }
}

// The table written a block of rows at a time. Each numeric field's width and decimals, each
// character field's width and the record count in the header come from a survey of the rows.
class DbfBlocks : public BlockWriter {
 public:
  DbfBlocks(ConverterState& state, const DataSet& ds, OutputSink& sink) : state_(state), sink_(sink) {
    for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
      const DataColumn& c = *ds.ColumnAt(p);
      FieldSurvey& survey = surveys_.emplace_back();
      survey.type = TypeOf(c);
      if (survey.type == FieldType::Character && c.IsFactor())
        for (const std::string& label : c.labels) survey.longest = std::max(survey.longest, survey.sizes.Encode(label).size());
    }
  }

  bool WantsSurvey() const override { return true; }  // for the record count at least

  bool Survey(const DataSet& block) override {
    records_ += block.rowCount;
    for (std::int32_t p = 1; p <= block.ColumnCount(); ++p) {
      const DataColumn& c = *block.ColumnAt(p);
      FieldSurvey& survey = surveys_[static_cast<std::size_t>(p - 1)];
      if (survey.type == FieldType::Numeric) {
        for (std::int64_t r = 0; r < block.rowCount; ++r)
          if (const std::optional<double> v = NumberAt(block, c, r)) survey.numbers.Add(*v);
      } else if (survey.type == FieldType::Character && IsTextKind(c.kind) && survey.longest < dbf::kMaxCharacterField) {
        for (std::size_t i = 0; i < c.texts.size(); ++i)
          survey.longest = std::max(survey.longest, survey.sizes.Encode(c.texts[i]).size());
      }
    }
    return true;
  }

  void Begin(const DataSet& ds) override {
    // The rows surveyed were read again: a file changed in between is not written.
    if (static_cast<std::size_t>(ds.ColumnCount()) != surveys_.size()) return;
    std::vector<std::string> names;
    for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
      const FieldSurvey& survey = surveys_[static_cast<std::size_t>(p - 1)];
      OutField f;
      f.column = ds.ColumnAt(p);
      f.type = survey.type;
      if (f.type == FieldType::Character) {
        f.length = static_cast<std::uint32_t>(std::clamp<std::size_t>(survey.longest + 1, 2, dbf::kMaxCharacterField));
      } else if (f.type == FieldType::Date) {
        f.length = kDateFieldLength;
      } else {
        f.decimals = survey.numbers.Decimals();
        f.length = static_cast<std::uint32_t>(
            std::clamp<std::size_t>(survey.numbers.Width(f.decimals) + 1, 2, dbf::kMaxNumericField));
      }
      f.offset = static_cast<std::uint32_t>(recordLength_);
      recordLength_ += f.length;
      names.push_back(f.column->name);
      fields_.push_back(std::move(f));
    }
    surveys_.clear();
    if (recordLength_ > dbf::kMaxRecordLength) return;  // said when the rows are done
    const std::vector<std::string> unique = UniqueFieldNames(names, kNameLength);
    for (std::size_t k = 0; k < fields_.size(); ++k) fields_[k].name = unique[k];

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string header(32, '\0');
    header[0] = 3;
    header[1] = static_cast<char>(local.tm_year & 0xFF);
    header[2] = static_cast<char>(local.tm_mon + 1);
    header[3] = static_cast<char>(local.tm_mday);
    PutLe(header, 4, static_cast<std::uint32_t>(records_), 4);
    PutLe(header, 8, 32 * fields_.size() + 33, 2);
    PutLe(header, 10, recordLength_, 2);
    header[29] = static_cast<char>(kAnsiLanguageDriver);
    for (const OutField& f : fields_) {
      std::string d(32, '\0');
      std::copy(f.name.begin(), f.name.end(), d.begin());
      d[11] = f.type == FieldType::Character ? 'C' : f.type == FieldType::Date ? 'D' : 'N';
      d[16] = static_cast<char>(f.length & 0xFF);
      d[17] = static_cast<char>(f.type == FieldType::Numeric ? f.decimals : 0);
      header += d;
    }
    header.push_back('\x0D');
    sink_.Write(header);
  }

  void Rows(const DataSet& block) override {
    if (fields_.empty() || recordLength_ > dbf::kMaxRecordLength) return;
    std::string record(recordLength_, ' ');
    for (std::int64_t r = 0; r < block.rowCount && sink_.ok(); ++r) {
      std::fill(record.begin(), record.end(), ' ');
      for (std::size_t k = 0; k < fields_.size(); ++k) {
        OutField& f = fields_[k];
        f.column = block.ColumnAt(static_cast<std::int32_t>(k) + 1);
        const std::optional<std::string> text = FieldText(block, f, r);
        if (!text) continue;
        // Texts and dates from the field's start; numbers end one byte before its end.
        const std::size_t room = f.type == FieldType::Date ? f.length : f.length - 1;
        const std::size_t n = std::min(text->size(), room);
        const std::size_t at = f.offset + (f.type == FieldType::Numeric ? room - n : 0);
        std::copy_n(text->begin(), n, record.begin() + static_cast<std::ptrdiff_t>(at));
      }
      sink_.Write(record);
    }
  }

  bool Finish(const DataSet&, std::int64_t) override {
    if (fields_.empty()) return false;
    if (recordLength_ > dbf::kMaxRecordLength) {
      state_.Print(Sprintf("Error: A dBase record of these columns would take %lu bytes; dBase allows %lu!\n",
                           static_cast<unsigned long>(recordLength_),
                           static_cast<unsigned long>(dbf::kMaxRecordLength)));
      return false;
    }
    WarnOfChanges(state_, fields_);
    return sink_.ok();
  }

 private:
  ConverterState& state_;
  OutputSink& sink_;
  std::vector<FieldSurvey> surveys_;  // of each column
  std::vector<OutField> fields_;
  std::int64_t records_ = 0;
  std::uint64_t recordLength_ = 1;
};

}  // namespace

std::unique_ptr<BlockWriter> OpenDbfBlocks(ConverterState& state, const DataSet& dataSet, const OutputTarget& target,
                                           OutputSink& sink) {
  (void)target;
  if (dataSet.ColumnCount() <= 0) return nullptr;
  return std::make_unique<DbfBlocks>(state, dataSet, sink);
}

bool WriteDbfFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink) {
  if (dataSet.rowCount <= 0 || dataSet.ColumnCount() <= 0) return false;
  return WriteAsOneBlock(state, &OpenDbfBlocks, dataSet, target, sink);
}

}  // namespace tolvar::converter
