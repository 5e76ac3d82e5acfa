// One day scale across the formats: dates and date-times (1899 to 2028) of every reader with
// a date type of its own, in files that pspp, R (foreign, haven) and this test make, written
// by every writer and read back by this program and, where one reads the format, by another
// program (wks2csv, scipy, xlrd, R haven). Also the numbers of a variable whose value labels
// name its missing codes only.
#include "converter/core/byte_io.h"
#include "converter/core/day_numbers.h"
#include "converter/core/tests/test_support.h"
#include "converter/formats/formats.h"
#include "converter/formats/lotus/tests/lotus_test_support.h"
#include "converter/formats/sas/tests/statistics_file_support.h"

#include <gtest/gtest.h>

#include <map>

namespace tolvar::converter::testing {
namespace {

using testing::M;

struct Moment {
  int day, month, year;
  double hours;
  const char* text;  // as R and scipy write it
};
const Moment kMoments[] = {
    {1, 1, 1970, 12.5, "1970-01-01 12:30:00"},
    {15, 3, 1899, 6, "1899-03-15 06:00:00"},
    {31, 12, 2028, 23 + 59 / 60.0 + 59 / 3600.0, "2028-12-31 23:59:59"},
    {1, 1, 1900, 0, "1900-01-01 00:00:00"},
    {1, 3, 1900, 18, "1900-03-01 18:00:00"},
};

double Day(const Moment& m) { return DayNumberFromDate(m.day, m.month, m.year, 0, M); }
double Stamp(const Moment& m) { return Day(m) + m.hours / 24; }

constexpr double kSecond = 1.0 / 86400;

// The same dates in each reader's file; `dateTimes`: a second column of date-times;
// `ages`: a third column, numbers whose labels name only their missing codes.
struct Source {
  std::string file;
  bool dateTimes;
  std::vector<double> ages;
};

constexpr const char* kPsppSyntax = R"(DATA LIST LIST /day (DATE11) stamp (DATETIME20) age (F4.0).
BEGIN DATA.
01-JAN-1970 "01-JAN-1970 12:30:00" 30
15-MAR-1899 "15-MAR-1899 06:00:00" -9
31-DEC-2028 "31-DEC-2028 23:59:59" 999
01-JAN-1900 "01-JAN-1900 00:00:00" 45
01-MAR-1900 "01-MAR-1900 18:00:00" 60
END DATA.
VALUE LABELS age -9 'Refused' 999 'Not asked'.
MISSING VALUES age (-9, 999).
SAVE OUTFILE='dates.sav'.
)";

constexpr const char* kRScript = R"(
args <- commandArgs(TRUE)
Sys.setenv(TZ = "UTC")
suppressMessages({ library(foreign); library(haven) })
day <- as.Date(c("1970-01-01", "1899-03-15", "2028-12-31", "1900-01-01", "1900-03-01"))
stamp <- as.POSIXct(c("1970-01-01 12:30:00", "1899-03-15 06:00:00", "2028-12-31 23:59:59", "1900-01-01 00:00:00",
                      "1900-03-01 18:00:00"), tz = "UTC")
dta <- file.path(args[1], "dates.dta")
write.dta(data.frame(day = day), dta, version = 7L, convert.dates = TRUE)
# foreign writes the days from 1960 with the number format %9.0g: the format %d makes them dates.
b <- readBin(dta, "raw", file.size(dta))
at <- grepRaw("%9.0g", b, fixed = TRUE)
b[at:(at + 4)] <- as.raw(c(0x25, 0x64, 0, 0, 0))
writeBin(b, dta)
stopifnot(inherits(read.dta(dta)$day, "Date"))
write_xpt(data.frame(DAY = day, STAMP = stamp), file.path(args[1], "dates.xpt"), version = 5)
write.arff(data.frame(day = day, stamp = stamp), file.path(args[1], "dates.arff"))
)";

// The files of the readers with dates: SPSS (pspp), Stata, SAS transport and ARFF (R), and
// delimited text; empty when a program that makes them is missing.
std::vector<Source> MakeSources(const std::filesystem::path& folder) {
  if (::access("/usr/bin/pspp", X_OK) != 0 || !HaveR({"foreign", "haven"})) return {};
  WriteFile(folder / "make.sps", kPsppSyntax);
  RunProcess({"/usr/bin/pspp", "make.sps"}, folder);
  const ProcessRun made = RunProcess({"/usr/bin/Rscript", "-e", kRScript, folder.string()}, ".", true);
  EXPECT_EQ(made.exitCode, 0) << made.output;
  std::string csv = "day,stamp\n";
  for (const Moment& m : kMoments) csv += std::string(m.text).substr(0, 10) + "," + m.text + "\n";
  WriteFile(folder / "dates.csv", csv);
  return {{"dates.sav", true, {30, M, M, 45, 60}},
          {"dates.dta", false, {}},
          {"dates.xpt", true, {}},
          {"dates.arff", true, {}},
          {"dates.csv", true, {}}};
}

// A file read by this program's reader for its type, as the driver finds it.
std::unique_ptr<DataSet> ReadBack(const std::filesystem::path& file) {
  const FormatRegistry formats = BuiltInFormats();
  const InputFormat* reader = formats.FindReader(formats.DetectInputFileType(file));
  if (reader == nullptr) return nullptr;
  FileBytes bytes;
  std::string error;
  if (!bytes.Load(file, error)) return nullptr;
  TestState t;
  if (reader->read(t.state, ByteSource{file.string(), bytes.bytes()})) return nullptr;
  return std::move(t.state.current);
}

// The numeric columns of a data set in their order (row names, texts and factors left out).
std::vector<const DataColumn*> NumericColumns(const DataSet& ds) {
  std::vector<const DataColumn*> columns;
  for (std::int32_t k = 1; k <= ds.ColumnCount(); ++k)
    if (IsNumericKind(ds.ColumnAt(k)->kind)) columns.push_back(ds.ColumnAt(k));
  return columns;
}

void ExpectNumbers(const DataColumn& column, const std::vector<double>& expected, double tolerance,
                   const std::string& what) {
  ASSERT_GE(column.numbers.size(), expected.size()) << what;
  for (std::size_t r = 0; r < expected.size(); ++r) {
    if (expected[r] <= M) EXPECT_LE(column.numbers[r], M) << what << ", row " << r + 1;
    else EXPECT_NEAR(column.numbers[r], expected[r], tolerance) << what << ", row " << r + 1;
  }
}

const std::vector<std::string> kWriters = {".wq1", ".mat", ".sdd", ".fmt", ".btb", ".wor", ".xls", ".tpt", ".arff"};

// What scipy (".mat", ".arff") and xlrd (".xls") read from the files: one line per column,
// "file<TAB>column<TAB>values" with values separated by "|"; xlrd's date cells begin with "d".
constexpr const char* kPythonReaders = R"(
import sys, numpy as np, scipy.io, xlrd
from scipy.io import arff
for path in sys.argv[1:]:
    if path.endswith(".mat"):
        m = [v for k, v in scipy.io.loadmat(path).items() if not k.startswith("__")][0]
        columns = [["%.9f" % v for v in m[:, k]] for k in range(m.shape[1])]
    elif path.endswith(".xls"):
        s = xlrd.open_workbook(path).sheet_by_index(0)
        columns = [[("d" if s.cell_type(r, k) == xlrd.XL_CELL_DATE else "") + ("%.9f" % s.cell_value(r, k) if s.cell_type(r, k) in (2, 3) else "")
                    for r in range(1, s.nrows)] for k in range(s.ncols)]
    else:
        data, meta = arff.loadarff(path)
        columns = [[str(v.astype("datetime64[s]")).replace("T", " ") for v in data[n]] for n in meta.names()]
    for k, values in enumerate(columns):
        print("%s\t%d\t%s" % (path, k, "|".join(values)))
)";

// What R's haven reads from transport files, in the same form: dates and date-times as text.
constexpr const char* kRReader = R"(
suppressMessages(library(haven))
for (path in commandArgs(TRUE)) {
  d <- read_xpt(path)
  for (k in seq_along(d)) {
    x <- d[[k]]
    v <- if (inherits(x, "Date")) format(x, "%Y-%m-%d") else if (inherits(x, "POSIXct"))
      format(x, "%Y-%m-%d %H:%M:%S", tz = "UTC") else sprintf("%.9f", x)
    cat(path, "\t", k - 1, "\t", paste(v, collapse = "|"), "\n", sep = "")
  }
}
)";

using OutsideColumns = std::map<std::pair<std::string, int>, std::vector<std::string>>;

OutsideColumns ParseOutside(const std::string& output) {
  OutsideColumns columns;
  for (const std::vector<std::string>& line : SplitTable(output)) {
    if (line.size() != 3) continue;
    std::vector<std::string> values;
    std::size_t start = 0;
    for (std::size_t bar; (bar = line[2].find('|', start)) != std::string::npos; start = bar + 1)
      values.push_back(line[2].substr(start, bar - start));
    values.push_back(line[2].substr(start));
    columns[{line[0], std::stoi(line[1])}] = std::move(values);
  }
  return columns;
}

TEST(DatesAcrossFormats, EveryReaderIntoEveryWriterKeepsTheDays) {
  if (!HavePythonModule("scipy.io") || !HavePythonModule("xlrd") || !HaveWks2csv())
    GTEST_SKIP() << "needs python3-scipy, python3-xlrd and libwps-tools; scripts/setup installs them";
  TempFolder folder;
  const std::vector<Source> sources = MakeSources(folder.path());
  if (sources.empty()) GTEST_SKIP() << "needs pspp and R with foreign and haven; scripts/setup installs them";
  std::vector<double> days, stamps;
  for (const Moment& m : kMoments) {
    days.push_back(Day(m));
    stamps.push_back(Stamp(m));
  }

  std::vector<std::string> pythonFiles, rFiles;
  for (const Source& source : sources) {
    for (const std::string& ending : kWriters) {
      const std::string what = source.file + " into " + ending;
      SCOPED_TRACE(what);
      const std::filesystem::path out = folder / (source.file.substr(6) + ending);
      const ConverterRun run = RunConverter({(folder / source.file).string(), out.string()}, folder.path());
      ASSERT_EQ(run.exitCode, 0) << run.messages;
      // A workbook shows no day before 1900: the column is named.
      if (ending == ".xls") EXPECT_NE(run.messages.find(" before 1900 cannot be shown as dates"), std::string::npos);
      if (!source.ages.empty())
        EXPECT_NE(run.messages.find("Warning: Column age keeps its numbers"), std::string::npos) << run.messages;

      // Read back here: the same day numbers, the time of day within a second (a worksheet
      // holds single precision); 1 January 1970 shows as that day.
      const std::unique_ptr<DataSet> back = ReadBack(out);
      ASSERT_TRUE(back);
      const std::vector<const DataColumn*> columns = NumericColumns(*back);
      ASSERT_EQ(columns.size(), 1 + (source.dateTimes ? 1 : 0) + (source.ages.empty() ? 0 : 1));
      ExpectNumbers(*columns[0], days, 0, what + ", days");
      EXPECT_EQ(FormatDateText(columns[0]->numbers[0], DateStyle{0, 27}), "1970-01-01");
      if (source.dateTimes) ExpectNumbers(*columns[1], stamps, kSecond, what + ", date-times");
      if (!source.ages.empty()) ExpectNumbers(*columns.back(), source.ages, 0, what + ", ages");

      if (ending == ".wq1") {
        // wks2csv: a line of its own column names, our names, then the rows.
        const auto rows = ParseCsv(RunProcess({"/usr/bin/wks2csv", out.string()}).output);
        ASSERT_GE(rows.size(), 2 + std::size(kMoments));
        for (std::size_t r = 0; r < std::size(kMoments); ++r)
          EXPECT_EQ(std::strtod(rows[r + 2].at(0).c_str(), nullptr), days[r]) << what << ", row " << r + 1;
      }
      if (ending == ".mat" || ending == ".xls" || ending == ".arff") pythonFiles.push_back(out.string());
      if (ending == ".tpt") rFiles.push_back(out.string());
    }
  }

  // Other programs read the same days from our files.
  std::vector<std::string> python = {"/usr/bin/python3", "-c", kPythonReaders};
  python.insert(python.end(), pythonFiles.begin(), pythonFiles.end());
  std::vector<std::string> r = {"/usr/bin/Rscript", "-e", kRReader};
  r.insert(r.end(), rFiles.begin(), rFiles.end());
  const ProcessRun pythonRun = RunProcess(python, ".", true), rRun = RunProcess(r, ".", true);
  ASSERT_EQ(pythonRun.exitCode, 0) << pythonRun.output;
  ASSERT_EQ(rRun.exitCode, 0) << rRun.output;
  OutsideColumns outside = ParseOutside(pythonRun.output);
  outside.merge(ParseOutside(rRun.output));
  for (const Source& source : sources) {
    for (const char* ending : {".mat", ".xls", ".arff", ".tpt"}) {
      const std::string file = (folder / (source.file.substr(6) + ending)).string();
      const std::string what = source.file + " into " + ending;
      for (int k = 0; k < (source.dateTimes ? 2 : 1); ++k) {
        const auto found = outside.find({file, k});
        ASSERT_NE(found, outside.end()) << what << ": no column " << k;
        const std::vector<std::string>& values = found->second;
        ASSERT_EQ(values.size(), std::size(kMoments)) << what;
        for (std::size_t row = 0; row < values.size(); ++row) {
          const Moment& m = kMoments[row];
          const std::string date = std::string(m.text).substr(0, 10);
          const std::string& v = values[row];
          SCOPED_TRACE(what + ", column " + std::to_string(k) + ", row " + std::to_string(row + 1) + ": " + v);
          if (std::string(ending) == ".arff") {
            EXPECT_EQ(v, k == 0 ? date + " 00:00:00" : m.text);
          } else if (std::string(ending) == ".tpt") {
            EXPECT_EQ(v, k == 0 ? date : m.text);
          } else {
            // Spreadsheet day numbers; the workbook's cells are date cells from 1 January 1900 on,
            // before it number cells (a spreadsheet shows no date there).
            const double number = std::strtod(v.c_str() + (v.starts_with("d") ? 1 : 0), nullptr);
            if (std::string(ending) == ".xls") {
              EXPECT_EQ(v.starts_with("d"), number >= 1);
            }
            EXPECT_NEAR(number, k == 0 ? days[row] : stamps[row], 1e-6);
          }
        }
      }
    }
  }
}

// Time stamps with fractions of a second in an SPSS file that R's haven writes: delimited
// text keeps their milliseconds, in as many digits as they need; whole seconds stay whole,
// and a time a hair off a whole second (floating arithmetic) is that second.
struct FractionCase {
  const char* stamp;
  double plusSeconds;
  const char* text;  // as the text writers write it, and pandas reads it back
};
const FractionCase kFractionCases[] = {
    {"2001-09-10 01:46:40", 0.5, "2001-09-10 01:46:40.5"},
    {"2001-09-10 01:46:40", 0.25, "2001-09-10 01:46:40.25"},
    {"2001-09-10 01:46:40", 0.001, "2001-09-10 01:46:40.001"},
    {"2001-09-10 01:46:40", 0, "2001-09-10 01:46:40"},
    {"2001-09-10 08:00:00", 0, "2001-09-10 08:00:00"},
    {"2001-09-10 08:00:00", -1e-5, "2001-09-10 08:00:00"},
    {"1999-12-31 23:59:59", 0.999, "1999-12-31 23:59:59.999"},
    {"1999-12-31 23:59:59", 0.9996, "2000-01-01 00:00:00"},
};

// pandas' reading of the one date column of a ".csv", in the writers' form.
constexpr const char* kPandasStamps = R"(
import sys, pandas
for t in pandas.read_csv(sys.argv[1], parse_dates=[0]).iloc[:, 0]:
    assert t.nanosecond == 0 and t.microsecond % 1000 == 0, repr(t)
    print(t.strftime("%Y-%m-%d %H:%M:%S") + ("." + "%03d" % (t.microsecond // 1000)).rstrip("0").rstrip("."))
)";

TEST(DatesAcrossFormats, TextKeepsTheMillisecondsOfATime) {
  if (!HaveR({"haven"}) || !HavePythonModule("pandas"))
    GTEST_SKIP() << "needs R with haven and python3-pandas; scripts/setup installs them";
  TempFolder folder;
  std::string stamps;
  for (const FractionCase& c : kFractionCases)
    stamps += Sprintf("%sas.POSIXct(\"%s\", tz = \"UTC\") + %.17g", stamps.empty() ? "" : ", ", c.stamp, c.plusSeconds);
  const std::string script = "suppressMessages(library(haven)); write_sav(data.frame(stamp = c(" + stamps +
                             ")), commandArgs(TRUE)[1])";
  const std::filesystem::path sav = folder / "stamps.sav";
  const ProcessRun made = RunProcess({"/usr/bin/Rscript", "-e", script, sav.string()}, ".", true);
  ASSERT_EQ(made.exitCode, 0) << made.output;

  std::string expected = "\r\n";
  for (const FractionCase& c : kFractionCases) expected += std::string(c.text) + "\r\n";
  for (const char* ending : {".tab", ".csv"}) {
    const std::filesystem::path out = folder / (std::string("stamps") + ending);
    const ConverterRun run = RunConverter({sav.string(), out.string()}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    EXPECT_EQ(ReadFile(out), (ending == std::string(".csv") ? "stamp:D" : "stamp") + expected) << ending;
  }

  // The text reads back as the same times: here (written again, the same text) and in pandas.
  const ConverterRun again =
      RunConverter({(folder / "stamps.csv").string(), (folder / "again.tab").string()}, folder.path());
  ASSERT_EQ(again.exitCode, 0) << again.messages;
  EXPECT_EQ(ReadFile(folder / "again.tab"), ReadFile(folder / "stamps.tab"));
  const ProcessRun pandas =
      RunProcess({"/usr/bin/python3", "-c", kPandasStamps, (folder / "stamps.csv").string()}, ".", true);
  ASSERT_EQ(pandas.exitCode, 0) << pandas.output;
  std::string read;
  for (const FractionCase& c : kFractionCases) read += std::string(c.text) + "\n";
  EXPECT_EQ(pandas.output, read);
}

// The same time stamps through the writers of other formats, read back by other programs:
// ARFF (liac-arff, the dates parsed by pandas in the file's own pattern), SAS transport (R
// haven), web page tables (pandas) and RTF keep the milliseconds; a dBase date field keeps
// the day, never the next one, and says that the time was dropped.
constexpr const char* kPythonStampReaders = R"py(
import re, sys, arff, dbfread, pandas
def show(t):
    return t.strftime("%Y-%m-%d %H:%M:%S") + ("." + "%03d" % (t.microsecond // 1000)).rstrip("0").rstrip(".")
kind, path = sys.argv[1:3]
if kind == "arff":
    body = open(path, encoding="utf-8").read()
    pattern = re.search(r'@ATTRIBUTE\s+\S+\s+DATE\s+"([^"]*)"', body).group(1)
    print(pattern)
    # liac-arff reads no date attributes: their values are read as texts.
    values = [row[0] for row in arff.loads(re.sub(r'DATE\s+"[^"]*"', "STRING", body))["data"]]
    for java, c in (("yyyy", "%Y"), ("MM", "%m"), ("dd", "%d"), ("HH", "%H"), ("mm", "%M"), ("ss", "%S"), ("SSS", "%f")):
        pattern = pattern.replace(java, c)
    for t in pandas.to_datetime(values, format=pattern):
        print(show(t))
elif kind == "htm":
    for v in pandas.read_html(path, header=0)[0].iloc[:, 0]:
        print(str(v).strip())
else:
    for record in dbfread.DBF(path):
        print(list(record.values())[0])
)py";

constexpr const char* kRStampReader = R"r(
suppressMessages(library(haven))
x <- read_xpt(commandArgs(TRUE)[1])[[1]]
stopifnot(inherits(x, "POSIXct"))
ms <- round(as.numeric(x) * 1000)
whole <- format(as.POSIXct(ms %/% 1000, origin = "1970-01-01", tz = "UTC"), "%Y-%m-%d %H:%M:%S", tz = "UTC")
fraction <- ifelse(ms %% 1000 == 0, "", sub("0+$", "", sprintf(".%03d", as.integer(ms %% 1000))))
cat(paste0(whole, fraction), sep = "\n")
)r";

TEST(DatesAcrossFormats, EveryWriterKeepsTheMillisecondsItCanHold) {
  if (!HaveR({"haven"}) || !HavePythonModule("pandas") || !HavePythonModule("arff") || !HavePythonModule("dbfread") ||
      !HavePythonModule("lxml"))
    GTEST_SKIP() << "needs R with haven, python3-pandas, -liac-arff, -dbfread and -lxml; scripts/setup installs them";
  TempFolder folder;
  std::string stamps;
  for (const FractionCase& c : kFractionCases)
    stamps += Sprintf("%sas.POSIXct(\"%s\", tz = \"UTC\") + %.17g", stamps.empty() ? "" : ", ", c.stamp, c.plusSeconds);
  const std::filesystem::path sav = folder / "stamps.sav";
  const ProcessRun made = RunProcess({"/usr/bin/Rscript", "-e",
                                      "suppressMessages(library(haven)); write_sav(data.frame(stamp = c(" + stamps +
                                          ")), commandArgs(TRUE)[1])",
                                      sav.string()},
                                     ".", true);
  ASSERT_EQ(made.exitCode, 0) << made.output;

  std::string times, days;
  for (const FractionCase& c : kFractionCases) {
    times += std::string(c.text) + "\n";
    days += std::string(c.stamp).substr(0, 10) + "\n";
  }
  struct Case {
    const char* ending;
    std::vector<std::string> reader;  // prints the values read back, one a line
    std::string expected;
    const char* warning;  // a line the conversion says
  };
  const std::string py = "/usr/bin/python3";
  const Case cases[] = {
      {".arff", {py, "-c", kPythonStampReaders, "arff"}, "yyyy-MM-dd HH:mm:ss.SSS\n" + times, nullptr},
      {".tpt", {"/usr/bin/Rscript", "-e", kRStampReader}, times, nullptr},
      {".htm", {py, "-c", kPythonStampReaders, "htm"}, times, nullptr},
      {".dbf", {py, "-c", kPythonStampReaders, "dbf"}, days,
       "Warning: Times of day in column stamp were dropped: a dBase date field holds the day only!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    const std::filesystem::path out = folder / (std::string("stamps") + c.ending);
    const ConverterRun run = RunConverter({sav.string(), out.string()}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    if (c.warning != nullptr) EXPECT_NE(run.messages.find(c.warning), std::string::npos) << run.messages;
    std::vector<std::string> reader = c.reader;
    reader.push_back(out.string());
    const ProcessRun read = RunProcess(reader, ".", true);
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(read.output, c.expected);
  }
  // No reader of RTF is installed: the cells' texts are looked for in the file.
  const std::filesystem::path rtf = folder / "stamps.rtf";
  ASSERT_EQ(RunConverter({sav.string(), rtf.string()}, folder.path()).exitCode, 0);
  const std::string document = ReadFile(rtf);
  for (const FractionCase& c : kFractionCases)
    EXPECT_NE(document.find("{" + std::string(c.text) + "\\cell "), std::string::npos) << c.text;
}

}  // namespace
}  // namespace tolvar::converter::testing
