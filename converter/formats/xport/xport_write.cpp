// Writing the data set as a SAS transport file of one member: the library and member
// headers, a NAMESTR per column and the observations, every record 80 bytes. Factors with
// labels and texts become character variables, everything else numeric; dates get a SAS
// date, time or datetime format and SAS's own day numbers.
#include "converter/core/day_numbers.h"
#include "converter/core/foreign_fields.h"
#include "converter/core/row_stream.h"
#include "converter/core/text_format.h"
#include "converter/formats/xport/xport_format.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>

namespace tolvar::converter {
namespace {

using namespace xport;

constexpr double kSpreadsheetDayZero = 21916;  // 1 January 1960 as a spreadsheet day number

enum class DateKind { None, Date, DateTime, Time };

constexpr std::size_t kLongestText = 200;  // bytes of a character variable

// The longest of texts or labels in Windows-1252, gathered a text at a time.
struct TextLength {
  std::size_t longest = 1;
  Cp1252Texts sizes;
  void Add(std::string_view text) { longest = std::max(longest, sizes.Encode(text).size()); }
  bool Full() const { return longest >= kLongestText; }
  std::size_t Length() const { return std::min(longest, kLongestText); }
};

// The date format of a date column, when its layout says it; a time layout leaves it to the
// values (`TimeValues`).
std::optional<DateKind> DateKindOfLayout(std::int32_t layout) {
  if (layout < 33 || layout == 40) return DateKind::Date;
  if (layout < 36) return DateKind::DateTime;
  return std::nullopt;
}

// The date format of a column of times, gathered a value at a time: a date and time when any
// value has a day, a time when there are values, `None` when there are none to look at.
struct TimeValues {
  bool any = false, days = false;
  void Add(double v, double missing) {
    if (v <= missing) return;
    any = true;
    if (v > 60 && v - kSpreadsheetDayZero >= 60) days = true;
  }
  DateKind Kind() const { return days ? DateKind::DateTime : any ? DateKind::Time : DateKind::None; }
};

struct OutColumn {
  const DataColumn* column = nullptr;
  bool character = false;
  std::size_t length = 8;
  std::size_t position = 0;
  std::int64_t symmetricOffset = 0;  // rows above a symmetric matrix column's first value
  DateKind date = DateKind::None;
  std::string name;
  Cp1252Texts texts;
  std::int64_t underflows = 0, overflows = 0;  // numbers written as 0, as missing
  // Gathered from the rows (none when the labels or level values say it): a text column's
  // longest text, a time column's kind of values.
  std::optional<TextLength> textLength;
  std::optional<TimeValues> times;
  bool surveyed = false;
};

std::string Padded(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, n));
  s.resize(n, ' ');
  return s;
}

void PutU16(std::string& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<char>(v >> 8);
  b[at + 1] = static_cast<char>(v & 0xFF);
}
void PutU32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The member name: the output file's name up to its first ".", at most 8 characters.
std::string MemberName(const std::filesystem::path& output) {
  std::string base = output.filename().string();
  base = base.substr(0, std::min<std::size_t>(base.find('.'), 8));
  if (base.empty()) return "MORVASK ";
  base.resize(8, ' ');
  for (char& c : base) c = c == ' ' ? '_' : IsNameCharacter(c) ? c : 'X';
  return base;
}

// A spreadsheet day number as SAS counts it: days (or seconds, to the nearest millisecond, as
// the text writers show them: a day fraction is seldom a whole number of them) from 1 January
// 1960, before 1900 too.
double SasDateValue(double v, const OutColumn& out, double missing) {
  if (out.date == DateKind::Time) {
    if (v > 60) v -= kSpreadsheetDayZero;
  } else {
    v = SpreadsheetDayToDayCount(v, missing);
    if (v <= missing) return v;
    v -= SasDayZero();
  }
  return out.date == DateKind::Date ? v : std::round(v * 86'400'000.0) / 1000.0;
}

std::string NamestrRecord(const OutColumn& out, std::size_t number, Cp1252Texts& descriptions) {
  const DataColumn& c = *out.column;
  std::string b(kNamestr, '\0');
  PutU16(b, 0, out.character ? 2 : 1);
  PutU16(b, 4, static_cast<std::uint16_t>(out.length));
  PutU16(b, 6, static_cast<std::uint16_t>(number));
  b.replace(8, 8, Padded(out.name, 8));
  b.replace(16, 40, Padded(descriptions.Encode(c.description), 40));
  std::string format(8, ' ');
  std::uint16_t width = 0;
  switch (out.date) {
    case DateKind::Date: format = "DATE    "; width = 9; break;
    case DateKind::DateTime: format = "DATETIME"; width = 20; break;
    case DateKind::Time: format = "TIME    "; width = 8; break;
    case DateKind::None: break;
  }
  b.replace(56, 8, format);
  PutU16(b, 64, width);
  PutU16(b, 66, !out.character && c.decimals >= 0 && out.date == DateKind::None ? static_cast<std::uint16_t>(c.decimals) : 0);
  b.replace(72, 8, format);
  PutU16(b, 80, width);
  PutU32(b, 84, static_cast<std::uint32_t>(out.position));
  b.replace(88, 52, std::string(52, ' '));
  return b;
}

std::string PaddingTo80(std::size_t written) {
  return std::string(written % kRecord == 0 ? 0 : kRecord - written % kRecord, ' ');
}

// The transport file written a block of rows at a time. Each text column's length and each
// time column's format (time, or date and time) come from a survey of the rows.
class XportBlocks : public BlockWriter {
 public:
  XportBlocks(ConverterState& state, const DataSet& ds, const OutputTarget& target, OutputSink& sink)
      : state_(state), target_(target), sink_(sink), missing_(ds.missingValue) {
    for (std::int32_t k = 1; k <= ds.ColumnCount(); ++k) {
      const DataColumn& c = *ds.ColumnAt(k);
      OutColumn& out = columns_.emplace_back();
      out.character = IsTextKind(c.kind) || (c.IsFactor() && c.levelKind == LevelKind::TextLabels);
      if (c.kind == ColumnKind::SymmetricColumn) out.symmetricOffset = std::max(0, c.position - ds.labelColumnCount);
      if (out.character) {
        out.textLength.emplace();
        out.surveyed = !c.IsFactor();
        if (c.IsFactor())
          for (const std::string& label : c.labels) out.textLength->Add(label);
      } else if (c.displayFormat == DisplayFormat::Date) {
        if (const std::optional<DateKind> kind = DateKindOfLayout(c.dateLayout)) {
          out.date = *kind;
        } else {
          out.times.emplace();
          out.surveyed = !(c.IsFactor() && c.levelKind == LevelKind::LevelValues);
          if (!out.surveyed)
            for (double v : c.levelValues) out.times->Add(v, missing_);
        }
      }
    }
  }

  bool WantsSurvey() const override { return More(); }

  bool Survey(const DataSet& block) override {
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      OutColumn& out = columns_[k];
      const DataColumn& c = *block.ColumnAt(static_cast<std::int32_t>(k) + 1);
      if (!out.surveyed) continue;
      if (out.textLength) {
        for (std::size_t i = 0; i < c.texts.size() && !out.textLength->Full(); ++i) out.textLength->Add(c.texts[i]);
      } else if (out.times) {
        for (std::size_t i = 0; i < c.numbers.size() && !out.times->days; ++i) out.times->Add(c.numbers[i], missing_);
      }
    }
    return More();
  }

  void Begin(const DataSet& ds) override {
    // The rows surveyed were read again: a file changed in between is not written.
    changed_ = static_cast<std::size_t>(ds.ColumnCount()) != columns_.size();
    if (changed_) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string stamp = TimeStamp(local);
    std::size_t position = 0;
    std::vector<std::string> wanted;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      // The data set surveyed may have been read again since.
      OutColumn& out = columns_[k];
      out.column = ds.ColumnAt(static_cast<std::int32_t>(k) + 1);
      out.length = out.textLength ? out.textLength->Length() : 8;
      if (out.times) out.date = out.times->Kind();
      out.position = position;
      position += out.length;
      wanted.push_back(out.column->name);
    }
    const std::vector<std::string> names = UniqueFieldNames(wanted, 8);
    for (std::size_t i = 0; i < columns_.size(); ++i) columns_[i].name = names[i];
    observationLength_ = position;

    sink_.Write("HEADER RECORD*******LIBRARY HEADER RECORD!!!!!!!000000000000000000000000000000  ");
    sink_.Write(Padded("SAS     SAS     SASLIB  6.12    WIN_NT", 64) + stamp);
    sink_.Write(stamp + std::string(64, ' '));
    sink_.Write("HEADER RECORD*******MEMBER  HEADER RECORD!!!!!!!000000000000000001600000000140  ");
    sink_.Write("HEADER RECORD*******DSCRPTR HEADER RECORD!!!!!!!000000000000000000000000000000  ");
    sink_.Write(Padded("SAS     " + MemberName(target_.path) + "SASDATA 6.12    WIN_NT", 64) + stamp);
    sink_.Write(stamp + std::string(64, ' '));
    sink_.Write(
        Sprintf("HEADER RECORD*******NAMESTR HEADER RECORD!!!!!!!000000%04zu00000000000000000000  ", columns_.size()));
    for (std::size_t i = 0; i < columns_.size(); ++i) sink_.Write(NamestrRecord(columns_[i], i + 1, descriptions_));
    sink_.Write(PaddingTo80(columns_.size() * kNamestr));
    sink_.Write("HEADER RECORD*******OBS     HEADER RECORD!!!!!!!000000000000000000000000000000  ");
  }

  void Rows(const DataSet& block) override {
    if (changed_) return;
    const double missing = missing_;
    const IbmBytes missingPattern{'.', 0, 0, 0, 0, 0, 0, 0};
    std::string row(observationLength_, ' ');
    for (std::int64_t r = 0; r < block.rowCount && sink_.ok(); ++r) {
      for (std::size_t k = 0; k < columns_.size(); ++k) {
        OutColumn& out = columns_[k];
        const DataColumn& c = *block.ColumnAt(static_cast<std::int32_t>(k) + 1);
        char* field = row.data() + out.position;
        if (out.character) {
          std::string text;
          if (c.IsFactor()) {
            const double code =
                r < static_cast<std::int64_t>(c.numbers.size()) ? c.numbers[static_cast<std::size_t>(r)] : missing;
            if (code >= 1 && code <= static_cast<double>(c.labels.size()))
              text = out.texts.Encode(c.labels[static_cast<std::size_t>(code) - 1]);
          } else if (r < static_cast<std::int64_t>(c.texts.size())) {
            text = out.texts.Encode(c.texts[static_cast<std::size_t>(r)]);
          }
          std::fill(field, field + out.length, ' ');
          std::copy_n(text.begin(), std::min(text.size(), out.length), field);
          continue;
        }
        double v = missing;
        const std::int64_t at = r - out.symmetricOffset;
        if (at >= 0 && at < static_cast<std::int64_t>(c.numbers.size())) v = c.numbers[static_cast<std::size_t>(at)];
        if (c.IsFactor()) {
          if (v < 1) v = missing;
          else if (c.levelKind == LevelKind::LevelValues)
            v = v <= static_cast<double>(c.levelValues.size()) ? c.levelValues[static_cast<std::size_t>(v) - 1] : missing;
        }
        IbmBytes bytes = missingPattern;
        if (v > missing && out.date != DateKind::None) v = SasDateValue(v, out, missing);
        if (v > missing) {
          Fit fit;
          bytes = IeeeToXport(v, &fit);
          out.underflows += fit == Fit::Underflow;
          out.overflows += fit == Fit::Overflow;
        }
        std::copy(bytes.begin(), bytes.end(), field);
      }
      sink_.Write(row);
    }
  }

  bool Finish(const DataSet&, std::int64_t rows) override {
    if (changed_) return false;
    sink_.Write(PaddingTo80(static_cast<std::size_t>(rows) * observationLength_));
    constexpr std::string_view kFile = "a SAS transport file";
    descriptions_.WarnOfReplaced(state_, "Column descriptions", kFile);
    for (const OutColumn& out : columns_) {
      const std::string& name = out.column->name;
      WarnOfFieldName(state_, name, out.name, 8, "the SAS transport file");
      out.texts.WarnOfReplaced(state_, "Texts of column " + name, kFile);
      if (out.underflows > 0)
        state_.Warn(Sprintf("Warning: %lld values of column %s too close to 0 for a SAS transport file were written "
                            "as 0!\n",
                            static_cast<long long>(out.underflows), name.c_str()));
      if (out.overflows > 0)
        state_.Warn(Sprintf("Warning: %lld values of column %s too large for a SAS transport file were written as "
                            "missing!\n",
                            static_cast<long long>(out.overflows), name.c_str()));
    }
    return sink_.ok();
  }

 private:
  // Whether the rows could still change a text column's length or a time column's format.
  bool More() const {
    return std::any_of(columns_.begin(), columns_.end(), [](const OutColumn& out) {
      return out.surveyed && ((out.textLength && !out.textLength->Full()) || (out.times && !out.times->days));
    });
  }

  ConverterState& state_;
  OutputTarget target_;
  OutputSink& sink_;
  double missing_;
  std::vector<OutColumn> columns_;
  Cp1252Texts descriptions_;
  std::size_t observationLength_ = 0;
  bool changed_ = false;
};

}  // namespace

std::unique_ptr<BlockWriter> OpenSasTransportBlocks(ConverterState& state, const DataSet& dataSet,
                                                    const OutputTarget& target, OutputSink& sink) {
  if (dataSet.ColumnCount() <= 0) return nullptr;
  return std::make_unique<XportBlocks>(state, dataSet, target, sink);
}

bool WriteSasTransportFile(ConverterState& state, DataSet& ds, const OutputTarget& target, OutputSink& sink) {
  if (ds.rowCount <= 0 || ds.ColumnCount() <= 0) return false;
  return WriteAsOneBlock(state, &OpenSasTransportBlocks, ds, target, sink);
}

}  // namespace tolvar::converter
