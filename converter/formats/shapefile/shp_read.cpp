// The shapefile reader. Two passes over the main file's records: the first checks each
// record and counts its rows, the second fills the columns straight from the file's bytes,
// so no point is held twice.
#include "converter/formats/shapefile/attribute_table.h"
#include "converter/formats/shapefile/level_names.h"
#include "converter/formats/shapefile/shapefile_format.h"

#include "converter/core/byte_io.h"
#include "converter/core/dataset.h"
#include "converter/core/kind_conversions.h"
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

std::int32_t BigInt32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
                                   static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3]);
}
std::int32_t Int32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
                                   static_cast<std::uint32_t>(b[at + 2]) << 16 |
                                   static_cast<std::uint32_t>(b[at + 3]) << 24);
}
double Real(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | b[at + static_cast<std::size_t>(i)];
  return std::bit_cast<double>(bits);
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
  std::int32_t number = 0;
  const ShapeType* type = nullptr;
  Geometry geometry;
};

// Tests that each part of a polygon ends on its first point; prints the type's message at
// the first part that does not.
void CheckRings(ConverterState& state, const ShapeType& type, std::span<const std::uint8_t> b, const Geometry& g) {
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
      state.Print(type.notClosed);
      return;
    }
  }
}

struct Columns {
  DataColumn *rec = nullptr, *part = nullptr, *partType = nullptr, *pnt = nullptr, *x = nullptr, *y = nullptr,
             *m = nullptr, *z = nullptr;
};

double Stored(double v, double missing) {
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

void FillShape(const Shape& shape, std::span<const std::uint8_t> b, std::size_t row, const Columns& c, double missing) {
  const Geometry& g = shape.geometry;
  const std::size_t n = static_cast<std::size_t>(g.points);
  std::int32_t part = 0;  // 0-based part of the point
  std::int64_t nextStart = g.parts > 1 ? Int32(b, g.partStarts + 4) : -1;
  std::int32_t pointInPart = 0;
  for (std::size_t i = 0; i < n; ++i, ++row) {
    while (part + 1 < g.parts && static_cast<std::int64_t>(i) >= nextStart) {
      ++part;
      pointInPart = 0;
      nextStart = part + 1 < g.parts ? Int32(b, g.partStarts + 4 * static_cast<std::size_t>(part + 1)) : -1;
    }
    ++pointInPart;
    if (c.rec) c.rec->numbers[row] = shape.number;
    if (c.part) c.part->numbers[row] = part + 1;
    if (c.partType)
      c.partType->numbers[row] =
          g.parts > 0 ? static_cast<double>(Int32(b, g.partTypes + 4 * static_cast<std::size_t>(part))) + 1 : missing;
    if (c.pnt) c.pnt->numbers[row] = pointInPart;
    c.x->numbers[row] = Stored(Real(b, g.xy + 16 * i), missing);
    c.y->numbers[row] = Stored(Real(b, g.xy + 16 * i + 8), missing);
    if (c.z && g.z) c.z->numbers[row] = Stored(Real(b, *g.z + 8 * i), missing);
    if (c.m && g.m) c.m->numbers[row] = Stored(Real(b, *g.m + 8 * i), missing);
  }
}

}  // namespace

ReadResult ReadShapes(ConverterState& state, const ByteSource& main, const ByteSource* attributes) {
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

  // Records, within the length the header gives and the bytes there are.
  const std::size_t promisedLength = 2 * static_cast<std::size_t>(words);
  const std::size_t fileLength = std::min(promisedLength, b.size());
  std::vector<Shape> shapes;
  std::uint64_t rows = 0;
  bool mixedSaid = false;
  std::size_t record = 0;  // the records walked whole
  for (std::size_t at = kHeaderSize; at + 12 <= fileLength; ++record) {
    const std::int32_t number = BigInt32(b, at);
    const std::int64_t length = 2 * static_cast<std::int64_t>(BigInt32(b, at + 4));
    if (length < 4) {
      state.Print("Empty Record in Shape file!\n");
      break;
    }
    const std::int32_t code = Int32(b, at + 8);
    if (code != 0 && code != fileType && !mixedSaid && code != type->partner) {
      state.Print("Mixed Shape Types within a file not yet supported!\n");
      mixedSaid = true;
    }
    if (length == 4 && code != 0) {
      state.Print("Bad Shape record length!\n");
      break;
    }
    const std::size_t content = at + 8;
    if (static_cast<std::uint64_t>(length) > fileLength - content) break;  // the record is cut short
    at = content + static_cast<std::size_t>(length);
    if (code == 0) continue;
    const ShapeType* own = FindType(code);
    if (own == nullptr) {
      state.Print("Unknown Shape Type in Shape file\n");
      continue;
    }
    // A record of a type of another layout cannot fill this file's columns: it is left out.
    if (code != fileType && code != type->partner) continue;
    Shape shape{record, number, own, Locate(*own, b, content, static_cast<std::size_t>(length))};
    const Geometry& g = shape.geometry;
    if (ExpectedLength(*own, g) != static_cast<std::uint64_t>(length)) state.Print(own->bad);
    if (own->noParts && g.parts < 1) state.Print(own->noParts);
    if (own->noPoints && g.points < 1) state.Print(own->noPoints);
    if (!g.usable || g.points < 1) continue;
    if (own->notClosed) CheckRings(state, *own, b, g);
    rows += static_cast<std::uint64_t>(g.points);
    shapes.push_back(shape);
  }

  std::optional<AttributeTable> table;
  if (attributes != nullptr) {
    auto read = AttributeTable::Read(state, attributes->bytes, attributes->name);
    if (ReadError* error = std::get_if<ReadError>(&read)) return *error;
    table = std::move(std::get<AttributeTable>(read));
  }
  // A main file shorter than its header says was cut short: its whole records are read. The
  // attribute table, when there is one, gives the number of records there were.
  if (b.size() < promisedLength) {
    if (table && record < table->promisedRecords())
      WarnEndsEarly(state, "Shape file", static_cast<std::int64_t>(record),
                    static_cast<std::int64_t>(table->promisedRecords()), "records");
    else
      state.Warn(Sprintf("Warning: Shape file ends after %zu records, at byte %zu of the %zu its header gives!\n", record,
                         b.size(), promisedLength));
  }
  if (rows == 0) return ReadError{ExitCode::ReadFailed, "", -1};
  CheckBlockSize(rows, sizeof(double));

  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = static_cast<std::int32_t>(rows);
  if (!CreateRowIndex(ds)) return ReadError{ExitCode::ReadFailed, "", -1};
  const Columns columns = MakeGeometryColumns(ds, *type);
  if (columns.x == nullptr || columns.y == nullptr) return ReadError{ExitCode::ReadFailed, "", -1};
  if (table) table->MakeColumns(ds);

  std::size_t row = 0;
  for (const Shape& shape : shapes) {
    FillShape(shape, b, row, columns, ds.missingValue);
    if (table) table->Fill(shape.record, static_cast<std::int64_t>(row), shape.geometry.points);
    row += static_cast<std::size_t>(shape.geometry.points);
  }
  if (table) table->WarnInvalidDates(state);
  if (table) table->WarnTextsCut(state);
  for (DataColumn* factor : {columns.rec, columns.part, columns.partType, columns.pnt}) {
    if (factor == nullptr) continue;
    ConvertVariateToFactor(*factor, true);
    MarkColumnChanged(*factor, false);
  }
  if (columns.partType) {
    LabelLevelsByName(*columns.partType, kPartTypeNames);
  }
  ds.changed = true;
  return std::nullopt;
}

}  // namespace shapefile

ReadResult ReadShapeFile(ConverterState& state, const ByteSource& input) {
  const std::string& path = input.name;
  const std::size_t ending = EndingPosition(path, ".SHP");
  if (ending == std::string::npos)
    return ReadError{ExitCode::ReadFailed, Sprintf("Shape File %s must use the extension .SHP\n", path.c_str())};
  if (ending > shapefile::kLongestPathBeforeEnding)
    return ReadError{ExitCode::ReadFailed, Sprintf("Shape Filename %.340s is too long\n", path.c_str())};
  const std::string base = path.substr(0, ending);
  SiblingFile table;
  if (!table.Load(base, ".DBF", path.substr(ending, 4)))
    state.Print(Sprintf("Shape dBASE table %s was not found\n", (base + ".DBF").c_str()));
  return shapefile::ReadShapes(state, input, table.source());
}

}  // namespace tolvar::converter
