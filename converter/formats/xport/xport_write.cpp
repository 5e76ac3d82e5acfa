// Writing the data set as a SAS transport file of one member: the library and member
// headers, a NAMESTR per column and the observations, every record 80 bytes. Factors with
// labels and texts become character variables, everything else numeric; dates get a SAS
// date, time or datetime format and SAS's own day numbers.
#include "converter/core/day_numbers.h"
#include "converter/core/foreign_fields.h"
#include "converter/core/text_format.h"
#include "converter/formats/xport/xport_format.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

namespace tolvar::converter {
namespace {

using namespace xport;

constexpr double kSpreadsheetDayZero = 21916;  // 1 January 1960 as a spreadsheet day number

enum class DateKind { None, Date, DateTime, Time };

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

// The longest label or text of a character column, at least 1.
std::size_t CharacterLength(const DataColumn& c) {
  std::size_t longest = 1;
  Cp1252Texts sizes;
  if (c.IsFactor()) {
    for (const std::string& label : c.labels) longest = std::max(longest, sizes.Encode(label).size());
  } else {
    for (std::size_t i = 0; i < c.texts.size(); ++i) longest = std::max(longest, sizes.Encode(c.texts[i]).size());
  }
  return std::min<std::size_t>(longest, 200);
}

std::vector<double> DateValuesOf(const DataColumn& c) {
  if (c.IsFactor() && c.levelKind == LevelKind::LevelValues) return c.levelValues;
  return c.numbers;
}

// The date format of a date column; `None` also for one with no values to look at.
DateKind DateKindOf(const DataColumn& c, double missing) {
  const std::int32_t layout = c.dateLayout;
  if (layout < 33 || layout == 40) return DateKind::Date;
  if (layout < 36) return DateKind::DateTime;
  bool any = false;
  for (double v : DateValuesOf(c)) {
    if (v <= missing) continue;
    any = true;
    if (v > 60 && v - kSpreadsheetDayZero >= 60) return DateKind::DateTime;
  }
  return any ? DateKind::Time : DateKind::None;
}

// A spreadsheet day number as SAS counts it: days (or seconds, to the nearest second: a day
// fraction is seldom a whole number of seconds) from 1 January 1960, before 1900 too.
double SasDateValue(double v, const OutColumn& out, double missing) {
  if (out.date == DateKind::Time) {
    if (v > 60) v -= kSpreadsheetDayZero;
  } else {
    v = SpreadsheetDayToDayCount(v, missing);
    if (v <= missing) return v;
    v -= SasDayZero();
  }
  return out.date == DateKind::Date ? v : std::round(v * 86400.0);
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

}  // namespace

bool WriteSasTransportFile(ConverterState& state, DataSet& ds, const OutputTarget& target, OutputSink& sink) {
  if (ds.rowCount <= 0 || ds.ColumnCount() <= 0) return false;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string stamp = TimeStamp(local);
  const double missing = ds.missingValue;

  std::vector<OutColumn> columns;
  std::size_t position = 0;
  for (std::int32_t k = 1; k <= ds.ColumnCount(); ++k) {
    const DataColumn& c = *ds.ColumnAt(k);
    OutColumn out;
    out.column = &c;
    out.character = IsTextKind(c.kind) || (c.IsFactor() && c.levelKind == LevelKind::TextLabels);
    out.length = out.character ? CharacterLength(c) : 8;
    out.position = position;
    if (c.kind == ColumnKind::SymmetricColumn) out.symmetricOffset = std::max(0, c.position - ds.labelColumnCount);
    if (!out.character && c.displayFormat == DisplayFormat::Date) out.date = DateKindOf(c, missing);
    position += out.length;
    columns.push_back(out);
  }
  std::vector<std::string> wanted;
  for (const OutColumn& c : columns) wanted.push_back(c.column->name);
  const std::vector<std::string> names = UniqueFieldNames(wanted, 8);
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i].name = names[i];
  const std::size_t observationLength = position;

  sink.Write("HEADER RECORD*******LIBRARY HEADER RECORD!!!!!!!000000000000000000000000000000  ");
  sink.Write(Padded("SAS     SAS     SASLIB  6.12    WIN_NT", 64) + stamp);
  sink.Write(stamp + std::string(64, ' '));
  sink.Write("HEADER RECORD*******MEMBER  HEADER RECORD!!!!!!!000000000000000001600000000140  ");
  sink.Write("HEADER RECORD*******DSCRPTR HEADER RECORD!!!!!!!000000000000000000000000000000  ");
  sink.Write(Padded("SAS     " + MemberName(target.path) + "SASDATA 6.12    WIN_NT", 64) + stamp);
  sink.Write(stamp + std::string(64, ' '));
  sink.Write(Sprintf("HEADER RECORD*******NAMESTR HEADER RECORD!!!!!!!000000%04zu00000000000000000000  ", columns.size()));
  Cp1252Texts descriptions;
  for (std::size_t i = 0; i < columns.size(); ++i) sink.Write(NamestrRecord(columns[i], i + 1, descriptions));
  sink.Write(PaddingTo80(columns.size() * kNamestr));
  sink.Write("HEADER RECORD*******OBS     HEADER RECORD!!!!!!!000000000000000000000000000000  ");

  const IbmBytes missingPattern{'.', 0, 0, 0, 0, 0, 0, 0};
  std::string row(observationLength, ' ');
  for (std::int64_t r = 0; r < ds.rowCount && sink.ok(); ++r) {
    for (OutColumn& out : columns) {
      const DataColumn& c = *out.column;
      char* field = row.data() + out.position;
      if (out.character) {
        std::string text;
        if (c.IsFactor()) {
          const double code = r < static_cast<std::int64_t>(c.numbers.size()) ? c.numbers[static_cast<std::size_t>(r)] : missing;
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
    sink.Write(row);
  }
  sink.Write(PaddingTo80(static_cast<std::size_t>(ds.rowCount) * observationLength));
  constexpr std::string_view kFile = "a SAS transport file";
  descriptions.WarnOfReplaced(state, "Column descriptions", kFile);
  for (const OutColumn& out : columns) {
    const std::string& name = out.column->name;
    WarnOfFieldName(state, name, out.name, 8, "the SAS transport file");
    out.texts.WarnOfReplaced(state, "Texts of column " + name, kFile);
    if (out.underflows > 0)
      state.Warn(Sprintf("Warning: %lld values of column %s too close to 0 for a SAS transport file were written as 0!\n",
                         static_cast<long long>(out.underflows), name.c_str()));
    if (out.overflows > 0)
      state.Warn(Sprintf("Warning: %lld values of column %s too large for a SAS transport file were written as "
                         "missing!\n",
                         static_cast<long long>(out.overflows), name.c_str()));
  }
  return sink.ok();
}

}  // namespace tolvar::converter
