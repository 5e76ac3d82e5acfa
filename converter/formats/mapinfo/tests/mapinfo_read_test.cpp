// The MapInfo reader: real interchange files of other programs and files written here by
// GDAL, each object's points and data against GDAL's ogr2ogr; the object kinds one by one;
// damaged files.
#include "converter/formats/mapinfo/mapinfo_format.h"
#include "converter/formats/mapinfo/mid_records.h"
#include "converter/formats/shapefile/tests/geo_test_support.h"
#include "converter/formats/testing/row_blocks.h"

#include "converter/core/day_numbers.h"
#include "converter/core/early_messages.h"

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace tolvar::converter::testing {
namespace {

namespace fs = std::filesystem;

fs::path MifData(const std::string& name) {
  return fs::path(TOLVAR_SOURCE_DIR) / "converter/formats/mapinfo/tests/testdata" / name;
}

// The numbers of a WKT text in order.
std::vector<double> WktNumbers(const std::string& wkt) {
  std::vector<double> out;
  for (std::size_t i = 0; i < wkt.size();) {
    const char c = wkt[i];
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
      char* end = nullptr;
      out.push_back(std::strtod(wkt.c_str() + i, &end));
      i = static_cast<std::size_t>(end - wkt.c_str());
    } else {
      ++i;
    }
  }
  return out;
}

double OgrValue(const std::string& text) {
  int year = 0, month = 0, day = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d", &year, &month, &day) == 3)
    return DayNumberFromDate(day, month, year, 0, kMissingValue);
  if (text == "T") return 1;
  if (text == "F") return 0;
  return std::strtod(text.c_str(), nullptr);
}

// Each object's points (when ogr2ogr gives the same points: points, lines, polylines and
// regions) and its data values against ogr2ogr's feature.
void ExpectSameAsOgr(const fs::path& file) {
  SCOPED_TRACE(file.filename().string());
  const GeoRead read = ReadWith(ReadMifFile, file);
  ASSERT_FALSE(read.result) << read.result->message;
  const DataSet& ds = *read.data();
  const auto features = OgrCsv(file, {"-lco", "GEOMETRY=AS_WKT"});
  ASSERT_GE(features.size(), 1u);
  const auto& names = features[0];
  const DataColumn *rec = ColumnNamed(ds, "REC"), *x = ColumnNamed(ds, "X"), *y = ColumnNamed(ds, "Y");
  // The rows of each object.
  std::map<std::size_t, std::vector<std::size_t>> rows;
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds.rowCount); ++r)
    rows[rec ? static_cast<std::size_t>(NumberAt(*rec, r)) : r + 1].push_back(r);
  ASSERT_EQ(rows.size(), features.size() - 1);
  for (std::size_t object = 1; object < features.size(); ++object) {
    const auto& feature = features[object];
    const std::vector<std::size_t>& mine = rows[object];
    const std::string& wkt = feature[0];
    if (x && (wkt.rfind("POINT", 0) == 0 || wkt.find("LINESTRING") != std::string::npos || wkt.rfind("POLYGON", 0) == 0 ||
              wkt.rfind("MULTIPOLYGON", 0) == 0)) {
      const std::vector<double> numbers = WktNumbers(wkt);
      ASSERT_EQ(numbers.size(), 2 * mine.size()) << wkt;
      for (std::size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(x->numbers[mine[i]], numbers[2 * i]) << "object " << object;
        EXPECT_EQ(y->numbers[mine[i]], numbers[2 * i + 1]) << "object " << object;
      }
    }
    for (std::size_t a = 1; a < names.size() && a < feature.size(); ++a) {
      if (names[a].empty()) continue;
      const DataColumn* c = ColumnNamed(ds, names[a]);
      ASSERT_NE(c, nullptr) << names[a];
      for (std::size_t r : mine) {
        if (c->kind == ColumnKind::Text) {
          EXPECT_EQ(c->texts[r], feature[a]) << names[a] << " object " << object;
        } else if (feature[a].empty()) {
          EXPECT_TRUE(ds.IsMissing(c->numbers[r])) << names[a];
        } else {
          EXPECT_EQ(c->numbers[r], OgrValue(feature[a])) << names[a] << " object " << object;
        }
      }
    }
  }
}

bool HaveOgr() { return HaveProgram("/usr/bin/ogr2ogr"); }

TEST(MapInfoRead, RealFilesMatchOgr) {
  if (!HaveOgr()) GTEST_SKIP() << "ogr2ogr (gdal-bin) is missing; scripts/setup installs it";
  for (const char* name : {"small.mif", "utf8.mif", "multilinemid.mif", "single_field.mif",
                           "empty_first_field_with_tab_delimiter.mif"})
    ExpectSameAsOgr(MifData(name));
}

// ogr2ogr writes MIF files of points, lines, multi-part lines and polygons with holes, with
// text, whole-number, real and date columns, a comma delimiter and quotes (GDAL writes no
// logical column; T and F are read in the real file multilinemid.mif).
fs::path MakeMifWithOgr(const TempFolder& folder) {
  WriteFile(folder / "source.csv",
            "WKT,NAME,COUNT,SIZE,WHEN\n"
            "\"POINT (1.5 -2)\",\"a, \"\"quoted\"\" name\",3,2.25,2024/02/29\n"
            "\"LINESTRING (0 0,1 1,2 0)\",plain,-7,1e-3,1999/12/31\n"
            "\"MULTILINESTRING ((0 0,1 1),(5 5,6 6,7 5))\",,0,-0.5,\n"
            "\"POLYGON ((0 0,0 5,5 5,5 0,0 0),(1 1,2 1,2 2,1 1))\",last,12,4.5,2000/01/01\n"
            "\"MULTIPOLYGON (((0 0,0 1,1 1,0 0)),((5 5,5 6,6 6,5 5)))\",multi,1,1,2010/10/10\n");
  WriteFile(folder / "source.csvt", "WKT,String,Integer,Real,Date\n");
  const fs::path mif = folder / "made.mif";
  const ProcessRun run = RunProcess({"/usr/bin/ogr2ogr", "-f", "MapInfo File", "-dsco", "FORMAT=MIF", mif.string(),
                                     (folder / "source.csv").string(), "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo",
                                     "KEEP_GEOM_COLUMNS=NO"},
                                    folder.path(), true);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return mif;
}

TEST(MapInfoRead, GeneratedFilesMatchOgr) {
  if (!HaveOgr()) GTEST_SKIP() << "ogr2ogr (gdal-bin) is missing; scripts/setup installs it";
  TempFolder folder;
  ExpectSameAsOgr(MakeMifWithOgr(folder));
}

// Every object kind of the format in one file: rows, parts, points and special values.
TEST(MapInfoRead, ObjectKinds) {
  const GeoRead read = ReadWith(ReadMifFile, MifData("all_geoms.mif"));
  ASSERT_FALSE(read.result);
  EXPECT_EQ(read.messages(), "MapInfo Data record file " + MifData("all_geoms.MID").string() + " was not found\n");
  const DataSet& ds = *read.data();
  std::vector<std::string> names;
  for (const auto& c : ds.columns) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Row", "Feature", "REC", "PART", "PNT", "X", "Y", "TextLabel", "ArcAngle",
                                             "RectRound"}));
  const DataColumn &feature = *ColumnNamed(ds, "Feature"), &rec = *ColumnNamed(ds, "REC"),
                   &part = *ColumnNamed(ds, "PART"), &pnt = *ColumnNamed(ds, "PNT"), &x = *ColumnNamed(ds, "X"),
                   &y = *ColumnNamed(ds, "Y");
  // One line per row: kind, object, part, point, x, y.
  std::ostringstream rows;
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds.rowCount); ++r)
    rows << feature.labels[static_cast<std::size_t>(feature.numbers[r]) - 1] << ' ' << NumberAt(rec, r) << ' '
         << NumberAt(part, r) << ' ' << NumberAt(pnt, r) << ' ' << x.numbers[r] << ' ' << y.numbers[r] << '\n';
  const std::string all = rows.str();
  // The multi-section polyline: sections 1 and 2, points counted in each.
  EXPECT_NE(all.find("PolyLine 7 1 1 0 1\nPolyLine 7 1 2 2 3\nPolyLine 7 2 1 3 4\nPolyLine 7 2 2 5 6\n"), std::string::npos)
      << all;
  // The rectangle's corners in order; the rounded rectangle's radius on the keyword line.
  EXPECT_NE(all.find("Rectangle 8 1 1 -1 -1\nRectangle 8 1 2 -1 1\nRectangle 8 1 3 1 1\nRectangle 8 1 4 1 -1\n"),
            std::string::npos);
  const DataColumn &text = *ColumnNamed(ds, "TextLabel"), &angle = *ColumnNamed(ds, "ArcAngle"),
                   &round = *ColumnNamed(ds, "RectRound");
  std::vector<double> angles, radii;
  std::vector<std::string> texts;
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds.rowCount); ++r) {
    if (!ds.IsMissing(angle.numbers[r])) angles.push_back(angle.numbers[r]);
    if (!ds.IsMissing(round.numbers[r])) radii.push_back(round.numbers[r]);
    if (!text.texts[r].empty()) texts.push_back(std::string(text.texts[r]));
  }
  // Two arcs (angles on the next line, then on the keyword line), one rounded rectangle, one text.
  EXPECT_EQ(angles, (std::vector<double>{0, 360, 0, 360}));
  EXPECT_EQ(radii, (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(texts, (std::vector<std::string>{"text", "text"}));
  EXPECT_NE(all.find("Elipse 10 1 1 -1 -1\n"), std::string::npos);
  EXPECT_NE(all.find("Region "), std::string::npos);
}

// Read a block of rows at a time, every file gives what it gives whole: the same messages in
// the same order, the factors' levels before the first block, every row (objects cross the
// blocks' bounds). The files made below are checked the same way as they are read.
TEST(MapInfoRead, BlocksGiveWhatTheWholeReadGives) {
  for (const auto& entry : std::filesystem::directory_iterator(MifData("")))
    if (entry.path().extension() == ".mif") ExpectStreamGivesWhole(ReadMifFile, StreamMifFile, entry.path());
  const std::vector<std::uint8_t> small = ReadBytes(MifData("small.mif"));
  ExpectStreamStopsWhenTold(StreamMifFile, Source(small, MifData("small.mif").string()));
}

TEST(MapInfoRead, MidRecordsKeepQuotesAndLines) {
  mapinfo::LineReader lines("\"a\nb\",1\r\n\r\nlast,\"x,y\"\n");
  std::vector<std::string> records;
  while (auto r = mapinfo::NextMidRecord(lines)) records.push_back(*r);
  EXPECT_EQ(records, (std::vector<std::string>{"\"a\nb\",1", "", "last,\"x,y\""}));
  EXPECT_EQ(mapinfo::SplitMidRecord("last,\"x,\"\"y\"\"\",,3", ','), (std::vector<std::string>{"last", "x,\"y\"", "", "3"}));
  // A line of any length is one line.
  const std::string longLine(100000, 'a');
  const std::string text = longLine + "\n";
  mapinfo::LineReader one(text);
  EXPECT_EQ(one.NextNonEmpty()->size(), longLine.size());
}

struct Made {
  std::unique_ptr<TestState> t = std::make_unique<TestState>();
  ReadResult result;
};
Made ReadMade(const std::string& mif, const std::optional<std::string>& mid) {
  Made m;
  const ByteSource data = Bytes(mid ? std::string_view(*mid) : std::string_view(), "made.mid");
  m.result = mapinfo::ReadMif(m.t->state, Bytes(mif, "made.mif"), mid ? &data : nullptr);
  ExpectStreamGivesWhole(
      [&](ConverterState& state, RowSink* sink) {
        EarlyMessages say(state, sink != nullptr);
        return mapinfo::ReadMif(say, Bytes(mif, "made.mif"), mid ? &data : nullptr, sink);
      },
      "made.mif");
  return m;
}

TEST(MapInfoRead, DataRecords) {
  const std::string header = "VERSION 300\nDelimiter \",\"\nColumns 4\n  Name Char(10)\n  Size Float\n  Day Date\n"
                             "  Ok Logical\nData\n";
  const std::string objects = "Point 1 2\nNone\nPoint 3 4\n";
  // A short record leaves the last columns missing; a text over 90 characters is cut and said.
  const std::string longText(120, 'x');
  const Made m = ReadMade(header + objects, "\"a,b\",1.5,20240229,T\n" + longText + ",-2\n\"c\",x,2024,F\n");
  ASSERT_FALSE(m.result);
  const DataSet& ds = *m.t->state.current;
  EXPECT_EQ(ds.rowCount, 3);
  EXPECT_EQ(ColumnNamed(ds, "Name")->texts[0], "a,b");
  EXPECT_EQ(ColumnNamed(ds, "Name")->texts[1], std::string(90, 'x'));
  EXPECT_EQ(ColumnNamed(ds, "Size")->numbers, (std::vector<double>{1.5, -2, kMissingValue}));
  EXPECT_EQ(ColumnNamed(ds, "Day")->numbers, (std::vector<double>{45351, kMissingValue, kMissingValue}));
  EXPECT_EQ(ColumnNamed(ds, "Ok")->numbers, (std::vector<double>{1, kMissingValue, 0}));
  EXPECT_EQ(
      m.t->messages.str(),
      "Some Text columns from MapInfo File made.mif\n were truncated to 90 characters\n"
      "Warning: 1 values of column Day are not dates written YYYYMMDD (such as \"2024\") and were read as missing!\n");
}

// A date on a day that its month does not have in that year (2100 and 1900 are no leap years)
// is missing, said with the count and the first.
TEST(MapInfoRead, DatesOnDaysTheCalendarDoesNotHaveAreSaid) {
  const Made m = ReadMade("VERSION 300\nColumns 1\n  Day Date\nData\nPoint 1 2\nPoint 3 4\nPoint 5 6\nPoint 7 8\n",
                          "21000229\n20000229\n19000229\n\n");
  ASSERT_FALSE(m.result);
  const DataSet& ds = *m.t->state.current;
  EXPECT_EQ(ColumnNamed(ds, "Day")->numbers,
            (std::vector<double>{kMissingValue, DayNumberFromDate(29, 2, 2000, 0, kMissingValue), kMissingValue,
                                 kMissingValue}));
  EXPECT_EQ(m.t->messages.str(),
            "Warning: 2 values of column Day are not dates written YYYYMMDD (such as \"21000229\") and were read as "
            "missing!\n");
}

TEST(MapInfoRead, DamagedFilesAreRefused) {
  struct Case {
    const char* what;
    std::string mif;
    std::optional<std::string> mid;
    const char* message;
  };
  const Case cases[] = {
      {"no version", "Columns 0\nData\nPoint 1 2\n", std::nullopt, "made.mif is not a valid MapInfo file\n"},
      {"no data line", "Version 300\nColumns 0\n", std::nullopt,
       "Error: MapInfo file made.mif ends inside its header, at byte 22!\n"},
      {"column without a type", "Version 300\nColumns 1\n  Name\nData\nPoint 1 2\n", std::nullopt, ""},
      {"columns cut short", "Version 300\nColumns 3\n  Name Char(4)\n", std::nullopt,
       "Error: MapInfo file made.mif ends inside its header, at byte 37!\n"},
      {"no objects", "Version 300\nColumns 0\nData\n  Pen (1,2,3)\n", std::nullopt, ""},
      {"column of an unknown type", "Version 300\nColumns 1\n  Big LargeInt\nData\nPoint 1 2\n", "1\n",
       "Error: MapInfo column Big is of a type that cannot be read!\n"},
  };
  for (const Case& c : cases) {
    const Made m = ReadMade(c.mif, c.mid);
    ASSERT_TRUE(m.result) << c.what;
    EXPECT_EQ(m.result->message, c.message) << c.what;
    EXPECT_EQ(m.result->code, ExitCode::ReadFailed) << c.what;
  }
  // Counts that promise more points than the file has: the object is cut short, left out
  // and said with the byte where it begins; the objects before it are read.
  const Made m = ReadMade("Version 300\nColumns 0\nData\nPoint 5 6\nPline 1000000000\n1 2\n3 4\n", std::nullopt);
  ASSERT_FALSE(m.result);
  EXPECT_EQ(m.t->state.current->rowCount, 1);
  EXPECT_EQ(m.t->messages.str(), "Warning: Reading of MapInfo file made.mif stopped at object 2 at byte 37: the file "
                                 "ends at byte 62, inside the object; the objects read so far are kept!\n");
}

// GDAL's small.mif (two regions of six points, the second at byte 464) and its .mid (two
// records) cut short: inside the header refused at the byte where it ends; inside the objects
// the whole ones are read and the stop is said with the file, the object where it ends and its
// byte, and the .mid records telling how many objects there were; a .mid cut short leaves the
// objects after its last record without data.
TEST(MapInfoRead, CutFilesKeepTheirWholeObjects) {
  const std::string mif = ReadFile(MifData("small.mif")), mid = ReadFile(MifData("small.mid"));
  const std::size_t second = mif.find("Region", mif.find("Region") + 1);
  ASSERT_EQ(second, 464u);
  const std::size_t midLine = mid.find('\n') + 1;
  const auto stopped = [](const std::string& where) {
    return "Warning: Reading of MapInfo file made.mif stopped at " + where + "; the objects read so far are kept!\n";
  };
  const struct {
    std::size_t mifAt, midAt;  // where each file ends (0: no .mid)
    std::string said;          // the error, or the warnings when read
    std::int32_t rows;         // 0: refused
  } cuts[] = {
      {100, mid.size(), "Error: MapInfo file made.mif ends inside its header, at byte 100!\n", 0},
      {second + 40, mid.size(),
       stopped("object 2 at byte 464: the file ends at byte 504, inside the object, where its data file has 2 records"),
       6},
      {second + 40, 0, stopped("object 2 at byte 464: the file ends at byte 504, inside the object"), 6},
      {second, mid.size(), stopped("object 2 at byte 464: the file ends there, where its data file has 2 records"), 6},
      // Inside the clauses after the first object's points.
      {second - 30, mid.size(), stopped("object 2 at byte 434: the file ends there, where its data file has 2 records"),
       6},
      {mif.size(), midLine, "Warning: MapInfo data file made.mid ends after 1 of its 2 records!\n", 12},
      {mif.size(), mid.size(), "", 12},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(std::to_string(cut.mifAt) + " " + std::to_string(cut.midAt));
    const Made m = ReadMade(mif.substr(0, cut.mifAt),
                            cut.midAt == 0 ? std::nullopt : std::optional<std::string>(mid.substr(0, cut.midAt)));
    if (cut.rows == 0) {
      ASSERT_TRUE(m.result);
      EXPECT_EQ(m.result->message, cut.said);
      continue;
    }
    ASSERT_FALSE(m.result) << m.result->message;
    EXPECT_EQ(m.t->messages.str(), cut.said);
    const DataSet& ds = *m.t->state.current;
    EXPECT_EQ(ds.rowCount, cut.rows);
    const DataColumn* taxes = ColumnNamed(ds, "TAXES");
    ASSERT_NE(taxes, nullptr);
    EXPECT_EQ(taxes->numbers[0], cut.midAt == 0 ? kMissingValue : 637.68);
    if (cut.rows == 12) {
      EXPECT_EQ(taxes->numbers[6], cut.midAt == mid.size() ? 710.01 : kMissingValue);
    }
  }
}

// A ".mid" file that GDAL writes, cut inside a quoted field: the record cut is no record, the
// records before it are read and the file and record are said; a cut between records is
// said as the records it holds.
TEST(MapInfoRead, DataFileCutInsideAQuotedFieldSaysWhereItEnds) {
  if (!HaveOgr()) GTEST_SKIP() << "ogr2ogr (gdal-bin) is missing; scripts/setup installs it";
  TempFolder folder;
  WriteFile(folder / "source.csv",
            "WKT,NAME,COUNT\n"
            "\"POINT (1 2)\",\"first, \"\"one\"\"\",1\n"
            "\"POINT (3 4)\",\"second, \"\"two\"\" and more\",2\n"
            "\"POINT (5 6)\",third,3\n");
  WriteFile(folder / "source.csvt", "WKT,String,Integer\n");
  const ProcessRun made =
      RunProcess({"/usr/bin/ogr2ogr", "-f", "MapInfo File", "-dsco", "FORMAT=MIF", (folder / "made.mif").string(),
                  (folder / "source.csv").string(), "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo", "KEEP_GEOM_COLUMNS=NO"},
                 folder.path(), true);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::string mid = ReadFile(folder / "made.mid");
  const std::size_t second = mid.find("\"second");
  ASSERT_NE(second, std::string::npos) << mid;
  const std::string said = "Warning: MapInfo data file " + (folder / "made.mid").string();
  const std::string head = "Feature!,REC!,X,Y,NAME,COUNT\r\nPoint,1,1,2,\"first, \"\"one\"\"\",1\r\n";
  const struct {
    std::size_t size;
    std::string message;
    std::string csv;
  } cuts[] = {
      {mid.size(), "", head + "Point,2,3,4,\"second, \"\"two\"\" and more\",2\r\nPoint,3,5,6,third,3\r\n"},
      {second + 5, said + " ends inside a quoted field of its record 2: the 1 records before it are read!\n",
       head + "Point,2,3,4,,\r\nPoint,3,5,6,,\r\n"},
      {second + 12, said + " ends inside a quoted field of its record 2: the 1 records before it are read!\n",
       head + "Point,2,3,4,,\r\nPoint,3,5,6,,\r\n"},
      {3, said + " ends inside a quoted field of its record 1: the 0 records before it are read!\n",
       "Feature!,REC!,X,Y,NAME$,COUNT\r\nPoint,1,1,2,,\r\nPoint,2,3,4,,\r\nPoint,3,5,6,,\r\n"},
      {second, said + " ends after 1 of its 3 records!\n", head + "Point,2,3,4,,\r\nPoint,3,5,6,,\r\n"},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE("made.mid cut to " + std::to_string(cut.size) + " bytes");
    WriteFile(folder / "made.mid", mid.substr(0, cut.size));
    const ConverterRun run =
        RunConverter({(folder / "made.mif").string(), (folder / "out.csv").string()}, folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.messages;
    EXPECT_EQ(run.messages, cut.message.empty() ? " 3 records transferred.\n"
                                                : cut.message +
                                                      " 3 records transferred.\n Text Conversion Warnings are given "
                                                      "in file: TxtToNum.ERR!\n");
    EXPECT_EQ(ReadFile(folder / "out.csv"), cut.csv);
  }
}

// A cell as text, to compare two reads: a factor's label or level, a text, a number in full.
std::string CellText(const DataSet& ds, const DataColumn& c, std::size_t row) {
  if (c.kind == ColumnKind::Text) return std::string(c.texts[row]);
  if (c.kind == ColumnKind::Factor && !c.labels.empty() && c.numbers[row] >= 1)
    return c.labels[static_cast<std::size_t>(c.numbers[row]) - 1];
  const double v = NumberAt(c, row);
  if (ds.IsMissing(v)) return "*";
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// Each object's rows (by REC), a row the cells of `names` (those the read has); `data`: only
// the columns of the data file, else only the others; `empty`: each cell as an object without
// a record has it.
std::vector<std::string> ObjectTexts(const DataSet& ds, const std::vector<std::string>& names, bool data,
                                     bool empty = false) {
  static const std::set<std::string> geometry = {"Row",  "Feature",   "REC",      "PART",     "PNT",
                                                 "X",    "Y",         "TextLabel", "ArcAngle", "RectRound"};
  std::vector<std::string> objects;
  const DataColumn* rec = ColumnNamed(ds, "REC");
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds.rowCount); ++r) {
    const auto object = static_cast<std::size_t>(NumberAt(*rec, r));
    if (object > objects.size()) objects.resize(object);
    std::string& text = objects[object - 1];
    for (const std::string& name : names)
      if (geometry.count(name) != static_cast<std::size_t>(data))
        if (const DataColumn* c = ColumnNamed(ds, name))
          text += name + "=" + (!empty ? CellText(ds, *c, r) : c->kind == ColumnKind::Text ? "" : "*") + " ";
    text += "\n";
  }
  return objects;
}

std::vector<std::string> ColumnNames(const DataSet& ds) {
  std::vector<std::string> names;
  for (const auto& c : ds.columns) names.push_back(c->name);
  return names;
}

std::vector<std::string> AllOf(const std::vector<std::string>& geometry, const std::vector<std::string>& data) {
  std::vector<std::string> all;
  for (std::size_t i = 0; i < geometry.size(); ++i) all.push_back(geometry[i] + data[i]);
  return all;
}

bool InsideWord(const std::string& text, std::size_t at) {
  const auto inWord = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
  return at > 0 && at < text.size() && inWord(text[at - 1]) && inWord(text[at]);
}

// The ".mif" file cut at every byte after its header, its ".mid" whole: the objects read are
// exactly the whole file's first ones, and one fewer or more is said as a stop at the first
// object not read, inside it (at its first byte) or at the file's end, with the data file's
// records telling of objects past those read (unless the first object not read is a part of
// the same Collection as the last one read: they have one record). A read says nothing only
// when it gives the whole file's objects (it may say that the file ends inside a Collection);
// the one cut that nothing shows is inside the last word of the last object, every count met
// and no record past it (a file may end without a line end after its last number). The
// records of `mid` differ from one another.
void ExpectMifCutsKeepWholeObjects(const std::string& mif, const std::string& mid) {
  const Made whole = ReadMade(mif, mid);
  ASSERT_FALSE(whole.result) << whole.result->message;
  ASSERT_EQ(whole.t->messages.str(), "");
  const DataSet& all = *whole.t->state.current;
  const std::size_t objects = ObjectTexts(all, ColumnNames(all), false).size();
  const std::vector<std::string> wholeData = ObjectTexts(all, ColumnNames(all), true);
  const std::size_t records = static_cast<std::size_t>(std::count(mid.begin(), mid.end(), '\n')) + (mid.back() != '\n');
  const std::size_t data = mif.find('\n', mif.find("\nData") + 1) + 1;
  for (std::size_t at = data; at < mif.size(); ++at) {
    SCOPED_TRACE("the .mif cut to " + std::to_string(at) + " bytes: ..." + mif.substr(at > 20 ? at - 20 : 0, 20));
    const Made cut = ReadMade(mif.substr(0, at), mid);
    const std::string said = cut.t->messages.str();
    std::vector<std::string> read, expected;
    if (!cut.result) {
      const DataSet& ds = *cut.t->state.current;
      read = AllOf(ObjectTexts(ds, ColumnNames(ds), false), ObjectTexts(ds, ColumnNames(ds), true));
      expected = AllOf(ObjectTexts(all, ColumnNames(ds), false), ObjectTexts(all, ColumnNames(ds), true));
    }
    const std::size_t kept = read.size();
    ASSERT_LE(kept, objects);
    expected.resize(kept);
    if (said.empty() && kept == objects && read != expected) {
      // The file ends inside the last word of the last object's line.
      EXPECT_TRUE(InsideWord(mif, at));
      EXPECT_EQ(std::vector<std::string>(read.begin(), read.end() - 1),
                std::vector<std::string>(expected.begin(), expected.end() - 1));
      continue;
    }
    EXPECT_EQ(read, expected);
    if (kept == objects) {
      // Nothing read is lost; a file that ends before the last part of a Collection says so.
      if (!said.empty()) {
        EXPECT_NE(mif.rfind("COLLECTION", at), std::string::npos) << said;
        EXPECT_EQ(said, "Warning: Reading of MapInfo file made.mif stopped at object " + std::to_string(kept + 1) +
                            " at byte " + std::to_string(at) +
                            ": the file ends there; the objects read so far are kept!\n");
      }
      continue;
    }
    std::size_t stopAt = 0;
    ASSERT_EQ(std::sscanf(said.c_str(), "Warning: Reading of MapInfo file made.mif stopped at object %*u at byte %zu",
                          &stopAt),
              1)
        << said;
    EXPECT_TRUE(stopAt == at || (stopAt < at && mif[stopAt - 1] == '\n')) << said;
    const std::string where = stopAt == at ? "there" : "at byte " + std::to_string(at) + ", inside the object";
    const auto firstRow = [&](std::size_t object) { return wholeData[object].substr(0, wholeData[object].find('\n')); };
    const bool sameCollection = kept > 0 && firstRow(kept) == firstRow(kept - 1);
    EXPECT_EQ(said, "Warning: Reading of MapInfo file made.mif stopped at object " + std::to_string(kept + 1) +
                        " at byte " + std::to_string(stopAt) + ": the file ends " + where +
                        (sameCollection ? "" : ", where its data file has " + std::to_string(records) + " records") +
                        "; the objects read so far are kept!\n");
  }
}

// The ".mid" file cut at every byte, its ".mif" whole: every object is read, those whose
// records the cut file holds whole with their values and the rest without data; the records
// read are said (before the one the file ends inside, or the first one it lacks), as many as
// the line ends before the cut. A read says nothing of its records only when every record is
// whole; the one cut that nothing shows is inside the last field of the last record (a file
// may end without a line end after it). `recordOf`: each object read, its record counted from
// 1 (the parts of a Collection have its record; an object not read, such as a Multipoint, has
// its own); empty: one record per object, in order. `mid` has a record for every object.
void ExpectMidCutsKeepWholeRecords(const std::string& mif, const std::string& mid,
                                   std::vector<std::size_t> recordOf = {}) {
  const Made whole = ReadMade(mif, mid);
  ASSERT_FALSE(whole.result) << whole.result->message;
  const DataSet& all = *whole.t->state.current;
  const std::vector<std::string> names = ColumnNames(all);
  const std::vector<std::string> geometry = ObjectTexts(all, names, false), data = ObjectTexts(all, names, true);
  for (std::size_t i = recordOf.size(); i < data.size(); ++i) recordOf.push_back(i + 1);
  ASSERT_EQ(recordOf.size(), data.size());
  const std::size_t records = static_cast<std::size_t>(std::count(mid.begin(), mid.end(), '\n')) + (mid.back() != '\n');
  for (std::size_t at = 0; at < mid.size(); ++at) {
    SCOPED_TRACE("the .mid cut to " + std::to_string(at) + " bytes: ..." + mid.substr(at > 20 ? at - 20 : 0, 20));
    const std::string cutMid = mid.substr(0, at);
    const Made cut = ReadMade(mif, cutMid);
    ASSERT_FALSE(cut.result) << cut.result->message;
    const DataSet& ds = *cut.t->state.current;
    EXPECT_EQ(ObjectTexts(ds, names, false), geometry);
    const std::vector<std::string> read = ObjectTexts(ds, names, true), none = ObjectTexts(ds, names, true, true);
    const std::string said = cut.t->messages.str();
    const std::string file = "Warning: MapInfo data file made.mid ";
    if (said.find(file) == std::string::npos) {
      // Its fields all there, the last object's record is whole (a date cut short is said as such).
      const bool inLastField = mid.find(',', at) == std::string::npos &&
                               mid.find_first_not_of("\r\n", mid.find_first_of("\r\n", at)) == std::string::npos;
      for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_TRUE(read[i] == data[i] || (inLastField && recordOf[i] == records)) << "object " << i + 1;
      EXPECT_TRUE(said.empty() || inLastField) << said;
      continue;
    }
    std::size_t n = 0, of = 0, inside = 0;
    if (std::sscanf(said.c_str(), "Warning: MapInfo data file made.mid ends after %zu of its %zu records", &n, &of) == 2) {
      EXPECT_EQ(said, file + "ends after " + std::to_string(n) + " of its " + std::to_string(records) + " records!\n");
    } else {
      ASSERT_TRUE(std::sscanf(said.c_str(), "Warning: MapInfo data file made.mid ends inside a quoted field of its record %zu",
                              &inside) == 1 ||
                  std::sscanf(said.c_str(), "Warning: MapInfo data file made.mid ends inside its record %zu, at field ",
                              &inside) == 1)
          << said;
      ASSERT_GE(inside, 1u) << said;
      n = inside - 1;
      EXPECT_NE(said.find(": the " + std::to_string(n) + " records before it are read!\n"), std::string::npos) << said;
    }
    EXPECT_EQ(n, static_cast<std::size_t>(std::count(cutMid.begin(), cutMid.end(), '\n')) +
                     (!cutMid.empty() && cutMid.back() == '\r'))
        << said;
    for (std::size_t i = 0; i < read.size(); ++i)
      EXPECT_EQ(read[i], recordOf[i] <= n ? data[i] : none[i]) << "object " << i + 1 << ", record " << recordOf[i];
  }
}

// GDAL's small.mif (two regions) and all_geoms.mif (every object kind, Pline Multiple and
// Region sections, counts on lines of their own after blanks) with a record per object: the
// Multipoint, not read, has its own, and the Collection's Region and Line have the Collection's.
TEST(MapInfoRead, CutsAtEveryByteKeepWholeObjectsAndRecords) {
  ExpectMifCutsKeepWholeObjects(ReadFile(MifData("small.mif")), ReadFile(MifData("small.mid")));
  ExpectMidCutsKeepWholeRecords(ReadFile(MifData("small.mif")), ReadFile(MifData("small.mid")));
  std::string geoms = ReadFile(MifData("all_geoms.mif"));
  const std::size_t columns = geoms.find("Columns 0\n");
  ASSERT_NE(columns, std::string::npos);
  geoms.replace(columns, 10, "Columns 3\n  Name Char(10)\n  Size Float\n  Count Integer\n");
  const Made objects = ReadMade(geoms, std::nullopt);
  ASSERT_FALSE(objects.result);
  ASSERT_EQ(ObjectTexts(*objects.t->state.current, {"REC"}, false).size(), 16u);
  std::vector<std::size_t> recordOf;  // of the 16 objects read: 13, then the Region and the Collection's two
  for (std::size_t i = 1; i <= 13; ++i) recordOf.push_back(i);
  recordOf.insert(recordOf.end(), {15, 16, 16});
  std::string records;  // of the file's 16 objects
  for (std::size_t i = 1; i <= 16; ++i)
    records += Sprintf("\"object %zu\",%zu.25,%zu\n", i, i, 10 * i + 1);
  ExpectMifCutsKeepWholeObjects(geoms, records);
  ExpectMidCutsKeepWholeRecords(geoms, records, recordOf);
}

// The same with a file that GDAL writes: multi-part lines and regions of several polygons.
TEST(MapInfoRead, CutsAtEveryByteOfAFileGdalWrites) {
  if (!HaveOgr()) GTEST_SKIP() << "ogr2ogr (gdal-bin) is missing; scripts/setup installs it";
  TempFolder folder;
  const fs::path mif = MakeMifWithOgr(folder);
  fs::path mid = mif;
  mid.replace_extension(".mid");
  ExpectMifCutsKeepWholeObjects(ReadFile(mif), ReadFile(mid));
  ExpectMidCutsKeepWholeRecords(ReadFile(mif), ReadFile(mid));
}

// A ".mif" that ends inside an object's numbers leaves the object out and says where it
// begins and where the file ends; a number that ends the file is whole when every count is met
// and no record of the ".mid" that gives a value lies past it.
TEST(MapInfoRead, ObjectsCutInsideTheirNumbersAreLeftOut) {
  const std::string head = "Version 300\nDelimiter \",\"\nColumns 2\n  Size Float\n  Name Char(8)\nData\n";
  const std::string first = "Point 7 8\n";  // object 2 begins at byte 79
  const std::string three = "1,a\n2,b\n3,c\n";
  const auto stopped = [](const std::string& where) {
    return "Warning: Reading of MapInfo file made.mif stopped at object " + where +
           "; the objects read so far are kept!\n";
  };
  const struct {
    const char* what;
    std::string objects;
    std::optional<std::string> mid;
    std::string said;
    std::int32_t rows;
  } cases[] = {
      {"the last number cut, records past it", "Point 1.5 2.", three,
       stopped("2 at byte 79: the file ends at byte 91, inside the object, where its data file has 3 records"), 1},
      {"the last number whole, records past it", "Point 1.5 2.25", three,
       stopped("2 at byte 79: the file ends at byte 93, inside the object, where its data file has 3 records"), 1},
      {"a blank after the last number, records past it", "Point 1.5 2.25 ", three,
       stopped("3 at byte 94: the file ends there, where its data file has 3 records"), 2},
      {"a carriage return after the last number, records past it", "Point 1.5 2.25\r", three,
       stopped("3 at byte 94: the file ends there, where its data file has 3 records"), 2},
      {"a Null object, no line end, records past it", "None", three,
       stopped("3 at byte 83: the file ends there, where its data file has 3 records"), 2},
      {"a point line without its y", "Pline 2\n  0 1\n  2 ", std::nullopt,
       stopped("2 at byte 79: the file ends at byte 97, inside the object"), 1},
      {"a point line cut in its x", "Pline 2\n  0 1\n  2", std::nullopt,
       stopped("2 at byte 79: the file ends at byte 96, inside the object"), 1},
      {"a later section's count", "Pline Multiple 2\n  2\n  0 1\n  2 3\n  ", std::string("1,a\n2,b\n"),
       stopped("2 at byte 79: the file ends at byte 114, inside the object, where its data file has 2 records"), 1},
      {"the last region's count", "Region 2\n  3\n 0 0\n 1 1\n 0 1\n  ", std::nullopt,
       stopped("2 at byte 79: the file ends at byte 109, inside the object"), 1},
      {"an arc's angles", "Arc -1 -1 1 1\n  0 ", std::nullopt,
       stopped("2 at byte 79: the file ends at byte 97, inside the object"), 1},
      {"a text's corners", "Text \"t\"\n  0 1 2", std::nullopt,
       stopped("2 at byte 79: the file ends at byte 95, inside the object"), 1},
      // Only a missing line end: every count met, no record past the object.
      {"whole, no line end", "Point 7.5 8.1", std::string("1,a\n2,b\n"), "", 2},
      {"whole, no line end, no data file", "Region 1\n  2\n 0 0\n 7.5 8.1", std::nullopt, "", 3},
      // The end-of-file mark after the last record is no record; a line of blanks is one that
      // gives no value: it is said, and the object before it kept.
      {"whole, no line end, a line of blanks past the records", "Point 3 4\nPoint 5 6.25", three + "  \t \n",
       stopped("4 at byte 101: the file ends there, where its data file has 4 records"), 3},
      {"whole, no line end, blanks without a line end past the records", "Point 3 4\nPoint 5 6.25", three + "   ",
       stopped("4 at byte 101: the file ends there, where its data file has 4 records"), 3},
      {"whole, no line end, the end-of-file mark past the records", "Point 3 4\nPoint 5 6.25", three + "\x1A", "", 3},
      {"whole, no line end, the end-of-file mark on the last record", "Point 3 4\nPoint 5 6.25", "1,a\n2,b\n3,c\x1A",
       "", 3},
      {"the last number cut, the end-of-file mark past a record more", "Point 3 4\nPoint 5 6.2", three + "4,d\n\x1A",
       stopped("3 at byte 89: the file ends at byte 100, inside the object, where its data file has 4 records"), 2},
      // A Multipoint, not read, has its record: the records tell of no object past the last.
      {"a Multipoint before, whole, no line end", "MultiPoint 2\n 0 1\n 2 3\nPoint 5 6.25", three, "", 2},
      {"a Multipoint before, whole", "MultiPoint 2\n 0 1\n 2 3\nPoint 5 6.25\n", three, "", 2},
      {"a Multipoint before, the last number cut, a record past it", "MultiPoint 2\n 0 1\n 2 3\nPoint 5 6.2",
       three + "4,d\n",
       stopped("2 at byte 102: the file ends at byte 113, inside the object, where its data file has 4 records"), 1},
      // A Collection and its parts have one record; a file that ends before its parts do is cut.
      {"a Collection, whole, no line end", "Collection 2\n Region 1\n  2\n 0 0\n 1 1\n Pline 2\n 0 0\n 1 1",
       std::nullopt, "", 5},
      {"a Collection cut after a part, no line end", "Collection 2\n Region 1\n  2\n 0 0\n 1 1",
       std::string("1,a\n2,b\n"),
       stopped("2 at byte 92: the file ends at byte 115, inside the object, where its data file has 2 records"), 1},
      {"a Collection cut after a part", "Collection 2\n Region 1\n  2\n 0 0\n 1 1\n", std::nullopt,
       stopped("3 at byte 116: the file ends there"), 3},
      {"a Collection cut in its count", "Collection ", std::nullopt,
       stopped("2 at byte 79: the file ends at byte 90, inside the object"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Made m = ReadMade(head + first + c.objects, c.mid);
    ASSERT_FALSE(m.result) << m.result->message;
    EXPECT_EQ(m.t->messages.str(), c.said);
    EXPECT_EQ(m.t->state.current->rowCount, c.rows);
  }
  // Object 1 cut in its last number, the data file's 23 records telling that objects follow.
  std::string records;
  for (int i = 1; i <= 23; ++i) records += Sprintf("%d,r%d\n", i, i);
  const Made m = ReadMade(head + "Point 1.5 2.", records);
  ASSERT_TRUE(m.result);
  EXPECT_EQ(m.result->message, "");
  EXPECT_EQ(m.t->messages.str(), stopped("1 at byte 69: the file ends at byte 81, inside the object, where its data "
                                         "file has 23 records"));
}

// Every object of the ".mif" file has one record of the ".mid", in order, whatever its kind:
// the records of the objects not read (a Multipoint, a Collection) are passed over, and the
// parts of a Collection, one object of the file, share its record. Record k holds k and "rk":
// each object's rows (by REC) against the record it must have (0: none).
TEST(MapInfoRead, EveryObjectHasItsOwnRecord) {
  const std::string head = "Version 300\nDelimiter \",\"\nColumns 2\n  Size Float\n  Name Char(8)\nData\n";
  const auto records = [](int count) {
    std::string text;
    for (int k = 1; k <= count; ++k) text += Sprintf("%d,r%d\n", k, k);
    return text;
  };
  const std::string region = " Region 1\n  3\n 0 0\n 0 1\n 1 1\n";
  const std::string everyKind = "None\nPoint 1 2\nLine 0 1 2 3\nPline 2\n 0 1\n 2 3\n" + region.substr(1) +
                                "Arc -1 -1 1 1\n 0 360\nText \"t\"\n 0 1 2 3\nRect -1 -1 1 1\nRoundRect -1 -1 1 1 1\n"
                                "Ellipse -1 -1 1 1\nMultiPoint 2\n 0 1\n 2 3\nCollection 3\n" +
                                region + " Pline 2\n 0 0\n 1 1\n MultiPoint 1\n 5 5\nPoint 7 8\n";
  const auto stopped = [](const std::string& where) {
    return "Warning: Reading of MapInfo file made.mif stopped at object " + where +
           "; the objects read so far are kept!\n";
  };
  const struct {
    const char* what;
    std::string objects, mid;
    std::vector<int> recordOf;  // of each object read
    std::string said;
  } cases[] = {
      {"a Multipoint before the last Point", "Point 1 1\nMultiPoint 2\n 0 1\n 2 3\nPoint 5 6\n", records(3), {1, 3},
       ""},
      {"a Multipoint before, the data file short of the last record",
       "Point 1 1\nMultiPoint 2\n 0 1\n 2 3\nPoint 5 6\n", records(2), {1, 0},
       "Warning: MapInfo data file made.mid ends after 2 of its 3 records!\n"},
      {"a Collection before a Point", "Point 1 1\nCollection 2\n" + region + " Pline 2\n 0 0\n 1 1\nPoint 5 6\n",
       records(3), {1, 2, 2, 3}, ""},
      {"a Collection with a Multipoint part, then a Multipoint",
       "Collection 2\n MultiPoint 1\n 0 0\n" + region + "MultiPoint 1\n 4 4\nPoint 5 6\n", records(3), {1, 3}, ""},
      {"every kind", everyKind, records(13), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 12, 13}, ""},
      {"a Multipoint last, a record past it", "Point 1 1\nMultiPoint 1\n 0 0\n", records(3), {1},
       stopped("2 at byte 97: the file ends there, where its data file has 3 records")},
      {"a Collection cut after a part keeps its record", "Point 1 1\nCollection 2\n" + region, records(2), {1, 2},
       stopped("3 at byte 121: the file ends there")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Made m = ReadMade(head + c.objects, c.mid);
    ASSERT_FALSE(m.result) << m.result->message;
    EXPECT_EQ(m.t->messages.str(), c.said);
    const DataSet& ds = *m.t->state.current;
    const DataColumn &rec = *ColumnNamed(ds, "REC"), &size = *ColumnNamed(ds, "Size"), &name = *ColumnNamed(ds, "Name");
    for (std::size_t r = 0; r < static_cast<std::size_t>(ds.rowCount); ++r) {
      const auto object = static_cast<std::size_t>(NumberAt(rec, r));
      ASSERT_LE(object, c.recordOf.size()) << "row " << r + 1;
      const int k = c.recordOf[object - 1];
      EXPECT_EQ(size.numbers[r], k == 0 ? kMissingValue : k) << "row " << r + 1 << ", object " << object;
      EXPECT_EQ(name.texts[r], k == 0 ? "" : Sprintf("r%d", k)) << "row " << r + 1 << ", object " << object;
    }
    EXPECT_EQ(NumberAt(rec, static_cast<std::size_t>(ds.rowCount) - 1), c.recordOf.size());
  }
}

// A file with Multipoints (one last but one) and a Collection of a Region, a Pline and a
// Multipoint between Points and a Pline: the records of the objects read, in order (a
// Collection's parts once), are those that GDAL gives every feature but the Multipoints.
TEST(MapInfoRead, RecordsOfObjectsNotReadMatchOgr) {
  if (!HaveOgr()) GTEST_SKIP() << "ogr2ogr (gdal-bin) is missing; scripts/setup installs it";
  const fs::path file = MifData("objects_not_read.mif");
  const GeoRead read = ReadWith(ReadMifFile, file);
  ASSERT_FALSE(read.result) << read.result->message;
  EXPECT_EQ(read.messages(), "");
  const DataSet& ds = *read.data();
  const DataColumn &n = *ColumnNamed(ds, "N"), &name = *ColumnNamed(ds, "Name");
  std::vector<std::string> mine, gdal;
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds.rowCount); ++r) {
    const std::string record = Sprintf("%g,", n.numbers[r]) + std::string(name.texts[r]);
    if (mine.empty() || mine.back() != record) mine.push_back(record);
  }
  const auto features = OgrCsv(file, {"-lco", "GEOMETRY=AS_WKT"});
  ASSERT_EQ(features.size(), 9u);
  ASSERT_EQ(features[0], (std::vector<std::string>{"WKT", "N", "Name"}));
  for (std::size_t f = 1; f < features.size(); ++f)
    if (features[f][0].rfind("MULTIPOINT", 0) != 0) gdal.push_back(features[f][1] + "," + features[f][2]);
  EXPECT_EQ(mine, gdal);
  EXPECT_EQ(mine, (std::vector<std::string>{"1,one", "3,three", "4,collection", "5,five", "6,pline", "8,eight"}));
}

// A ".mid" whose last record the file ends inside, short of its columns, leaves that record
// out, as a record cut inside a quoted field; a record that a line end ends may be short.
TEST(MapInfoRead, DataRecordCutShortIsSaid) {
  const std::string mif = "Version 300\nDelimiter \",\"\nColumns 3\n  Count Integer\n  Size Float\n  Name Char(8)\nData\n"
                          "Point 1 2\nPoint 3 4\n";
  const struct {
    const char* what;
    std::string mid;
    std::string said;
    std::vector<double> size;
    std::string name;  // of object 2
  } cases[] = {
      {"cut in a number", "1,2.5,a\n23,33.", "Warning: MapInfo data file made.mid ends inside its record 2, at field 2 "
                                             "of 3: the 1 records before it are read!\n",
       {2.5, kMissingValue}, ""},
      {"cut after a delimiter", "1,2.5,a\n23,", "Warning: MapInfo data file made.mid ends inside its record 2, at field "
                                                "2 of 3: the 1 records before it are read!\n",
       {2.5, kMissingValue}, ""},
      {"short, with a line end", "1,2.5,a\n23,33.\n", "", {2.5, 33}, ""},
      {"the end-of-file mark for record 2", "1,2.5,a\r\n\x1A",
       "Warning: MapInfo data file made.mid ends after 1 of its 2 records!\n", {2.5, kMissingValue}, ""},
      {"whole, no line end", "1,2.5,a\n23,33.25,name", "", {2.5, 33.25}, "name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Made m = ReadMade(mif, c.mid);
    ASSERT_FALSE(m.result) << m.result->message;
    EXPECT_EQ(m.t->messages.str(), c.said);
    const DataSet& ds = *m.t->state.current;
    EXPECT_EQ(ColumnNamed(ds, "Size")->numbers, c.size);
    EXPECT_EQ(ColumnNamed(ds, "Name")->texts[1], c.name);
  }
}

// Pairs whose ".mid" goes on past the objects of the ".mif". A line of the ".mid" is a record
// whatever its fields hold (blanks, empty fields, an empty line of a one-column file); only a
// final end-of-file mark (0x1A, repeated or on a line of its own) and a final line end are not.
// Records past the objects are said, whatever they hold, as a stop after the last object read;
// only records that give a value tell that a last object without a line end may be cut.
struct PairPastTheObjects {
  const char* what;
  std::string mif, mid;
  std::string said;                  // after "stopped at object "; empty: nothing said
  std::vector<std::string> records;  // the fields of each row read, joined by '|'
};

std::vector<PairPastTheObjects> PairsPastTheObjects() {
  const std::string numbers = "Version 300\nColumns 1\n  N Integer\nData\nPoint 1 2\nPoint 3 4\nPoint 5 6.25";
  const std::string chars = "Version 300\nColumns 3\n  A Char(4)\n  B Char(4)\n  C Char(4)\n";
  const std::string twoPoints = "Data\nPoint 1 2\nPoint 3 4";
  const std::string oneColumn = "Version 300\nColumns 1\n  Name Char(8)\nData\nPoint 1 2\nPoint 3 4\nPoint 5 6\n";
  const std::vector<std::string> oneTwoThree = {"1", "2", "3"}, abcdef = {"a|b|c", "d|e|f"};
  return {
      {"the end-of-file mark on a line of its own", numbers, "1\n2\n3\n\x1A\n", "", oneTwoThree},
      {"the end-of-file mark on a line of its own, CR LF", numbers, "1\r\n2\r\n3\r\n\x1A\r\n", "", oneTwoThree},
      {"two end-of-file marks", numbers, "1\n2\n3\n\x1A\x1A\n", "", oneTwoThree},
      {"two end-of-file marks on lines of their own", numbers, "1\n2\n3\n\x1A\n\x1A\n", "", oneTwoThree},
      {"a line of blanks before the end-of-file mark", numbers, "1\n2\n3\n  \n\x1A\n",
       "4 at byte 71: the file ends there, where its data file has 4 records", oneTwoThree},
      {"TAB-delimited records of empty fields past the objects", chars + twoPoints + "\n",
       "a\tb\tc\nd\te\tf\n\t\t\n\t\t\n\t\t\n", "3 at byte 83: the file ends there, where its data file has 5 records",
       abcdef},
      {"comma-delimited records of empty fields past an object without a line end",
       chars + "Delimiter \",\"\n" + twoPoints, "a,b,c\nd,e,f\n,,\n,,\n,,\n",
       "3 at byte 96: the file ends there, where its data file has 5 records", abcdef},
      {"a one-column file's empty lines past the objects", oneColumn, "a\n\nc\n\n\n",
       "4 at byte 72: the file ends there, where its data file has 5 records", {"a", "", "c"}},
  };
}

// The fields of each row of points that the data file gives (its columns follow Y), as GDAL
// writes them: a missing number empty.
std::vector<std::string> RowRecords(const DataSet& ds) {
  std::size_t first = 0;
  while (ds.columns[first++]->name != "Y") continue;
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds.rowCount); ++r) {
    std::string row;
    for (std::size_t k = first; k < ds.columns.size(); ++k) {
      const DataColumn& c = *ds.columns[k];
      if (k > first) row += '|';
      row += c.kind == ColumnKind::Text     ? std::string(c.texts[r])
             : ds.IsMissing(c.numbers[r]) ? std::string()
                                          : Sprintf("%.17g", c.numbers[r]);
    }
    rows.push_back(row);
  }
  return rows;
}

// Read as made, and by the converter from the files on disk into a ".csv" file.
TEST(MapInfoRead, RecordsPastTheObjectsAreSaidWhateverTheyHold) {
  TempFolder folder;
  const auto said = [](const std::string& file, const std::string& where) {
    return where.empty() ? std::string()
                         : "Warning: Reading of MapInfo file " + file + " stopped at object " + where +
                               "; the objects read so far are kept!\n";
  };
  for (const PairPastTheObjects& pair : PairsPastTheObjects()) {
    SCOPED_TRACE(pair.what);
    const Made m = ReadMade(pair.mif, pair.mid);
    ASSERT_FALSE(m.result) << m.result->message;
    EXPECT_EQ(m.t->messages.str(), said("made.mif", pair.said));
    EXPECT_EQ(RowRecords(*m.t->state.current), pair.records);
    WriteFile(folder / "made.mif", pair.mif);
    WriteFile(folder / "made.mid", pair.mid);
    const ConverterRun run =
        RunConverter({(folder / "made.mif").string(), (folder / "out.csv").string()}, folder.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.messages, said((folder / "made.mif").string(), pair.said) +
                                Sprintf(" %zu records transferred.\n", pair.records.size()) +
                                (pair.said.empty() ? "" : " Text Conversion Warnings are given in file: TxtToNum.ERR!\n"));
  }
}

// The ".mif" of such a pair whole, cut at every byte after its header: a cut that nothing says
// keeps every object (the last one's last number may be cut: a file may end without a line end).
TEST(MapInfoRead, NoCutOfTheObjectsIsSilentWhateverTheRecordsPastThemHold) {
  const std::string points = "Data\nPoint 1 2\nPoint 3 4\nPoint 5 6\nPoint 7 8\nPoint 9 10\n";
  const struct {
    std::string mif, mid;
  } pairs[] = {
      {"Version 300\nColumns 1\n  Name Char(8)\n" + points, "a\n\nc\n\n\n"},
      {"Version 300\nColumns 3\n  A Char(4)\n  B Char(4)\n  C Char(4)\n" + points,
       "a\tb\tc\nd\te\tf\n\t\t\n\t\t\n\t\t\n"},
  };
  for (const auto& pair : pairs) {
    for (std::size_t at = pair.mif.find("Data\n") + 5; at < pair.mif.size(); ++at) {
      SCOPED_TRACE("the .mif cut to " + std::to_string(at) + " bytes: ..." + pair.mif.substr(at - 12, 12));
      const Made cut = ReadMade(pair.mif.substr(0, at), pair.mid);
      if (!cut.t->messages.str().empty()) continue;
      ASSERT_FALSE(cut.result) << cut.result->message;
      EXPECT_EQ(cut.t->state.current->rowCount, 5);
      EXPECT_TRUE(at + 1 == pair.mif.size() || InsideWord(pair.mif, at));
    }
  }
}

// GDAL reads the same records of the same objects.
TEST(MapInfoRead, RecordsPastTheObjectsMatchOgr) {
  if (!HaveOgr()) GTEST_SKIP() << "ogr2ogr (gdal-bin) is missing; scripts/setup installs it";
  TempFolder folder;
  for (const PairPastTheObjects& pair : PairsPastTheObjects()) {
    SCOPED_TRACE(pair.what);
    WriteFile(folder / "made.mif", pair.mif);
    WriteFile(folder / "made.mid", pair.mid);
    const auto features = OgrCsv(folder / "made.mif", {"-lco", "GEOMETRY=AS_WKT"});
    ASSERT_GE(features.size(), 1u);
    std::vector<std::string> gdal;
    for (std::size_t f = 1; f < features.size(); ++f) {
      std::string row;
      for (std::size_t a = 1; a < features[f].size(); ++a) row += (a > 1 ? "|" : "") + features[f][a];
      gdal.push_back(row);
    }
    const Made m = ReadMade(pair.mif, pair.mid);
    ASSERT_FALSE(m.result) << m.result->message;
    EXPECT_EQ(RowRecords(*m.t->state.current), gdal);
  }
}

// Control bytes a file holds in a column name are no part of the name, in the data set and
// in messages.
TEST(MapInfoRead, ControlBytesAreDroppedFromNames) {
  const Made named = ReadMade("Version 300\nColumns 2\n  Na\x01me\x1B[2J Char(4)\n  \x02\x03 Char(4)\nData\nPoint 1 2\n",
                              "\"a\"\t\"b\"\n");
  ASSERT_FALSE(named.result);
  EXPECT_NE(ColumnNamed(*named.t->state.current, "Name[2J"), nullptr);
  EXPECT_NE(ColumnNamed(*named.t->state.current, "C2"), nullptr);
  const Made refused = ReadMade("Version 300\nColumns 1\n  Bi\x07g\r LargeInt\nData\nPoint 1 2\n", "1\n");
  ASSERT_TRUE(refused.result);
  EXPECT_EQ(refused.result->message, "Error: MapInfo column Big is of a type that cannot be read!\n");
}

}  // namespace
}  // namespace tolvar::converter::testing
