// The shapefile reader: real shapefiles of other programs and shapefiles made here by GDAL and
// shapelib, every point against shapelib's shpdump and every attribute against GDAL's
// ogr2ogr; damaged files that each break one rule.
#include "converter/formats/shapefile/shapefile_format.h"
#include "converter/formats/shapefile/tests/geo_test_support.h"
#include "converter/formats/testing/row_blocks.h"

#include "converter/core/day_numbers.h"
#include "converter/core/early_messages.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace tolvar::converter::testing {
namespace {

namespace fs = std::filesystem;

fs::path ShapeData(const std::string& name) {
  return fs::path(TOLVAR_SOURCE_DIR) / "converter/formats/shapefile/tests/testdata" / name;
}

bool HaveShapeTools() {
  if (HaveProgram("/usr/bin/shpdump") && HaveProgram("/usr/bin/ogr2ogr")) return true;
  return false;
}

// One shape of shpdump: its record index and its vertices (x, y[, z[, m]]).
struct DumpedShape {
  std::size_t record = 0;
  std::vector<std::vector<double>> vertices;
};

std::vector<DumpedShape> Shpdump(const fs::path& file) {
  std::vector<DumpedShape> shapes;
  std::istringstream lines(RunProcess({"/usr/bin/shpdump", "-precision", "17", file.string()}).output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("Shape:", 0) == 0) {
      shapes.push_back({std::stoul(line.substr(6)), {}});
      continue;
    }
    const std::size_t open = line.find('(');
    const std::size_t lead = line.find_first_not_of(" +");
    if (shapes.empty() || open == std::string::npos || lead != open) continue;
    std::vector<double> v;
    std::istringstream numbers(line.substr(open + 1, line.find(')') - open - 1));
    std::string n;
    while (std::getline(numbers, n, ',')) v.push_back(std::strtod(n.c_str(), nullptr));
    shapes.back().vertices.push_back(v);
  }
  return shapes;
}

// Attribute columns come after the geometry's, whose names they may repeat.
const DataColumn* LastColumnNamed(const DataSet& ds, std::string_view name) {
  for (auto it = ds.columns.rbegin(); it != ds.columns.rend(); ++it)
    if ((*it)->name == name) return it->get();
  return nullptr;
}

// ogr2ogr's number, or its date "YYYY/MM/DD" as a spreadsheet day number.
double OgrNumber(const std::string& text) {
  int year = 0, month = 0, day = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d", &year, &month, &day) == 3)
    return DayNumberFromDate(day, month, year, 0, kMissingValue);
  return std::strtod(text.c_str(), nullptr);
}

// Every row against shpdump's vertices and ogr2ogr's attributes of its record.
void ExpectSameAsOutsideReaders(const fs::path& file) {
  SCOPED_TRACE(file.filename().string());
  const GeoRead read = ReadWith(ReadShapeFile, file);
  ASSERT_FALSE(read.result) << read.result->message;
  const DataSet& ds = *read.data();
  const DataColumn *x = ColumnNamed(ds, "X"), *y = ColumnNamed(ds, "Y"), *z = ColumnNamed(ds, "Z"),
                   *m = ColumnNamed(ds, "M"), *pnt = ColumnNamed(ds, "PNT");
  ASSERT_TRUE(x && y);
  const auto attributes = OgrCsv(file);
  std::size_t row = 0;
  for (const DumpedShape& shape : Shpdump(file)) {
    for (std::size_t i = 0; i < shape.vertices.size(); ++i, ++row) {
      ASSERT_LT(row, static_cast<std::size_t>(ds.rowCount));
      const std::vector<double>& v = shape.vertices[i];
      EXPECT_EQ(x->numbers[row], v[0]) << "row " << row;
      EXPECT_EQ(y->numbers[row], v[1]) << "row " << row;
      if (z && v.size() >= 3) {
        EXPECT_EQ(z->numbers[row], v[2]) << "row " << row;
      }
      if (m && v.size() >= 4 && v[3] > -1e38) {
        EXPECT_EQ(m->numbers[row], v[3]) << "row " << row;
      }
      if (pnt && !ColumnNamed(ds, "PART")) {
        EXPECT_EQ(NumberAt(*pnt, row), static_cast<double>(i + 1));
      }
      if (attributes.size() <= 1) continue;
      const auto& names = attributes[0];
      const auto& values = attributes[shape.record + 1];
      for (std::size_t a = 0; a < names.size(); ++a) {
        if (names[a].empty()) continue;  // after ogr2ogr's closing comma
        const DataColumn* c = LastColumnNamed(ds, names[a]);
        ASSERT_NE(c, nullptr) << names[a];
        if (c->kind == ColumnKind::Text) {
          EXPECT_EQ(c->texts[row], values[a]) << names[a] << " row " << row;
        } else if (values[a].empty()) {
          EXPECT_TRUE(ds.IsMissing(c->numbers[row])) << names[a] << " row " << row;
        } else {
          EXPECT_EQ(c->numbers[row], OgrNumber(values[a])) << names[a] << " row " << row;
        }
      }
    }
  }
  EXPECT_EQ(row, static_cast<std::size_t>(ds.rowCount));
}

TEST(ShapefileRead, RealFilesMatchShpdumpAndOgr) {
  if (!HaveShapeTools()) GTEST_SKIP() << "shpdump (shapelib) or ogr2ogr (gdal-bin) is missing; scripts/setup installs them";
  for (const char* name : {"cities.shp", "lakes.shp", "multipnt.shp", "brklinz.shp", "multipatch.shp",
                           "gjmultiline.shp", "multipointz_non_constant_z.shp", "testpointm.shp", "arcm_with_m.shp",
                           "polygonm_with_m.shp"})
    ExpectSameAsOutsideReaders(ShapeData(name));
}

// The index file of this set is damaged (shpdump and ogr2ogr find 8 shapes through it); the
// reader takes the records from the main file, which holds 22 points.
TEST(ShapefileRead, MainFileIsReadWithoutItsIndex) {
  const GeoRead read = ReadWith(ReadShapeFile, ShapeData("3dpoints.shp"));
  ASSERT_FALSE(read.result);
  const DataSet& ds = *read.data();
  ASSERT_EQ(ds.rowCount, 22);
  EXPECT_EQ(ColumnNamed(ds, "X")->numbers[5], 2.8704);
  EXPECT_EQ(ColumnNamed(ds, "Y")->numbers[21], 10.188914609053494);
  // PointZ records without M values: the length message for each, M missing.
  EXPECT_NE(read.messages().find("Bad Z Point Shape record!"), std::string::npos);
  EXPECT_TRUE(ds.IsMissing(ColumnNamed(ds, "M")->numbers[0]));
}

// ogr2ogr writes a shapefile of each geometry type (2D, Z, M and ZM) from WKT; shapelib's
// shpcreate and shpadd write two more.
TEST(ShapefileRead, GeneratedFilesOfEveryTypeMatchShpdumpAndOgr) {
  if (!HaveShapeTools()) GTEST_SKIP() << "gdal-bin or shapelib is missing; scripts/setup installs them";
  TempFolder folder;
  struct Layer {
    const char* name;
    const char* type;
    std::vector<const char*> wkt;
  };
  const Layer layers[] = {
      {"point", "POINT", {"POINT (1 2)", "POINT (-3.25 4e6)"}},
      {"pointz", "POINT25D", {"POINT Z (1 2 3)", "POINT Z (4 5 6)"}},
      {"pointm", "POINTM", {"POINT M (1 2 7)"}},
      {"pointzm", "POINTZM", {"POINT ZM (1 2 3 4)"}},
      {"line", "LINESTRING", {"LINESTRING (0 0,1 1,2 0)", "MULTILINESTRING ((0 0,1 1),(5 5,6 6,7 5))"}},
      {"linez", "LINESTRING25D", {"LINESTRING Z (0 0 1,1 1 2)"}},
      {"linem", "LINESTRINGM", {"LINESTRING M (0 0 1,1 1 2)"}},
      {"polygon", "POLYGON", {"POLYGON ((0 0,0 5,5 5,5 0,0 0),(1 1,2 1,2 2,1 1))", "MULTIPOLYGON (((0 0,0 1,1 1,0 0)),((5 5,5 6,6 6,5 5)))"}},
      {"polygonz", "POLYGON25D", {"POLYGON Z ((0 0 1,0 5 2,5 5 3,0 0 1))"}},
      {"polygonzm", "POLYGONZM", {"POLYGON ZM ((0 0 1 9,0 5 2 8,5 5 3 7,0 0 1 9))"}},
      {"multipoint", "MULTIPOINT", {"MULTIPOINT ((1 2),(3 4),(5 6))"}},
      {"multipointz", "MULTIPOINT25D", {"MULTIPOINT Z ((1 2 3),(4 5 6))"}},
      {"multipointm", "MULTIPOINTM", {"MULTIPOINT M ((1 2 3),(4 5 6))"}},
  };
  for (const Layer& layer : layers) {
    std::string csv = "WKT,NAME,SIZE,WHEN\n";
    int i = 0;
    for (const char* wkt : layer.wkt) csv += Sprintf("\"%s\",shape %d,%d.5,2024/02/%02d\n", wkt, i, i, i + 1), ++i;
    const fs::path source = folder / (std::string(layer.name) + ".csv");
    WriteFile(source, csv);
    const fs::path shp = folder / (std::string(layer.name) + ".shp");
    const ProcessRun run = RunProcess({"/usr/bin/ogr2ogr", "-f", "ESRI Shapefile", shp.string(), source.string(), "-oo",
                                       "GEOM_POSSIBLE_NAMES=WKT", "-oo", "KEEP_GEOM_COLUMNS=NO", "-oo",
                                       "AUTODETECT_TYPE=YES", "-nlt", layer.type},
                                      folder.path(), true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectSameAsOutsideReaders(shp);
  }

  // shapelib's shpcreate and shpadd: a polygon of two rings with Z, a polyline with M.
  const std::pair<const char*, std::vector<std::string>> made[] = {
      {"polygonz", {"-z", "0", "0", "1", "0", "5", "2", "5", "5", "3", "0", "0", "1", "+", "1", "1", "4", "2", "1", "4", "2", "2", "4", "1", "1", "4"}},
      {"arcm", {"-m", "0", "0", "10", "1", "1", "20", "+", "5", "5", "30", "6", "7", "40"}},
  };
  for (const auto& [type, points] : made) {
    const fs::path base = folder / (std::string("shapelib_") + type);
    ASSERT_EQ(RunProcess({"/usr/bin/shpcreate", base.string(), type}).exitCode, 0) << type;
    std::vector<std::string> add = {"/usr/bin/shpadd", base.string()};
    add.insert(add.end(), points.begin(), points.end());
    ASSERT_EQ(RunProcess(add).exitCode, 0) << type;
    ExpectSameAsOutsideReaders(base.string() + ".shp");
  }
}

// A multipatch (ogr2ogr writes a TIN as a triangle fan, a polyhedral surface as outer rings):
// the TYPE factor names the part types.
TEST(ShapefileRead, GeneratedMultipatchNamesItsPartTypes) {
  if (!HaveShapeTools()) GTEST_SKIP() << "gdal-bin or shapelib is missing; scripts/setup installs them";
  TempFolder folder;
  WriteFile(folder / "patch.csv",
            "WKT,ID\n\"TIN Z (((0 0 1,0 1 1,1 1 1,0 0 1)),((0 0 1,1 1 1,1 0 1,0 0 1)))\",1\n"
            "\"POLYHEDRALSURFACE Z (((0 0 0,0 1 0,1 1 0,1 0 0,0 0 0)),((5 5 5,5 6 5,6 6 5,5 5 5)))\",2\n");
  const fs::path shp = folder / "patch.shp";
  const ProcessRun run =
      RunProcess({"/usr/bin/ogr2ogr", "-f", "ESRI Shapefile", shp.string(), (folder / "patch.csv").string(), "-oo",
                  "GEOM_POSSIBLE_NAMES=WKT", "-oo", "KEEP_GEOM_COLUMNS=NO", "-lco", "SHPT=MULTIPATCH"},
                 folder.path(), true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectSameAsOutsideReaders(shp);
  const GeoRead read = ReadWith(ReadShapeFile, shp);
  ASSERT_FALSE(read.result);
  const DataColumn* type = ColumnNamed(*read.data(), "TYPE");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->labels, (std::vector<std::string>{"Triangular Fan", "Outer Ring"}));
}

// A text of the attribute table keeps 90 characters, not bytes; the column says it was cut.
TEST(ShapefileRead, AttributeTextsCutTo90CharactersAreSaidByColumn) {
  if (!HaveShapeTools()) GTEST_SKIP() << "gdal-bin or shapelib is missing; scripts/setup installs them";
  TempFolder folder;
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\u00e9";
  WriteFile(folder / "notes.csv", "WKT,NOTE\n\"POINT (1 2)\"," + accents + "\n\"POINT (3 4)\",short\n");
  const fs::path shp = folder / "notes.shp";
  const ProcessRun run = RunProcess({"/usr/bin/ogr2ogr", "-f", "ESRI Shapefile", shp.string(),
                                     (folder / "notes.csv").string(), "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo",
                                     "KEEP_GEOM_COLUMNS=NO", "-lco", "ENCODING=UTF-8"},
                                    folder.path(), true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const GeoRead read = ReadWith(ReadShapeFile, shp);
  ASSERT_FALSE(read.result);
  const DataColumn* note = ColumnNamed(*read.data(), "NOTE");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->texts[0], accents.substr(0, 2 * 90));
  EXPECT_EQ(note->texts[1], "short");
  EXPECT_EQ(read.messages(), "Warning: Texts of column NOTE longer than 90 characters were cut!\n");
}

// The attribute table is found whatever the case of its name.
TEST(ShapefileRead, AttributeTableIsFoundWithoutRegardToCase) {
  TempFolder folder;
  fs::copy_file(ShapeData("cities.shp"), folder / "CITIES.SHP");
  fs::copy_file(ShapeData("cities.dbf"), folder / "Cities.Dbf");
  const GeoRead read = ReadWith(ReadShapeFile, folder / "CITIES.SHP");
  ASSERT_FALSE(read.result);
  EXPECT_NE(ColumnNamed(*read.data(), "NAME"), nullptr);
  EXPECT_EQ(read.messages(), "");
}

// Read a block of rows at a time, every file gives what it gives whole: the same messages in
// the same order, the factors' levels before the first block, every row (shapes cross the
// blocks' bounds). The files made below are checked the same way as they are read.
TEST(ShapefileRead, BlocksGiveWhatTheWholeReadGives) {
  for (const auto& entry : std::filesystem::directory_iterator(ShapeData(""))) {
    if (entry.path().extension() == ".shp") ExpectStreamGivesWhole(ReadShapeFile, StreamShapeFile, entry.path());
  }
  const std::vector<std::uint8_t> cities = ReadBytes(ShapeData("cities.shp"));
  ExpectStreamStopsWhenTold(StreamShapeFile, Source(cities, ShapeData("cities.shp").string()));
}

// ---- Files made byte by byte -----------------------------------------------------------------

std::string Big32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}
std::string Little32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
}
std::string Reals(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) s += Real(v);
  return s;
}
std::string Record(std::int32_t number, const std::string& content) {
  return Big32(number) + Big32(static_cast<std::int32_t>(content.size() / 2)) + content;
}
std::string PointRecord(std::int32_t number, double x, double y) { return Record(number, Little32(1) + Reals({x, y})); }
// A polygon-layout record (type 3 or 5) of the given parts (first point indexes) and points.
std::string PartsRecord(std::int32_t number, std::int32_t type, std::vector<std::int32_t> parts,
                        std::vector<std::pair<double, double>> points, std::int32_t claimedPoints = -1) {
  std::string c = Little32(type) + Reals({0, 0, 0, 0}) + Little32(static_cast<std::int32_t>(parts.size())) +
                  Little32(claimedPoints >= 0 ? claimedPoints : static_cast<std::int32_t>(points.size()));
  for (auto p : parts) c += Little32(p);
  for (auto [x, y] : points) c += Reals({x, y});
  return Record(number, c);
}
std::string MainFile(std::int32_t type, const std::string& records) {
  std::string h = Big32(9994) + std::string(20, '\0') + Big32(static_cast<std::int32_t>((100 + records.size()) / 2)) +
                  Little32(1000) + Little32(type) + std::string(64, '\0');
  return h + records;
}

struct Made {
  std::string messages;
  std::optional<ReadError> error;
  std::unique_ptr<TestState> t;
};
Made ReadMade(const std::string& shp, const std::string* dbf = nullptr) {
  Made m{"", std::nullopt, std::make_unique<TestState>()};
  const ByteSource main = Bytes(shp, "made.shp");
  static const std::string none;
  const ByteSource table = Bytes(dbf ? std::string_view(*dbf) : std::string_view(none), "made.dbf");
  m.error = shapefile::ReadShapes(m.t->state, main, dbf ? &table : nullptr);
  m.messages = m.t->messages.str();
  ExpectStreamGivesWhole(
      [&](ConverterState& state, RowSink* sink) {
        EarlyMessages say(state, sink != nullptr);
        return shapefile::ReadShapes(say, main, dbf ? &table : nullptr, sink);
      },
      "made.shp");
  return m;
}

std::vector<double> Numbers(const Made& m, const char* name) {
  std::vector<double> out;
  const DataColumn* c = ColumnNamed(*m.t->state.current, name);
  if (c == nullptr) return out;
  for (std::size_t r = 0; r < c->numbers.size(); ++r) out.push_back(NumberAt(*c, r));
  return out;
}

TEST(ShapefileRead, PartsRingsAndForeignRecords) {
  // Two parts of 5 and 4 points; the second ring does not close.
  const std::string polygon =
      PartsRecord(1, 5, {0, 5}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {5, 5}, {5, 6}, {6, 6}, {7, 7}});
  {
    const Made m = ReadMade(MainFile(5, polygon));
    ASSERT_FALSE(m.error);
    EXPECT_EQ(Numbers(m, "PART"), (std::vector<double>{1, 1, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(Numbers(m, "PNT"), (std::vector<double>{1, 2, 3, 4, 5, 1, 2, 3, 4}));
    EXPECT_EQ(m.messages, "Polygon not closed!\n");
  }
  // A polygon inside a polyline file is a partner; a point record inside it is foreign: said
  // once and left out, and the records after it are read from their own place.
  {
    const std::string line = PartsRecord(1, 3, {0}, {{0, 0}, {1, 1}});
    const Made m = ReadMade(MainFile(3, line + PointRecord(2, 9, 9) + PointRecord(3, 8, 8) +
                                            PartsRecord(4, 5, {0}, {{2, 2}, {3, 3}, {2, 2}})));
    ASSERT_FALSE(m.error);
    EXPECT_EQ(m.messages, "Mixed Shape Types within a file not yet supported!\n");
    EXPECT_EQ(Numbers(m, "REC"), (std::vector<double>{1, 1, 4, 4, 4}));
    EXPECT_EQ(Numbers(m, "X"), (std::vector<double>{0, 1, 2, 3, 2}));
  }
  // Part indexes outside the points (the smallest integer among them): no ring is tested, and
  // the first point has reached the second part's index.
  {
    const Made m = ReadMade(MainFile(5, PartsRecord(1, 5, {0, INT32_MIN, 7}, {{0, 0}, {1, 1}, {0, 0}})));
    ASSERT_FALSE(m.error);
    EXPECT_EQ(Numbers(m, "PART"), (std::vector<double>{2, 2, 2}));
    EXPECT_EQ(m.messages, "");
  }
  // Counts that ask for more points than the record holds: said, and the record gives no rows;
  // the next record is read.
  {
    const Made m = ReadMade(MainFile(3, PartsRecord(1, 3, {0}, {{0, 0}}, 1000000) + PartsRecord(2, 3, {0}, {{4, 4}})));
    ASSERT_FALSE(m.error);
    EXPECT_EQ(m.messages, "Bad PolyLine Shape record!\n");
    EXPECT_EQ(Numbers(m, "X"), (std::vector<double>{4}));
  }
}

// A dBase III table of the fields NAME (C 10), NOTES (M 10) and AREA (N 8.1) and records.
std::string AttributeTable(const std::vector<std::string>& records, char areaType = 'N') {
  auto descriptor = [](const char* name, char type, int length) {
    std::string d(32, '\0');
    std::memcpy(d.data(), name, std::strlen(name));
    d[11] = type;
    d[16] = static_cast<char>(length);
    return d;
  };
  const int recordLength = 1 + 10 + 10 + 8;
  std::string h = {3, 124, 1, 2};
  h += Little32(static_cast<std::int32_t>(records.size()));
  h += {static_cast<char>(32 * 4 + 1), 0, static_cast<char>(recordLength), 0};
  h += std::string(20, '\0');
  h += descriptor("NAME", 'C', 10) + descriptor("NOTES", 'M', 10) + descriptor("AREA", areaType, 8) + "\r";
  for (const std::string& r : records) h += r;
  return h + "\x1A";
}

// A record of that table: the deletion flag, NAME, NOTES and AREA.
std::string Row(char flag, const char* name, const char* area) {
  return flag + Sprintf("%-10s%-10s%8s", name, "memo", area);
}

TEST(ShapefileRead, AttributesFollowTheirRecords) {
  // Record 2 is a null shape; record 3's attributes are deleted.
  const std::string shp = MainFile(1, PointRecord(1, 1, 1) + Record(2, Little32(0)) + PointRecord(3, 3, 3) + PointRecord(4, 4, 4));
  const std::string dbf = AttributeTable({Row(' ', "first", "12.5"), Row(' ', "null", "2.0"), Row('*', "deleted", "3.0"),
                                 Row(' ', "fourth", "-4.25")});
  const Made m = ReadMade(shp, &dbf);
  ASSERT_FALSE(m.error) << m.error->message;
  EXPECT_EQ(m.messages, "Memo fields in DBF file not processed.\n");
  const DataSet& ds = *m.t->state.current;
  EXPECT_EQ(Numbers(m, "X"), (std::vector<double>{1, 3, 4}));
  EXPECT_EQ(Numbers(m, "AREA"), (std::vector<double>{12.5, kMissingValue, -4.25}));
  const DataColumn* name = ColumnNamed(ds, "NAME");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->texts[0], "first");
  EXPECT_EQ(name->texts[1], "");
  EXPECT_EQ(name->texts[2], "fourth");
  EXPECT_EQ(ColumnNamed(ds, "NOTES"), nullptr);
}

// A date attribute is a date column; an empty date (GDAL writes zeros) is missing, and so is
// one that is no date, said for its column.
TEST(ShapefileRead, DateAttributesAreDates) {
  const std::string shp = MainFile(1, PointRecord(1, 1, 1) + PointRecord(2, 2, 2) + PointRecord(3, 3, 3) + PointRecord(4, 4, 4));
  const std::string dbf = AttributeTable({Row(' ', "a", "19700101"), Row(' ', "b", "00000000"), Row(' ', "c", "20241341"),
                                 Row(' ', "d", "18500615")},
                                'D');
  const Made m = ReadMade(shp, &dbf);
  ASSERT_FALSE(m.error) << m.error->message;
  EXPECT_EQ(m.messages,
            "Memo fields in DBF file not processed.\n"
            "Warning: 1 values of column AREA are not dates written YYYYMMDD (such as \"20241341\") and were read as "
            "missing!\n");
  EXPECT_EQ(Numbers(m, "AREA"), (std::vector<double>{25569, kMissingValue, kMissingValue, -18096}));
  const DataColumn* area = ColumnNamed(*m.t->state.current, "AREA");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->displayFormat, DisplayFormat::Date);
}

// Each broken file is refused with its message and no data.
TEST(ShapefileRead, DamagedFilesAreRefused) {
  const std::string points = MainFile(1, PointRecord(1, 1, 1));
  std::string badCode = points;
  badCode[3] = 0;
  std::string noLength = points;
  std::memcpy(noLength.data() + 24, Big32(0).data(), 4);
  std::string badTerminator = AttributeTable({Row(' ', "a", "1")});
  badTerminator[32 * 4] = 'X';
  struct Case {
    const char* what;
    std::string shp;
    std::optional<std::string> dbf;
    const char* message;
  };
  const Case cases[] = {
      {"short header", points.substr(0, 99), std::nullopt, "Error: Shape file made.shp ends inside its header, at byte 99!\n"},
      {"not a shapefile", badCode, std::nullopt, "made.shp is not a valid Shapefile\n"},
      {"no length", noLength, std::nullopt, "Bad File length indicator in shape file\n"},
      {"null type", MainFile(0, ""), std::nullopt, "Shape file contains only NULL records\n- there is no data in it\n"},
      {"unknown type", MainFile(7, ""), std::nullopt, "Unknown Shape Type (7) in Shape file\n"},
      {"no points", MainFile(1, ""), std::nullopt, ""},
      {"unknown field type", points, AttributeTable({Row(' ', "a", "1")}, 'X'), "Error in DBF file, unknown field type.\n"},
      {"bad terminator", points, badTerminator, "Header termination incorrect in Shape Attributes DBF file.\n"},
      {"no records", points, AttributeTable({}), "No records in database file.\n"},
  };
  for (const Case& c : cases) {
    const Made m = ReadMade(c.shp, c.dbf ? &*c.dbf : nullptr);
    ASSERT_TRUE(m.error) << c.what;
    EXPECT_EQ(m.error->code, ExitCode::ReadFailed) << c.what;
    EXPECT_EQ(m.error->message, c.message) << c.what;
    EXPECT_EQ(m.t->state.current, nullptr) << c.what;
  }
  // The real damaged file of GDAL's tests: its records are refused, nothing is read.
  const GeoRead read = ReadWith(ReadShapeFile, ShapeData("buggymultipoly.shp"));
  ASSERT_TRUE(read.result);
  EXPECT_EQ(read.data(), nullptr);
}

// An empty record, or a record of a shape type without its shape, ends the walk: the shapes
// before it are kept, and the warning names the record and its byte.
TEST(ShapefileRead, RecordsThatEndTheWalkAreSaid) {
  const std::string two = PointRecord(1, 1, 1) + PointRecord(2, 2, 2);
  const struct {
    const char* what;
    std::string record;
    std::string said;
  } cases[] = {
      {"empty", Record(3, ""),
       "Empty Record in Shape file!\nWarning: Reading of Shape file made.shp stopped at record 3 at byte 156: the "
       "record is empty; the shapes read so far are kept!\n"},
      {"type without its shape", Record(3, Little32(1)),
       "Bad Shape record length!\nWarning: Reading of Shape file made.shp stopped at record 3 at byte 156: the record "
       "of shape type 1 holds no shape; the shapes read so far are kept!\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Made m = ReadMade(MainFile(1, two + c.record + PointRecord(4, 4, 4)));
    ASSERT_FALSE(m.error) << m.error->message;
    EXPECT_EQ(m.messages, c.said);
    EXPECT_EQ(Numbers(m, "X"), (std::vector<double>{1, 2}));
  }
}

// shapelib's cities (36 point records of 28 bytes after the 100-byte header; a table of 36
// records of 89 bytes after its 161-byte header) cut short: a file that ends inside its
// header is refused at the byte where it ends; inside the records the whole ones are read
// and the cut is said as a stop that names the file, the record and its byte.
TEST(ShapefileRead, CutFilesKeepTheirWholeRecords) {
  const std::string shp = ReadFile(ShapeData("cities.shp")), dbf = ReadFile(ShapeData("cities.dbf"));
  const Made whole = ReadMade(shp, &dbf);
  ASSERT_FALSE(whole.error);
  const DataSet& all = *whole.t->state.current;
  ASSERT_EQ(all.rowCount, 36);
  constexpr std::size_t kNoTable = 0;
  const struct {
    std::size_t shpAt, dbfAt;  // where each file ends (kNoTable: no table)
    std::string said;          // the error, or the warning when read
    std::int32_t rows;         // 0: refused
    std::int32_t rowsWithAttributes;
  } cuts[] = {
      {50, dbf.size(), "Error: Shape file made.shp ends inside its header, at byte 50!\n", 0, 0},
      {100 + 3 * 28 + 10, dbf.size(),
       "Warning: Reading of Shape file made.shp stopped at record 4 at byte 184: the file ends at byte 194, inside the "
       "record, where its header gives 1108 bytes and its attribute table 36 records; the shapes read so far are kept!\n",
       3, 3},
      {100 + 3 * 28 + 10, kNoTable,
       "Warning: Reading of Shape file made.shp stopped at record 4 at byte 184: the file ends at byte 194, inside the "
       "record, where its header gives 1108 bytes; the shapes read so far are kept!\n",
       3, 0},
      {100 + 13 * 28, dbf.size(),
       "Warning: Reading of Shape file made.shp stopped at record 14 at byte 464: the file ends there, where its header "
       "gives 1108 bytes and its attribute table 36 records; the shapes read so far are kept!\n",
       13, 13},
      {shp.size() - 1, dbf.size(),
       "Warning: Reading of Shape file made.shp stopped at record 36 at byte 1080: the file ends at byte 1107, inside "
       "the record, where its header gives 1108 bytes and its attribute table 36 records; the shapes read so far are "
       "kept!\n",
       35, 35},
      {shp.size(), 100, "Error: Shape attribute table made.dbf ends inside its header, at byte 100!\n", 0, 0},
      {shp.size(), 161 + 10 * 89 + 40, "Warning: Shape attribute table made.dbf ends after 10 of its 36 records!\n", 36,
       10},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(std::to_string(cut.shpAt) + " " + std::to_string(cut.dbfAt));
    const std::string table = dbf.substr(0, cut.dbfAt);
    const Made m = ReadMade(shp.substr(0, cut.shpAt), cut.dbfAt == kNoTable ? nullptr : &table);
    if (cut.rows == 0) {
      ASSERT_TRUE(m.error);
      EXPECT_EQ(m.error->message, cut.said);
      continue;
    }
    ASSERT_FALSE(m.error) << m.error->message;
    EXPECT_EQ(m.messages, cut.said);
    const DataSet& ds = *m.t->state.current;
    ASSERT_EQ(ds.rowCount, cut.rows);
    if (cut.rowsWithAttributes > 0) {
      EXPECT_EQ(FirstRowCells(ds, cut.rowsWithAttributes), FirstRowCells(all, cut.rowsWithAttributes));
    }
    EXPECT_EQ(Numbers(m, "X"), std::vector<double>(all.ColumnAt(2)->numbers.begin(),
                                                   all.ColumnAt(2)->numbers.begin() + cut.rows));
    if (const DataColumn* name = LastColumnNamed(ds, "NAME"); name && cut.rowsWithAttributes < cut.rows) {
      EXPECT_EQ(name->texts[static_cast<std::size_t>(cut.rowsWithAttributes)], "");
    }
  }
}

}  // namespace
}  // namespace tolvar::converter::testing
