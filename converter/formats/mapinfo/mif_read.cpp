// The MapInfo reader: the ".mif" header, then one row per point of each object with its ".mid"
// record's values; the whole way or a block of rows at a time.
#include "converter/formats/mapinfo/mapinfo_format.h"
#include "converter/formats/mapinfo/mid_records.h"

#include "converter/core/byte_io.h"
#include "converter/core/dataset.h"
#include "converter/core/early_messages.h"
#include "converter/core/number_text.h"
#include "converter/core/row_stream.h"
#include "converter/core/sibling_file.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/shapefile/attribute_table.h"
#include "converter/formats/shapefile/factor_levels.h"
#include "converter/core/file_window.h"
#include "converter/formats/shapefile/level_names.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tolvar::converter {

namespace mapinfo {
namespace {

constexpr std::size_t kLongestPathBeforeEnding = 252;

enum class Kind { Null = 1, Point, Line, PolyLine, Region, Arc, Text, Rectangle, RoundedRectangle, Ellipse };
constexpr const char* kKindNames[] = {"Null", "Point", "Line",      "PolyLine",          "Region",
                                      "Arc",  "Text",  "Rectangle", "Rounded Rectangle", "Elipse"};

enum class ColumnType { None, Text, Number, Date, Logical };

struct MidColumn {
  std::string name;
  ColumnType type = ColumnType::None;
  DataColumn* column = nullptr;
};

struct Point {
  double x, y;
  std::int32_t part, number;
};

struct Object {
  Kind kind = Kind::Null;
  std::vector<Point> points;  // a Null object has no point but one row
  std::string text;           // Text
  double special[2] = {0, 0};  // Arc: the angles; rounded rectangle: the radius
  std::size_t record = 0;      // of the data file, counted from 0: its own, or its Collection's

  std::size_t rows() const { return std::max<std::size_t>(points.size(), 1); }
};

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The numbers of a text, in order, as far as they read.
std::vector<double> Numbers(std::string_view text, double missing) {
  std::vector<double> out;
  for (;;) {
    const LeadingNumber n = ReadLeadingNumber(text);
    if (!n.found) return out;
    out.push_back(n.outOfRange || std::isnan(n.value) ? missing : std::clamp(n.value, missing, kLargestValue));
    text.remove_prefix(n.end);
    if (!text.empty() && text.front() == ',') text.remove_prefix(1);
  }
}

// The first word of a line and the rest after it.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view line) {
  line = SkipBlanks(line);
  std::size_t end = 0;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
  return {line.substr(0, end), line.substr(end)};
}

bool Keyword(std::string_view word, std::string_view keyword, std::size_t letters) {
  return word.size() >= letters && conv::EqualsIgnoreCase(word.substr(0, letters), keyword.substr(0, letters));
}

ColumnType TypeOf(std::string_view type) {
  if (Keyword(type, "char", 4)) return ColumnType::Text;
  if (Keyword(type, "integer", 4) || Keyword(type, "smallint", 4) || Keyword(type, "float", 4) ||
      Keyword(type, "decimal", 4))
    return ColumnType::Number;
  if (Keyword(type, "date", 4)) return ColumnType::Date;
  if (Keyword(type, "logical", 4)) return ColumnType::Logical;
  return ColumnType::None;
}

// The objects of the ".mif" file after "DATA", one at a time. The reader that counts the rows
// and the one that fills them read the same objects.
class ObjectReader {
 public:
  // `limited`: the points of all objects are held at once (the whole read), so their number
  // is bounded by the converter's limit on a column.
  ObjectReader(LineReader lines, double missing, bool limited) : lines_(lines), missing_(missing), limited_(limited) {}

  // The next object; nothing at the end of the file or at an object that the end cuts short
  // (which is left out and sets `cut` and `cutAt`). An object whose last number the file ends
  // in (no line end or blank after it), every count met, sets `endsInsideWord`: it is whole
  // unless more objects were to follow (`LeaveOutLast`).
  std::optional<Object> Next() {
    while (const auto line = lines_.NextNonEmpty()) {
      start_ = lines_.lineStart();
      const bool isObject = Read(*line);
      if (cut) {
        cutAt = start_;
        ForgetCutObject();
        return std::nullopt;
      }
      if (!isObject) continue;
      endsInsideWord = lines_.endsInsideWord() && !object_.points.empty();  // a Null object has nothing to cut
      recordsBeforeLast_ = recordsGiven_;
      recordsGiven_ = object_.record + 1;
      return std::move(object_);
    }
    if (partsLeft > 0) ForgetCutObject();  // the file ends inside a Collection
    return std::nullopt;
  }
  // The object last given was cut short after all: it is left out.
  void LeaveOutLast() {
    cut = true;
    cutAt = start_;
    recordsGiven_ = recordsBeforeLast_;
    ForgetCutObject();
  }
  // Where the next object's lines begin.
  std::size_t position() const { return lines_.position(); }

  int level = 0;
  bool hasText = false, hasArc = false, hasRounded = false;
  bool cut = false;
  std::size_t cutAt = 0;  // where the object cut short begins
  bool endsInsideWord = false;
  // The objects of the file so far, each with its record in the data file, in order: every
  // kind, read or not (a Multipoint, a Collection); a Collection's parts have its record. An
  // object that the file's end cuts has none, unless a part of it was given.
  std::size_t recordedObjects = 0;
  std::size_t partsLeft = 0;  // of the Collection being read

 private:
  // The next line of the object being read; its absence means the file was cut short.
  std::optional<std::string_view> NextOfObject() {
    auto line = lines_.NextNonEmpty();
    if (!line) cut = true;
    return line;
  }
  // `count` numbers of a line of the object (missing where the line has fewer); a line that
  // the file's end cuts short of them cuts the object short.
  std::vector<double> LineValues(std::string_view line, std::size_t count) {
    std::vector<double> v = Numbers(line, missing_);
    if (v.size() < count && lines_.lastLineOpen()) cut = true;
    v.resize(std::max(v.size(), count), missing_);
    return v;
  }
  // `count` numbers from the rest of the keyword line, or else from the next line.
  std::vector<double> Values(std::string_view rest, std::size_t count) {
    std::vector<double> v = Numbers(rest, missing_);
    if (v.size() < count) {
      if (const auto next = NextOfObject()) return LineValues(*next, count);
    }
    v.resize(std::max(v.size(), count), missing_);
    return v;
  }
  void AddPoint(double x, double y, std::int32_t part, std::int32_t number) {
    // Each point becomes a row: past the converter's limit on a column, stop here.
    if (limited_ && points_ >= kMaxAllocationBytes / sizeof(double))
      throw ConversionAbort(ExitCode::DataTooLarge, kDataTooLargeMessage);
    ++points_;
    object_.points.push_back({x, y, part, number});
  }
  // The object that the file's end cuts, none of it given, is no object of the file.
  void ForgetCutObject() {
    if (recordsGiven_ < recordedObjects) --recordedObjects;
  }
  // An object of the file begins: one with a record of its own, or a part of a Collection.
  void Count(std::size_t parts) {
    if (partsLeft > 0) {
      --partsLeft;
      return;
    }
    ++recordedObjects;
    partsLeft = parts;
  }
  Object& Begin(Kind kind, int objectLevel) {
    Count(0);
    level = std::max(level, objectLevel);
    object_ = Object{};
    object_.kind = kind;
    object_.record = recordedObjects - 1;
    return object_;
  }
  void Corners(const std::vector<double>& c) {
    AddPoint(c[0], c[1], 1, 1);
    AddPoint(c[0], c[3], 1, 2);
    AddPoint(c[2], c[3], 1, 3);
    AddPoint(c[2], c[1], 1, 4);
  }
  // `sections` sections, each a line with its number of points and then the points.
  void Sections(std::size_t sections) {
    for (std::size_t s = 1; s <= sections; ++s) {
      const auto countLine = NextOfObject();
      if (!countLine) return;
      const double count = LineValues(*countLine, 1)[0];
      if (cut) return;
      ReadPoints(count < 0 ? 0 : static_cast<std::size_t>(std::min(count, 1e12)), static_cast<std::int32_t>(s));
    }
  }
  void ReadPoints(std::size_t count, std::int32_t part) {
    for (std::size_t i = 1; i <= count; ++i) {
      const auto line = NextOfObject();
      if (!line) return;
      const std::vector<double> xy = LineValues(*line, 2);
      AddPoint(xy[0], xy[1], part, static_cast<std::int32_t>(i));
    }
  }

  // False for a line that begins no object.
  bool Read(std::string_view line) {
    const auto [word, rest] = FirstWord(line);
    if (Keyword(word, "NONE", 4)) {
      Begin(Kind::Null, 1);
    } else if (Keyword(word, "POINT", 4)) {
      Begin(Kind::Point, 2);
      const auto v = Values(rest, 2);
      AddPoint(v[0], v[1], 1, 1);
    } else if (Keyword(word, "LINE", 4)) {
      Begin(Kind::Line, 3);
      const auto v = Values(rest, 4);
      AddPoint(v[0], v[1], 1, 1);
      AddPoint(v[2], v[3], 1, 2);
    } else if (Keyword(word, "PLINE", 4)) {
      Begin(Kind::PolyLine, 4);
      const auto [second, after] = FirstWord(rest);
      if (Keyword(second, "MULTIPLE", 8)) {
        const auto n = Values(after, 1);
        Sections(n[0] > 0 ? static_cast<std::size_t>(std::min(n[0], 1e12)) : 0);
      } else {
        const auto n = Values(rest, 1);
        ReadPoints(n[0] > 0 ? static_cast<std::size_t>(std::min(n[0], 1e12)) : 0, 1);
      }
    } else if (Keyword(word, "REGION", 4)) {
      Begin(Kind::Region, 4);
      const auto n = Values(rest, 1);
      Sections(n[0] > 0 ? static_cast<std::size_t>(std::min(n[0], 1e12)) : 0);
    } else if (Keyword(word, "ARC", 3)) {
      Object& o = Begin(Kind::Arc, 3);
      hasArc = true;
      const auto v = Numbers(rest, missing_);
      AddPoint(v.size() > 0 ? v[0] : missing_, v.size() > 1 ? v[1] : missing_, 1, 1);
      AddPoint(v.size() > 2 ? v[2] : missing_, v.size() > 3 ? v[3] : missing_, 1, 2);
      const auto angles = v.size() >= 6 ? std::vector<double>{v[4], v[5]} : Values("", 2);
      o.special[0] = angles[0];
      o.special[1] = angles[1];
    } else if (Keyword(word, "TEXT", 4)) {
      Object& o = Begin(Kind::Text, 3);
      hasText = true;
      const std::size_t open = rest.find('"');
      if (open != std::string_view::npos) {
        const std::size_t close = rest.find('"', open + 1);
        const std::string_view text = rest.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
        o.text = std::string(Utf8Prefix(conv::TextFileToUtf8(text), kMaxTextLength));
      }
      const auto v = Values("", 4);
      AddPoint(v[0], v[1], 1, 1);
      AddPoint(v[2], v[3], 1, 2);
    } else if (Keyword(word, "RECTANGLE", 4)) {
      Begin(Kind::Rectangle, 4);
      Corners(Values(rest, 4));
    } else if (Keyword(word, "ROUNDED RECTANGLE", 4)) {
      Object& o = Begin(Kind::RoundedRectangle, 3);
      hasRounded = true;
      const auto v = Numbers(rest, missing_);
      std::vector<double> c = v;
      c.resize(4, missing_);
      Corners(c);
      o.special[0] = v.size() >= 5 ? v[4] : Values("", 1)[0];
    } else if (Keyword(word, "ELLIPSE", 4)) {
      Begin(Kind::Ellipse, 3);
      Corners(Values(rest, 4));
    } else if (Keyword(word, "MULTIPOINT", 10)) {
      Count(0);  // its points are lines of no object
      return false;
    } else if (Keyword(word, "COLLECTION", 10)) {
      const double parts = LineValues(rest, 1)[0];
      Count(parts > 0 ? static_cast<std::size_t>(std::min(parts, 1e12)) : 0);
      return false;
    } else {
      return false;  // pen, brush, symbol and other clauses
    }
    return true;
  }

  LineReader lines_;
  double missing_;
  bool limited_;
  std::size_t start_ = 0;  // where the object being read begins
  std::uint64_t points_ = 0;
  Object object_;
  // The records of the objects given: up to the last one's, and before it that one's.
  std::size_t recordsGiven_ = 0, recordsBeforeLast_ = 0;
};

// A name as it may be printed: the control bytes a file may hold in it are dropped.
std::string WithoutControlBytes(std::string_view name) {
  std::string kept;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept.push_back(c);
  return kept;
}

double DecodeNumber(ColumnType type, std::string_view field, std::int16_t dateBase, double missing) {
  if (type == ColumnType::Date) return shapefile::DateFromDigits(field, dateBase, missing);
  if (type == ColumnType::Logical) {
    const std::string_view f = SkipBlanks(field);
    if (!f.empty() && (f[0] == 'T' || f[0] == 't')) return 1;
    if (!f.empty() && (f[0] == 'F' || f[0] == 'f')) return 0;
  }
  const LeadingNumber n = ReadLeadingNumber(field);
  if (!n.found || n.outOfRange || std::isnan(n.value)) return missing;
  return std::clamp(n.value, missing, kLargestValue);
}

// One object's data record as its columns take it: a text, or a number repeated on each of
// its rows.
struct RecordValues {
  std::vector<std::string> texts;
  std::vector<double> numbers;
  std::size_t fields = 0;  // the columns the record gives
  std::vector<UnreadValues> unreadDates;  // of each column, over all the records
};

// The levels of the factor columns (Feature, REC, PART, PNT), seen as the rows are counted.
struct Levels {
  explicit Levels(double missing) : feature(missing), rec(missing), part(missing), pnt(missing) {}
  void See(const Object& o, std::size_t index) {
    feature.See(static_cast<double>(o.kind));
    rec.See(static_cast<double>(index + 1));
    if (o.points.empty()) {
      part.See(1);
      pnt.See(1);
    }
    for (const Point& p : o.points) {
      part.See(p.part);
      pnt.See(p.number);
    }
  }
  FactorLevels feature, rec, part, pnt;
};

// The header's lines up to "DATA": the delimiter of the data file and its columns.
std::optional<ReadError> ReadMifHeader(LineReader& lines, const ReadError& cutInHeader, const ReadError& silent,
                                       char& delimiter, std::vector<MidColumn>& columns) {
  for (;;) {
    const auto line = lines.NextNonEmpty();
    if (!line) return cutInHeader;
    const auto [word, rest] = FirstWord(*line);
    if (Keyword(word, "DATA", 4)) break;
    if (Keyword(word, "DELIMITER", 4)) {
      const std::size_t quote = rest.find('"');
      if (quote != std::string_view::npos && quote + 1 < rest.size()) delimiter = rest[quote + 1];
    } else if (Keyword(word, "COLUMNS", 4)) {
      const std::vector<double> n = Numbers(rest, kMissingValue);
      const double count = n.empty() ? 0 : n[0];
      for (double i = 0; i < count; ++i) {
        const auto columnLine = lines.NextNonEmpty();
        if (!columnLine) return cutInHeader;
        const std::string_view text = SkipBlanks(*columnLine);
        const std::size_t blank = text.find_first_of(" \t");
        if (blank == std::string_view::npos) return silent;
        std::string columnName = WithoutControlBytes(conv::TextFileToUtf8(text.substr(0, blank)));
        if (columnName.empty()) columnName = Sprintf("C%zu", columns.size() + 1);
        columns.push_back({std::string(Utf8Prefix(columnName, kMaxNameLength)), TypeOf(SkipBlanks(text.substr(blank))), nullptr});
      }
    }
  }
  return std::nullopt;
}

// The data file's records: one per object of the ".mif" file (read or not), in order, and those
// past the objects, whatever they hold, and of those the ones that give a value.
struct MidRecordCount {
  std::size_t records = 0, further = 0, furtherWithValues = 0;
  bool cut = false;  // the file ends inside an object's record, which is left out
  std::size_t cutFields = 0;  // the fields of that record; 0: it ends inside a quoted field
};

// A record that the file ends inside is no record: one that ends inside a quoted field, or
// one without a line end that is short of the declared columns or that objects follow (a
// record ended by a line end may be short: its last columns are missing; the last object's
// record may end the file).
MidRecordCount CountMidRecords(const ByteSource& mid, std::size_t objectCount, std::size_t declaredColumns,
                               char delimiter) {
  MidRecordCount n;
  LineReader midLines(MidText(mid.text()));
  FileWindow countedRecords(&mid);
  while (const auto record = NextMidRecord(midLines)) {
    if (n.records < objectCount && EndsInsideQuotes(*record)) {
      n.cut = true;
      break;
    }
    if (n.records < objectCount && midLines.lastLineOpen()) {
      const std::size_t fields = SplitMidRecord(*record, delimiter).size();
      if (fields < declaredColumns || n.records + 1 < objectCount) {
        n.cut = true;
        n.cutFields = fields;
        break;
      }
    }
    if (n.records < objectCount) {
      ++n.records;
    } else {
      ++n.further;
      if (HoldsValues(*record, delimiter)) ++n.furtherWithValues;
    }
    countedRecords.At(midLines.position());
  }
  mid.Release(mid.bytes.size());
  return n;
}

// The values of an object's record in the data file's columns that have a column; true when
// a text was cut.
bool DecodeMidRecord(const std::string& record, char delimiter, const std::vector<MidColumn>& columns,
                     std::size_t madeColumns, std::int16_t dateBase, double missing, RecordValues& values) {
  bool truncated = false;
  const std::vector<std::string> fields = SplitMidRecord(record, delimiter);
  values.fields = std::min(fields.size(), madeColumns);
  values.texts.assign(values.fields, std::string());
  values.numbers.assign(values.fields, missing);
  values.unreadDates.resize(std::max(values.unreadDates.size(), values.fields));
  for (std::size_t c = 0; c < values.fields; ++c) {
    const std::string value = conv::TextFileToUtf8(fields[c]);
    if (Utf8Length(value) > static_cast<std::size_t>(kMaxTextLength)) truncated = true;
    const std::string_view kept = Utf8Prefix(value, kMaxTextLength);
    if (columns[c].type == ColumnType::Text) values.texts[c] = kept;
    else values.numbers[c] = DecodeNumber(columns[c].type, kept, dateBase, missing);
    if (columns[c].type == ColumnType::Date && values.numbers[c] <= missing &&
        kept.find_first_not_of(' ') != std::string_view::npos)
      values.unreadDates[c].Note(kept);
  }
  return truncated;
}

// A column of a type that cannot be read refuses the file at the first record that gives
// it a value: looked for before the first row, so that no row of the file is handed on.
std::optional<ReadError> CheckMidColumnTypes(const ByteSource& mid, std::size_t records,
                                             const std::vector<MidColumn>& columns, std::size_t madeColumns,
                                             char delimiter) {
  if (std::none_of(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(madeColumns),
                   [](const MidColumn& c) { return c.type == ColumnType::None; }))
    return std::nullopt;
  LineReader midLines(MidText(mid.text()));
  FileWindow checked(&mid);
  for (std::size_t index = 0; index < records; ++index) {
    const std::size_t fields = std::min(SplitMidRecord(*NextMidRecord(midLines), delimiter).size(), madeColumns);
    checked.At(midLines.position());
    for (std::size_t c = 0; c < fields; ++c)
      if (columns[c].type == ColumnType::None)
        return ReadError{ExitCode::ReadFailed, Sprintf("Error: MapInfo column %s is of a type that cannot be read!\n",
                                                       columns[c].name.c_str())};
  }
  mid.Release(mid.bytes.size());
  return std::nullopt;
}

// Whether the .mif file ends before objects that were to follow: inside a Collection, or before
// objects that the .mid file has records for (it has one for every object, read or not);
// `further`: the records past the objects that tell of them.
bool ObjectsFollow(const ObjectReader& objects, const MidRecordCount& counted, std::size_t further) {
  return objects.partsLeft > 0 || counted.records + further > objects.recordedObjects;
}

// Either file may have been cut short. A .mif file that ends inside an object, or before
// objects that were to follow, is said as a stop at the object where it ends.
void SayCutFiles(EarlyMessages& say, const ByteSource& mif, const ByteSource* mid, std::size_t objectCount,
                 std::size_t declaredColumns, const ObjectReader& objects, const MidRecordCount& counted) {
  if (objects.cut || ObjectsFollow(objects, counted, counted.further)) {
    const std::size_t size = mif.bytes.size();
    std::string why = objects.cut ? Sprintf("the file ends at byte %zu, inside the object", size)
                                  : std::string("the file ends there");
    if (counted.further > 0)
      why += Sprintf(", where its data file has %zu records", counted.records + counted.further);
    ReadingStop stop;
    stop.At(Sprintf("object %zu at byte %zu", objectCount + 1, objects.cut ? objects.cutAt : size), std::move(why));
    say.Then([stop, file = "MapInfo file " + mif.name](ConverterState& s) { stop.Warn(s, file, "objects"); });
  }
  if (counted.cut) {
    const std::string where = counted.cutFields == 0
                                  ? Sprintf("a quoted field of its record %zu", counted.records + 1)
                                  : Sprintf("its record %zu, at field %zu of %zu", counted.records + 1,
                                            counted.cutFields, declaredColumns);
    say.Warn(Sprintf("Warning: MapInfo data file %s ends inside %s: the %zu records before it are read!\n",
                     mid->name.c_str(), where.c_str(), counted.records));
  } else if (mid != nullptr && counted.records < objects.recordedObjects) {
    const std::string file = "MapInfo data file " + mid->name;
    const auto read = static_cast<std::int64_t>(counted.records),
               promised = static_cast<std::int64_t>(objects.recordedObjects);
    say.Then([file, read, promised](ConverterState& s) { WarnEndsEarly(s, file, read, promised, "records"); });
  }
}

// What the first walk over both files finds.
struct FirstWalk {
  Levels levels{kMissingValue};
  std::uint64_t rows = 0;
  std::size_t objects = 0;
  MidRecordCount counted;
};

// The first walk: the objects' rows and factor levels, and their data records. An object that
// the file ends inside its last number, every count met, is whole unless records past it that
// give a value tell of objects to follow: then the file was cut, maybe inside that number, and
// the object is left out. Records past it that give no value leave it whole; they are said, as
// every record past the objects is. The cuts of either file are said.
FirstWalk CountObjectsAndRecords(EarlyMessages& say, const ByteSource& mif, const ByteSource* mid, char delimiter,
                                 ObjectReader& counting, std::vector<MidColumn>& columns) {
  FirstWalk walk;
  FileWindow countedObjects(&mif);
  std::optional<Object> last;
  while (std::optional<Object> o = counting.Next()) {
    if (counting.endsInsideWord) {
      last = std::move(o);  // the file's last line: no object follows
      break;
    }
    walk.levels.See(*o, walk.objects++);
    walk.rows += o->rows();
    countedObjects.At(counting.position());
  }
  mif.Release(mif.bytes.size());

  // Each object's data record, in order; records past the objects are counted.
  const std::size_t declaredColumns = columns.size();
  const int columnLimit = say.state().columnLimit;
  if (mid != nullptr && columns.size() > static_cast<std::size_t>(columnLimit)) {
    say.Print(Sprintf("Maximum number of columns (%i) exceeded.\nIgnoring extra columns.\n", columnLimit));
    columns.resize(static_cast<std::size_t>(columnLimit));
  }
  const auto countRecords = [&] {
    return mid != nullptr ? CountMidRecords(*mid, counting.recordedObjects, declaredColumns, delimiter)
                          : MidRecordCount{};
  };
  if (last) ++walk.objects;
  walk.counted = countRecords();
  if (last && ObjectsFollow(counting, walk.counted, walk.counted.furtherWithValues)) {
    --walk.objects;
    counting.LeaveOutLast();
    walk.counted = countRecords();
  } else if (last) {
    walk.levels.See(*last, walk.objects - 1);
    walk.rows += last->rows();
  }
  SayCutFiles(say, mif, mid, walk.objects, declaredColumns, counting, walk.counted);
  return walk;
}

}  // namespace

ReadResult ReadMif(ConverterState& state, const ByteSource& mif, const ByteSource* mid) {
  EarlyMessages say(state, false);
  return ReadMif(say, mif, mid, nullptr);
}

// Two walks over the objects and their records: the first counts the rows and sees the
// factors' levels, the second fills the rows (a block at a time when streamed); one object's
// points are held at a time.
ReadResult ReadMif(EarlyMessages& say, const ByteSource& mif, const ByteSource* mid, RowSink* sink) {
  ConverterState& state = say.state();
  const char* name = mif.name.c_str();
  const ReadError silent{ExitCode::ReadFailed, ""};
  const ReadError cutInHeader = EndsInHeader("MapInfo file " + mif.name, static_cast<std::int64_t>(mif.bytes.size()));
  LineReader lines(mif.text());
  const auto first = lines.NextNonEmpty();
  if (!first || !conv::StartsWithIgnoreCase(SkipBlanks(*first), "VERSION"))
    return ReadError{ExitCode::ReadFailed, Sprintf("%s is not a valid MapInfo file\n", name), 0};

  char delimiter = '\t';
  std::vector<MidColumn> columns;
  if (auto e = ReadMifHeader(lines, cutInHeader, silent, delimiter, columns)) return e;

  ObjectReader counting(lines, kMissingValue, sink == nullptr);
  FirstWalk walked = CountObjectsAndRecords(say, mif, mid, delimiter, counting, columns);
  Levels& levels = walked.levels;
  const std::uint64_t rows = walked.rows;
  const std::size_t objectCount = walked.objects, records = walked.counted.records;

  if (rows == 0) return silent;
  const std::uint64_t blockRows =
      sink != nullptr ? std::min<std::uint64_t>(rows, static_cast<std::uint64_t>(state.blockRows)) : rows;
  if (blockRows > static_cast<std::uint64_t>(INT32_MAX)) throw ConversionAbort(ExitCode::DataTooLarge, kDataTooLargeMessage);
  CheckBlockSize(blockRows, sizeof(double));
  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = static_cast<std::int32_t>(blockRows);
  if (!CreateRowIndex(ds)) return silent;

  auto make = [&](ColumnKind kind, const std::string& columnName) {
    return NewColumnWithValues(ds, kind, columnName, ds.rowCount);
  };
  const int level = counting.level;
  DataColumn* feature = level >= 2 ? make(ColumnKind::Variate, "Feature") : nullptr;
  DataColumn* rec = level >= 2 ? make(ColumnKind::Variate, "REC") : nullptr;
  DataColumn* part = level >= 4 ? make(ColumnKind::Variate, "PART") : nullptr;
  DataColumn* pnt = level >= 3 ? make(ColumnKind::Variate, "PNT") : nullptr;
  DataColumn* x = level >= 2 ? make(ColumnKind::Variate, "X") : nullptr;
  DataColumn* y = level >= 2 ? make(ColumnKind::Variate, "Y") : nullptr;
  DataColumn* textLabel = counting.hasText ? make(ColumnKind::Text, "TextLabel") : nullptr;
  DataColumn* arcAngle = counting.hasArc ? make(ColumnKind::Variate, "ArcAngle") : nullptr;
  DataColumn* rectRound = counting.hasRounded ? make(ColumnKind::Variate, "RectRound") : nullptr;
  std::size_t madeColumns = 0;  // the columns of the data file that have a column
  for (MidColumn& c : columns) {
    c.column = make(c.type == ColumnType::Text ? ColumnKind::Text : ColumnKind::Variate, c.name);
    if (c.column == nullptr) break;
    ++madeColumns;
  }
  // A column of a type that cannot be read refuses the file at the first record that gives
  // it a value: looked for before the first row, so that no row of the file is handed on.
  if (mid != nullptr)
    if (auto e = CheckMidColumnTypes(*mid, records, columns, madeColumns, delimiter)) return e;
  if (feature) levels.feature.MakeFactor(*feature);
  if (rec) levels.rec.MakeFactor(*rec);
  if (part) levels.part.MakeFactor(*part);
  if (pnt) levels.pnt.MakeFactor(*pnt);
  if (feature) LabelLevelsByName(*feature, kKindNames);
  ds.changed = true;
  if (sink != nullptr && !sink->Begin(ds)) {
    say.Drop();
    return std::nullopt;
  }
  say.Say();

  bool truncated = false;
  const std::int16_t dateBase = ds.settings.dateBase;
  ObjectReader filling(lines, kMissingValue, false);
  LineReader midLines(mid != nullptr ? MidText(mid->text()) : std::string_view());
  RecordValues values;
  std::uint64_t firstRow = 0;  // of the block
  std::size_t row = 0;         // in the block
  FileWindow filledObjects(&mif), filledRecords(mid);
  std::size_t nextRecord = 0;          // of the data file
  std::optional<std::size_t> decoded;  // the record whose values `values` holds
  for (std::size_t index = 0; index < objectCount; ++index) {
    filledObjects.At(filling.position());
    filledRecords.At(midLines.position());
    const std::optional<Object> found = filling.Next();
    if (!found) break;
    const Object& o = *found;
    // Each object takes its own record: those of the objects not read are passed over, and the
    // parts of a Collection share its record.
    if (o.record >= records) {
      values.fields = 0;
    } else if (o.record != decoded) {
      for (; nextRecord < o.record; ++nextRecord) NextMidRecord(midLines);
      truncated |=
          DecodeMidRecord(*NextMidRecord(midLines), delimiter, columns, madeColumns, dateBase, ds.missingValue, values);
      ++nextRecord;
      decoded = o.record;
    }
    const double feat = levels.feature.Code(static_cast<double>(o.kind));
    const double number = levels.rec.Code(static_cast<double>(index + 1));
    const std::size_t count = o.rows();
    for (std::size_t i = 0; i < count;) {
      // The object's rows i .. i + n - 1 fill this block's rows from `row` on.
      const std::size_t from = row;
      const std::size_t n = std::min(count - i, static_cast<std::size_t>(ds.rowCount) - row);
      for (std::size_t end = i + n; i < end; ++i, ++row) {
        const Point* p = i < o.points.size() ? &o.points[i] : nullptr;
        if (feature) feature->numbers[row] = feat;
        if (rec) rec->numbers[row] = number;
        if (part) part->numbers[row] = levels.part.Code(p ? p->part : 1);
        if (pnt) pnt->numbers[row] = levels.pnt.Code(p ? p->number : 1);
        if (x && p) x->numbers[row] = p->x;
        if (y && p) y->numbers[row] = p->y;
        if (textLabel && o.kind == Kind::Text) {
          if (row == from) textLabel->texts.Set(row, o.text);
          else textLabel->texts.SetSameAs(row, from);
        }
        if (arcAngle && o.kind == Kind::Arc && i < 2) arcAngle->numbers[row] = o.special[i];
        if (rectRound && o.kind == Kind::RoundedRectangle) rectRound->numbers[row] = o.special[0];
      }
      for (std::size_t c = 0; c < values.fields; ++c) {
        DataColumn& column = *columns[c].column;
        if (columns[c].type == ColumnType::Text) {
          column.texts.Set(from, values.texts[c]);
          for (std::size_t r = from + 1; r < row; ++r) column.texts.SetSameAs(r, from);
        } else {
          std::fill(column.numbers.begin() + static_cast<std::ptrdiff_t>(from),
                    column.numbers.begin() + static_cast<std::ptrdiff_t>(row), values.numbers[c]);
        }
      }
      if (sink == nullptr || row < static_cast<std::size_t>(ds.rowCount)) continue;
      if (!sink->Rows(ds)) return std::nullopt;
      firstRow += row;
      row = 0;
      if (firstRow < rows)
        StartBlock(ds, static_cast<std::int32_t>(std::min(blockRows, rows - firstRow)), static_cast<std::int64_t>(firstRow));
    }
  }

  if (truncated)
    state.Print(Sprintf("Some Text columns from MapInfo File %s\n were truncated to %i characters\n", name, kMaxTextLength));
  for (std::size_t c = 0; c < values.unreadDates.size(); ++c)
    values.unreadDates[c].Warn(state, columns[c].column->name, "not dates written YYYYMMDD");
  return std::nullopt;
}

}  // namespace mapinfo

namespace {

// The ".mif" file, and the ".mid" file found beside it.
ReadResult ReadMifFileTo(ConverterState& state, const ByteSource& input, RowSink* sink) {
  const std::string& path = input.name;
  const std::size_t ending = EndingPosition(path, ".MIF");
  if (ending == std::string::npos)
    return ReadError{ExitCode::ReadFailed, Sprintf("MapInfo File %s must use the extension .MIF\n", path.c_str())};
  if (ending > mapinfo::kLongestPathBeforeEnding)
    return ReadError{ExitCode::ReadFailed, Sprintf("MapInfo Filename %.200s is too long\n", path.c_str())};
  const std::string base = path.substr(0, ending);
  SiblingFile data;
  EarlyMessages say(state, sink != nullptr);
  if (!data.Load(base, ".MID", path.substr(ending, 4)))
    say.Print(Sprintf("MapInfo Data record file %s was not found\n", (base + ".MID").c_str()));
  return mapinfo::ReadMif(say, input, data.source(), sink);
}

}  // namespace

ReadResult ReadMifFile(ConverterState& state, const ByteSource& input) { return ReadMifFileTo(state, input, nullptr); }

ReadResult StreamMifFile(ConverterState& state, const ByteSource& input, RowSink& sink) {
  return ReadMifFileTo(state, input, &sink);
}

}  // namespace tolvar::converter
