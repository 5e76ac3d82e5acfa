// The shapefile reader. Two passes over the main file's records: the first checks each
// record, counts its rows and sees the levels of the factor columns, the second fills the
// columns straight from the file's bytes (the whole way, or a block of rows at a time), so no
// point is held twice.
#include "converter/formats/shapefile/attribute_table.h"
#include "converter/formats/shapefile/factor_levels.h"
#include "converter/core/file_window.h"
#include "converter/formats/shapefile/level_names.h"
#include "converter/formats/shapefile/shapefile_format.h"

#include "converter/core/byte_cursor.h"
#include "converter/core/byte_io.h"
#include "converter/core/dataset.h"
#include "converter/core/row_stream.h"
#include "converter/core/sibling_file.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tolvar::converter {

namespace shapefile {
namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr std::int32_t kFileCode = 9994;
constexpr std::size_t kLongestPathBeforeEnding = 252;

enum class Layout { Point, MultiPoint, Parts, MultiPatch };

struct ShapeType {
  std::int32_t code;
  Layout layout;
  bool z, m;  // types with Z values carry M values too
  std::int32_t partner;
  const char* bad;
  const char* noParts;
  const char* noPoints;
  const char* notClosed;
};

constexpr ShapeType kTypes[] = {
    {1, Layout::Point, false, false, 0, "Bad Point Shape record!\n", nullptr, nullptr, nullptr},
    {3, Layout::Parts, false, false, 5, "Bad PolyLine Shape record!\n", "Empty PolyLine parts in Shape record!\n",
     "Empty PolyLine Shape record!\n", nullptr},
    {5, Layout::Parts, false, false, 3, "Bad Polygon Shape record!\n", "Empty Polygon parts in Shape record!\n",
     "Empty Polygon Shape record!\n", "Polygon not closed!\n"},
    {8, Layout::MultiPoint, false, false, 0, "Bad MultiPoint Shape record!\n", nullptr, "Empty MultiPoint Shape record!\n",
     nullptr},
    {11, Layout::Point, true, true, 0, "Bad Z Point Shape record!\n", nullptr, nullptr, nullptr},
    {13, Layout::Parts, true, true, 15, "Bad Z PolyLine Shape record!\n", "Empty Z PolyLine parts in Shape record!\n",
     "Empty PolyLine Shape record!\n", nullptr},
    {15, Layout::Parts, true, true, 13, "Bad Z PolyLine Shape record!\n", "Empty Z Polygon parts in Shape record!\n",
     "Empty Z Polygon Shape record!\n", "Z Polygon not closed!\n"},
    {18, Layout::MultiPoint, true, true, 0, "Bad Z MultiPoint Shape record!\n", nullptr,
     "Empty Z MultiPoint Shape record!\n", nullptr},
    {21, Layout::Point, false, true, 0, "Bad M Point Shape record!\n", nullptr, nullptr, nullptr},
    {23, Layout::Parts, false, true, 25, "Bad M PolyLine Shape record!\n", "Empty M PolyLine parts in Shape record!\n",
     "Empty M PolyLine Shape record!\n", nullptr},
    {25, Layout::Parts, false, true, 23, "Bad M Polygon Shape record!\n", "Empty M Polygon parts in Shape record!\n",
     "Empty PolyLine Shape record!\n", "M Polygon not closed!\n"},
    {28, Layout::MultiPoint, false, true, 0, "Bad M MultiPoint Shape record!\n", nullptr,
     "Empty M MultiPoint Shape record!\n", nullptr},
    {31, Layout::MultiPatch, true, true, 0, "Bad MultiPatch Shape record!\n", "Empty MultiPatch parts in Shape record!\n",
     "Empty MultiPatch Shape record!\n", nullptr},
};

const ShapeType* FindType(std::int32_t code) {
  for (const ShapeType& t : kTypes)
    if (t.code == code) return &t;
  return nullptr;
}

constexpr const char* kPartTypeNames[] = {"Triangular Strip", "Triangular Fan", "Outer Ring",
                                          "Inner Ring",       "First Ring",     "Ring"};

// Fields at offsets that the file's header and each record's shape have placed inside the
// file; read through the bounds-checked cursor all the same (0 past the end).
std::int32_t BigInt32(std::span<const std::uint8_t> b, std::size_t at) {
  std::int32_t v = 0;
  ByteCursor(b, true).At(at).I32(v);
  return v;
}
std::int32_t Int32(std::span<const std::uint8_t> b, std::size_t at) {
  std::int32_t v = 0;
  ByteCursor(b).At(at).I32(v);
  return v;
}
double Real(std::span<const std::uint8_t> b, std::size_t at) {
  double v = 0;
  ByteCursor(b).At(at).F64(v);
  return v;
}

// Where the parts of a record's content lie (offsets from the file's start) and how many
// points it holds; `usable` is false when its points do not fit inside the record.
struct Geometry {
  std::int32_t parts = 0, points = 0;
  std::size_t partStarts = 0, partTypes = 0, xy = 0;
  std::optional<std::size_t> z, m;  // present when the values fit inside the record
  bool usable = false;
};

// The layout of a record's content of `length` bytes at `at`, for a record of type `type`;
// every array lies inside the record or is left out.
Geometry Locate(const ShapeType& type, std::span<const std::uint8_t> b, std::size_t at, std::size_t length) {
  Geometry g;
  const std::size_t end = at + length;
  auto fits = [&](std::size_t from, std::uint64_t bytes) { return from <= end && bytes <= end - from; };
  if (type.layout == Layout::Point) {
    g.points = 1;
    g.xy = at + 4;
    g.usable = fits(g.xy, 16);
    std::size_t next = g.xy + 16;
    if (type.z) {
      if (fits(next, 8)) g.z = next;
      next += 8;
    }
    if (type.m && fits(next, 8)) g.m = next;
    return g;
  }
  const bool withParts = type.layout == Layout::Parts || type.layout == Layout::MultiPatch;
  const std::size_t counts = at + 36;
  if (!fits(counts, withParts ? 8 : 4)) return g;
  g.parts = withParts ? std::max(Int32(b, counts), 0) : 0;
  g.points = std::max(Int32(b, withParts ? counts + 4 : counts), 0);
  g.partStarts = counts + (withParts ? 8 : 4);
  const std::uint64_t partBytes = 4ULL * static_cast<std::uint64_t>(g.parts);
  if (!fits(g.partStarts, partBytes * (type.layout == Layout::MultiPatch ? 2 : 1))) return g;
  g.partTypes = g.partStarts + static_cast<std::size_t>(partBytes);
  g.xy = g.partTypes + (type.layout == Layout::MultiPatch ? static_cast<std::size_t>(partBytes) : 0);
  const std::uint64_t xyBytes = 16ULL * static_cast<std::uint64_t>(g.points);
  if (!fits(g.xy, xyBytes)) return g;
  g.usable = true;
  std::size_t next = g.xy + static_cast<std::size_t>(xyBytes);
  const std::uint64_t rangeBytes = 16 + 8ULL * static_cast<std::uint64_t>(g.points);
  if (type.z) {
    if (fits(next, rangeBytes)) g.z = next + 16;
    next = fits(next, rangeBytes) ? next + static_cast<std::size_t>(rangeBytes) : end;
  }
  if (type.m && fits(next, rangeBytes)) g.m = next + 16;
  return g;
}

std::uint64_t ExpectedLength(const ShapeType& type, const Geometry& g) {
  const std::uint64_t p = static_cast<std::uint64_t>(g.parts), n = static_cast<std::uint64_t>(g.points);
  if (type.layout == Layout::Point) return 20 + (type.z ? 8 : 0) + (type.m ? 8 : 0);
  std::uint64_t length = (type.layout == Layout::MultiPoint ? 40 : 44) + 16 * n;
  length += (type.layout == Layout::MultiPatch ? 8 : type.layout == Layout::Parts ? 4 : 0) * p;
  if (type.z) length += 16 + 8 * n;
  if (type.m) length += 16 + 8 * n;
  return length;
}

// One record that gives rows.
struct Shape {
  std::size_t record = 0;  // its place among the records, for its attributes
  std::size_t start = 0;   // where its record begins in the file
  std::int32_t number = 0;
  const ShapeType* type = nullptr;
  Geometry geometry;
};

// Tests that each part of a polygon ends on its first point; says the type's message at the
// first part that does not.
void CheckRings(EarlyMessages& say, const ShapeType& type, std::span<const std::uint8_t> b, const Geometry& g) {
  for (std::int32_t part = 0; part < g.parts; ++part) {
    const std::int64_t first = Int32(b, g.partStarts + 4 * static_cast<std::size_t>(part));
    const std::int64_t next =
        part + 1 < g.parts ? Int32(b, g.partStarts + 4 * static_cast<std::size_t>(part) + 4) : g.points;
    const std::int64_t last = next - 1;
    if (first < 0 || last < first || last >= g.points) continue;  // a damaged index is not a ring
    const std::size_t a = g.xy + 16 * static_cast<std::size_t>(first), z = g.xy + 16 * static_cast<std::size_t>(last);
    bool closed = Real(b, a) == Real(b, z) && Real(b, a + 8) == Real(b, z + 8);
    if (closed && type.code == 15 && g.z)
      closed = Real(b, *g.z + 8 * static_cast<std::size_t>(first)) == Real(b, *g.z + 8 * static_cast<std::size_t>(last));
    if (!closed) {
      say.Print(type.notClosed);
      return;
    }
  }
}

// A record by its number (from 1) and the byte where it begins: "record 3 at byte 156".
std::string RecordAt(std::size_t number, std::size_t start) { return Sprintf("record %zu at byte %zu", number, start); }

// The records of the main file in order, within the length the header gives and the bytes
// there are: each record that gives rows as a shape. The first walk says what is wrong with
// the records; the walk that fills the rows finds the same shapes and says nothing.
class RecordWalk {
 public:
  RecordWalk(std::span<const std::uint8_t> b, const ShapeType& type, std::size_t fileLength)
      : b_(b), type_(type), fileLength_(fileLength) {}

  // The next shape; nothing after the last. `say`: where to say the records' faults.
  std::optional<Shape> Next(EarlyMessages* say) {
    auto print = [say](const char* message) {
      if (say != nullptr) say->Print(message);
    };
    for (; !ended_ && at_ + 12 <= fileLength_; ++record_) {
      const std::size_t start = at_;
      const std::int32_t number = BigInt32(b_, at_);
      const std::int64_t length = 2 * static_cast<std::int64_t>(BigInt32(b_, at_ + 4));
      if (length < 4) {
        print("Empty Record in Shape file!\n");
        stop_.At(RecordAt(record_ + 1, start), "the record is empty");
        break;
      }
      const std::int32_t code = Int32(b_, at_ + 8);
      if (code != 0 && code != type_.code && !mixedSaid_ && code != type_.partner) {
        print("Mixed Shape Types within a file not yet supported!\n");
        mixedSaid_ = true;
      }
      if (length == 4 && code != 0) {
        print("Bad Shape record length!\n");
        stop_.At(RecordAt(record_ + 1, start),
                 Sprintf("the record of shape type %d holds no shape", static_cast<int>(code)));
        break;
      }
      const std::size_t content = at_ + 8;
      if (static_cast<std::uint64_t>(length) > fileLength_ - content) break;  // the record is cut short
      at_ = content + static_cast<std::size_t>(length);
      if (code == 0) continue;
      const ShapeType* own = FindType(code);
      if (own == nullptr) {
        print("Unknown Shape Type in Shape file\n");
        continue;
      }
      // A record of a type of another layout cannot fill this file's columns: it is left out.
      if (code != type_.code && code != type_.partner) continue;
      Shape shape{record_, start, number, own, Locate(*own, b_, content, static_cast<std::size_t>(length))};
      const Geometry& g = shape.geometry;
      if (ExpectedLength(*own, g) != static_cast<std::uint64_t>(length)) print(own->bad);
      if (own->noParts && g.parts < 1) print(own->noParts);
      if (own->noPoints && g.points < 1) print(own->noPoints);
      if (!g.usable || g.points < 1) continue;
      if (own->notClosed && say != nullptr) CheckRings(*say, *own, b_, g);
      ++record_;
      return shape;
    }
    ended_ = true;
    return std::nullopt;
  }
  // The records walked whole.
  std::size_t records() const { return record_; }
  // Where the next record begins.
  std::size_t position() const { return at_; }
  // Where and why the walk ended before the records' end.
  const ReadingStop& stop() const { return stop_; }

 private:
  std::span<const std::uint8_t> b_;
  const ShapeType& type_;
  std::size_t fileLength_;
  std::size_t at_ = kHeaderSize, record_ = 0;
  bool mixedSaid_ = false, ended_ = false;
  ReadingStop stop_;
};

// The part and the number within it of each point of a shape in turn.
class PointWalk {
 public:
  PointWalk(const Geometry& g, std::span<const std::uint8_t> b)
      : g_(g), b_(b), nextStart_(g.parts > 1 ? Int32(b, g.partStarts + 4) : -1) {}

  // Steps to the next point.
  void Step() {
    ++point_;
    while (part_ + 1 < g_.parts && point_ >= nextStart_) {
      ++part_;
      pointInPart_ = 0;
      nextStart_ = part_ + 1 < g_.parts ? Int32(b_, g_.partStarts + 4 * static_cast<std::size_t>(part_ + 1)) : -1;
    }
    ++pointInPart_;
  }
  std::size_t point() const { return static_cast<std::size_t>(point_); }
  std::int32_t part() const { return part_; }  // from 0
  std::int32_t pointInPart() const { return pointInPart_; }
  // The multipatch type of the point's part, plus one.
  double PartType(double missing) const {
    return g_.parts > 0 ? static_cast<double>(Int32(b_, g_.partTypes + 4 * static_cast<std::size_t>(part_))) + 1
                        : missing;
  }

 private:
  const Geometry& g_;
  std::span<const std::uint8_t> b_;
  std::int64_t point_ = -1;
  std::int32_t part_ = 0, pointInPart_ = 0;
  std::int64_t nextStart_;
};

struct Columns {
  DataColumn *rec = nullptr, *part = nullptr, *partType = nullptr, *pnt = nullptr, *x = nullptr, *y = nullptr,
             *m = nullptr, *z = nullptr;
};

// The levels of the factor columns (REC, PART, TYPE, PNT), seen in the walk that counts the
// rows.
struct Levels {
  explicit Levels(double missing) : rec(missing), part(missing), partType(missing), pnt(missing) {}

  void See(const ShapeType& type, const Shape& shape, std::span<const std::uint8_t> b) {
    rec.See(shape.number);
    if (type.layout == Layout::Point) return;
    const bool withParts = type.layout == Layout::Parts || type.layout == Layout::MultiPatch;
    PointWalk walk(shape.geometry, b);
    for (std::int32_t i = 0; i < shape.geometry.points; ++i) {
      walk.Step();
      if (withParts) part.See(walk.part() + 1);
      if (type.layout == Layout::MultiPatch) partType.See(walk.PartType(kMissingValue));
      pnt.See(walk.pointInPart());
    }
  }
  void MakeFactors(const Columns& c) {
    if (c.rec) rec.MakeFactor(*c.rec);
    if (c.part) part.MakeFactor(*c.part);
    if (c.partType) partType.MakeFactor(*c.partType);
    if (c.pnt) pnt.MakeFactor(*c.pnt);
  }

  FactorLevels rec, part, partType, pnt;
};

double StoredCoordinate(double v, double missing) {
  if (std::isnan(v) || v <= missing) return missing;
  return std::min(v, kLargestValue);
}

Columns MakeGeometryColumns(DataSet& ds, const ShapeType& type) {
  Columns c;
  auto make = [&](const char* name) { return NewColumnWithValues(ds, ColumnKind::Variate, name, ds.rowCount); };
  c.rec = make("REC");
  const bool withParts = type.layout == Layout::Parts || type.layout == Layout::MultiPatch;
  if (withParts) c.part = make("PART");
  if (type.layout == Layout::MultiPatch) c.partType = make("TYPE");
  if (type.layout != Layout::Point) c.pnt = make("PNT");
  c.x = make("X");
  c.y = make("Y");
  if (type.m) c.m = make("M");
  if (type.z) c.z = make("Z");
  return c;
}

// The rows of the shape's next `count` points, from row `row` of the block on.
void FillPoints(const Shape& shape, std::span<const std::uint8_t> b, PointWalk& walk, std::size_t count,
                std::size_t row, const Columns& c, Levels& levels, double missing) {
  const Geometry& g = shape.geometry;
  const double rec = levels.rec.Code(shape.number);
  for (std::size_t k = 0; k < count; ++k, ++row) {
    walk.Step();
    const std::size_t i = walk.point();
    if (c.rec) c.rec->numbers[row] = rec;
    if (c.part) c.part->numbers[row] = levels.part.Code(walk.part() + 1);
    if (c.partType) c.partType->numbers[row] = levels.partType.Code(walk.PartType(missing));
    if (c.pnt) c.pnt->numbers[row] = levels.pnt.Code(walk.pointInPart());
    c.x->numbers[row] = StoredCoordinate(Real(b, g.xy + 16 * i), missing);
    c.y->numbers[row] = StoredCoordinate(Real(b, g.xy + 16 * i + 8), missing);
    if (c.z && g.z) c.z->numbers[row] = StoredCoordinate(Real(b, *g.z + 8 * i), missing);
    if (c.m && g.m) c.m->numbers[row] = StoredCoordinate(Real(b, *g.m + 8 * i), missing);
  }
}

}  // namespace

ReadResult ReadShapes(ConverterState& state, const ByteSource& main, const ByteSource* attributes) {
  EarlyMessages say(state, false);
  return ReadShapes(say, main, attributes, nullptr);
}

// Two walks over the records: the first checks each record, counts the rows and sees the
// factors' levels, the second fills the rows (a block at a time when streamed).
ReadResult ReadShapes(EarlyMessages& say, const ByteSource& main, const ByteSource* attributes, RowSink* sink) {
  ConverterState& state = say.state();
  const std::span<const std::uint8_t> b = main.bytes;
  if (b.size() < kHeaderSize) return EndsInHeader("Shape file " + main.name, static_cast<std::int64_t>(b.size()));
  if (BigInt32(b, 0) != kFileCode || std::any_of(b.begin() + 4, b.begin() + 24, [](std::uint8_t x) { return x != 0; }))
    return ReadError{ExitCode::ReadFailed, Sprintf("%s is not a valid Shapefile\n", main.name.c_str()), 0};
  const std::int32_t words = BigInt32(b, 24);
  if (words <= 0) return ReadError{ExitCode::ReadFailed, "Bad File length indicator in shape file\n", 24};
  const std::int32_t fileType = Int32(b, 32);
  if (fileType == 0)
    return ReadError{ExitCode::ReadFailed, "Shape file contains only NULL records\n- there is no data in it\n", 32};
  const ShapeType* type = FindType(fileType);
  if (type == nullptr)
    return ReadError{ExitCode::ReadFailed, Sprintf("Unknown Shape Type (%li) in Shape file\n", static_cast<long>(fileType)), 32};

  const std::size_t promisedLength = 2 * static_cast<std::size_t>(words);
  const std::size_t fileLength = std::min(promisedLength, b.size());
  std::uint64_t rows = 0;
  Levels levels(kMissingValue);
  RecordWalk count(b, *type, fileLength);
  FileWindow counted(&main);
  while (const std::optional<Shape> shape = count.Next(&say)) {
    counted.At(shape->start);
    rows += static_cast<std::uint64_t>(shape->geometry.points);
    levels.See(*type, *shape, b);
  }
  main.Release(b.size());
  const auto sayStop = [&say, file = "Shape file " + main.name](const ReadingStop& stop) {
    say.Then([stop, file](ConverterState& s) { stop.Warn(s, file, "shapes"); });
  };
  if (count.stop()) sayStop(count.stop());

  std::optional<AttributeTable> table;
  if (attributes != nullptr) {
    auto read = AttributeTable::Read(say, *attributes);
    if (ReadError* error = std::get_if<ReadError>(&read)) return *error;
    table = std::move(std::get<AttributeTable>(read));
  }
  // A main file shorter than its header says was cut short: its whole records are read, and
  // the record where it ends is said (unless the walk had stopped before), with the length the
  // header gives and the number of records of the attribute table, when there is one.
  if (b.size() < promisedLength && !count.stop()) {
    std::string why = count.position() < b.size() ? Sprintf("the file ends at byte %zu, inside the record,", b.size())
                                                  : std::string("the file ends there,");
    why += Sprintf(" where its header gives %zu bytes", promisedLength);
    if (table) why += Sprintf(" and its attribute table %zu records", table->promisedRecords());
    ReadingStop cut;
    cut.At(RecordAt(count.records() + 1, count.position()), std::move(why));
    sayStop(cut);
  }
  if (rows == 0) return ReadError{ExitCode::ReadFailed, "", -1};
  const std::uint64_t blockRows = sink != nullptr ? std::min<std::uint64_t>(rows, static_cast<std::uint64_t>(state.blockRows)) : rows;
  CheckBlockSize(blockRows, sizeof(double));

  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = static_cast<std::int32_t>(blockRows);
  if (!CreateRowIndex(ds)) return ReadError{ExitCode::ReadFailed, "", -1};
  const Columns columns = MakeGeometryColumns(ds, *type);
  if (columns.x == nullptr || columns.y == nullptr) return ReadError{ExitCode::ReadFailed, "", -1};
  if (table) table->MakeColumns(ds);
  levels.MakeFactors(columns);
  if (columns.partType) LabelLevelsByName(*columns.partType, kPartTypeNames);
  ds.changed = true;
  if (sink != nullptr && !sink->Begin(ds)) {
    say.Drop();
    return std::nullopt;
  }
  say.Say();

  RecordWalk fill(b, *type, fileLength);
  std::uint64_t firstRow = 0;  // of the block
  std::size_t row = 0;         // in the block
  FileWindow filled(&main);
  while (const std::optional<Shape> shape = fill.Next(nullptr)) {
    filled.At(shape->start);
    if (table) table->Reached(shape->record);
    PointWalk walk(shape->geometry, b);
    auto left = static_cast<std::size_t>(shape->geometry.points);
    while (left > 0 && row < static_cast<std::size_t>(ds.rowCount)) {
      const std::size_t n = std::min(left, static_cast<std::size_t>(ds.rowCount) - row);
      FillPoints(*shape, b, walk, n, row, columns, levels, ds.missingValue);
      if (table) table->Fill(shape->record, static_cast<std::int64_t>(row), static_cast<std::int64_t>(n));
      row += n;
      left -= n;
      if (sink == nullptr || row < static_cast<std::size_t>(ds.rowCount)) continue;
      if (!sink->Rows(ds)) return std::nullopt;
      firstRow += row;
      row = 0;
      if (firstRow < rows)
        StartBlock(ds, static_cast<std::int32_t>(std::min<std::uint64_t>(blockRows, rows - firstRow)),
                   static_cast<std::int64_t>(firstRow));
    }
  }
  if (table) table->WarnInvalidDates(state);
  if (table) table->WarnTextsCut(state);
  return std::nullopt;
}

}  // namespace shapefile

namespace {

// The main file, and the attribute table found beside it.
ReadResult ReadShapeFileTo(ConverterState& state, const ByteSource& input, RowSink* sink) {
  const std::string& path = input.name;
  const std::size_t ending = EndingPosition(path, ".SHP");
  if (ending == std::string::npos)
    return ReadError{ExitCode::ReadFailed, Sprintf("Shape File %s must use the extension .SHP\n", path.c_str())};
  if (ending > shapefile::kLongestPathBeforeEnding)
    return ReadError{ExitCode::ReadFailed, Sprintf("Shape Filename %.340s is too long\n", path.c_str())};
  const std::string base = path.substr(0, ending);
  SiblingFile table;
  EarlyMessages say(state, sink != nullptr);
  if (!table.Load(base, ".DBF", path.substr(ending, 4)))
    say.Print(Sprintf("Shape dBASE table %s was not found\n", (base + ".DBF").c_str()));
  return shapefile::ReadShapes(say, input, table.source(), sink);
}

}  // namespace

ReadResult ReadShapeFile(ConverterState& state, const ByteSource& input) {
  return ReadShapeFileTo(state, input, nullptr);
}

ReadResult StreamShapeFile(ConverterState& state, const ByteSource& input, RowSink& sink) {
  return ReadShapeFileTo(state, input, &sink);
}

}  // namespace tolvar::converter
