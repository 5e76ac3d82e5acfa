// S-PLUS data files and dumps and real ARFF files read by us and by other programs: R's
// foreign package (read.S, data.restore), liac-arff and scipy.io.arff. Both sides print
// every column as its name and its cells (numbers with 15 significant digits, labels,
// texts, dates as yyyy-mm-dd hh:mm:ss, "NA" for a missing number, level or date) and the
// texts must be equal. A case whose program is missing is skipped with a message.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/state.h"
#include "converter/core/tests/test_support.h"
#include "converter/core/text_format.h"
#include "converter/formats/arff/arff_format.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/splus/splus_format.h"
#include "converter/formats/splus/tests/splus_file_builder.h"
#include "converter/formats/splus_text/splus_text_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tolvar::converter {
namespace {

using namespace testing;

// The S-PLUS files are written here, as no program we may run writes them and the real ones
// (the tests of R's foreign package) are copyleft: a binary data file built component by
// component, a data frame dumped as S-PLUS dumps it, and a dumped time series.
constexpr const char* kFrameDump =
    "frame\nstructure\n4\n.Data\nlist\n5\n"
    "grade\nstructure\n3\n.Data\ninteger\n4\n2\n1\nN\n3\n.Label\ncharacter\n3\nlow\nmid\nhigh\n"
    "class\ncharacter\n1\nfactor\n"
    "count\ninteger\n4\nN\n7\n-3\n100\n"
    "size\nnumeric\n4\n1.5\n-2.25e+10\nN\n0.001\n"
    "ok\nlogical\n4\n1\n0\nN\n1\n"
    "town\ncharacter\n4\nBern\nZug\nChur\nSion\n"
    ".Names\ncharacter\n5\ngrade\ncount\nsize\nok\ntown\n"
    "row.names\ncharacter\n4\na\nb\nc\nd\n"
    "class\ncharacter\n1\ndata.frame\n";
constexpr const char* kSeriesDump =
    "series\nstructure\n3\n.Data\nnumeric\n4\n1\n2\n3\n4\n"
    ".Tsp\nnumeric\n3\n1990\n1993\n1\nclass\ncharacter\n1\nts\n";

class SplusFiles {
 public:
  SplusFiles() {
    // R's read.S takes S-PLUS's integer NA marker for a number: only the real column of the
    // binary file holds a missing value.
    const std::vector<std::uint8_t> frame = SdBuilder(false).File({
        Structure(".Data", 6,
                  {Factor("grade", {2, 1, 3, 3}, {"low", "mid", "high"}), Ints("count", 2, {5, 7, -3, 100}),
                   Doubles("size", {1.5, -2.25e10, std::nan(""), 0.001}), Ints("ok", 1, {1, 0, 0, 1}),
                   Texts("town", {"Bern", "Zug", "Chur", "Sion"})}),
        Texts("row.names", {"a", "b", "c", "d"}),
        Texts("class", {"data.frame"}),
    });
    WriteFile(folder_ / "frame.sdd", std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()));
    WriteFile(folder_ / "dumpdata", kFrameDump);
    WriteFile(folder_ / "tsdumpdata", kSeriesDump);
  }
  std::filesystem::path operator/(std::string_view name) const { return folder_ / name; }

 private:
  TempFolder folder_;
};

std::filesystem::path TestFile(const SplusFiles& splus, std::string_view family, const char* file) {
  if (family == "splus" || family == "splus_text") return splus / file;
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats" / family / "tests/testdata" / file;
}

constexpr const char* kRProgram = R"(
args <- commandArgs(TRUE)
suppressMessages(library(foreign))
if (args[1] == "S") { x <- read.S(args[2]) } else {
  e <- new.env(); data.restore(args[2], print = FALSE, env = e); x <- get(ls(e)[1], envir = e) }
cells <- function(v) {
  if (is.factor(v)) return(ifelse(is.na(v), "NA", as.character(v)))
  if (is.logical(v)) v <- as.integer(v)
  if (is.numeric(v)) return(ifelse(is.na(v), "NA", sprintf("%.15g", as.numeric(v))))
  ifelse(is.na(v), "", v) }
cat(paste(c("RowName", row.names(x)), collapse = "\t"), "\n", sep = "")
for (n in names(x)) cat(paste(c(n, cells(x[[n]])), collapse = "\t"), "\n", sep = "")
)";

constexpr const char* kLiacProgram = R"(
import sys, arff
d = arff.load(open(sys.argv[1], encoding="utf-8"))
for i, (name, kind) in enumerate(d["attributes"]):
    out = [name]
    for row in d["data"]:
        v = row[i]
        if v is None: out.append("" if kind == "STRING" else "NA")
        elif isinstance(v, str): out.append(v)
        else: out.append("%.15g" % v)
    print("\t".join(out))
)";

constexpr const char* kScipyProgram = R"(
import sys, numpy as np
from scipy.io import arff
data, meta = arff.loadarff(sys.argv[1])
for name in meta.names():
    kind = meta[name][0]
    out = [name]
    for v in data[name]:
        if kind == "date": out.append("NA" if np.isnat(v) else str(v.astype("datetime64[s]")).replace("T", " "))
        elif kind == "nominal":
            s = v.decode() if isinstance(v, bytes) else str(v)
            out.append("NA" if s == "?" else s)
        else: out.append("NA" if np.isnan(v) else "%.15g" % v)
    print("\t".join(out))
)";

// Our side of the comparison, in the same form.
std::string OurCells(const DataSet& ds) {
  std::string text;
  for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
    const DataColumn& c = *ds.ColumnAt(p);
    text += c.name;
    for (std::size_t r = 0; r < static_cast<std::size_t>(ds.rowCount); ++r) {
      text += '\t';
      if (IsTextKind(c.kind)) {
        text += c.texts[r];
        continue;
      }
      const double v = c.numbers[r];
      if (ds.IsMissing(v)) text += "NA";
      else if (c.IsFactor() && c.levelKind == LevelKind::TextLabels) text += c.labels.at(static_cast<std::size_t>(v) - 1);
      else if (c.displayFormat == DisplayFormat::Date) text += FormatDateText(v, DateStyle{c.dateBase, 34});
      else text += Sprintf("%.15g", v);
    }
    text += '\n';
  }
  return text;
}

enum class Outside { RReadS, RDataRestore, LiacArff, Scipy };

struct Case {
  const char* family;
  const char* file;
  ReadFunction read;
  Outside outside;
  const char* missingHere = nullptr;  // a column we read as missing, see WithColumnMissing
};

// The other program's cells with column `name`'s all "NA". A year and month ("yyyy-MM", which
// scipy takes as the first of the month) is no day of our layout of a date and time, which
// reads a day, a month and a year.
std::string WithColumnMissing(const std::string& lines, std::string_view name) {
  std::istringstream in(lines);
  std::string out, line;
  while (std::getline(in, line)) {
    if (line.starts_with(std::string(name) + '\t')) {
      const auto cells = std::count(line.begin(), line.end(), '\t');
      line = name;
      for (std::ptrdiff_t i = 0; i < cells; ++i) line += "\tNA";
    }
    out += line + '\n';
  }
  return out;
}

ProcessRun RunOutside(Outside outside, const std::filesystem::path& file) {
  switch (outside) {
    case Outside::RReadS: return RunProcess({"/usr/bin/Rscript", "-e", kRProgram, "S", file.string()});
    case Outside::RDataRestore: return RunProcess({"/usr/bin/Rscript", "-e", kRProgram, "dump", file.string()});
    case Outside::LiacArff: return RunProcess({"/usr/bin/python3", "-c", kLiacProgram, file.string()});
    case Outside::Scipy: return RunProcess({"/usr/bin/python3", "-c", kScipyProgram, file.string()});
  }
  return {};
}

bool Available(Outside outside) {
  static const bool r = ::access("/usr/bin/Rscript", X_OK) == 0 &&
                        RunProcess({"/usr/bin/Rscript", "-e", "library(foreign)"}).exitCode == 0;
  if (outside == Outside::RReadS || outside == Outside::RDataRestore) return r;
  return HavePythonModule(outside == Outside::LiacArff ? "arff" : "scipy.io.arff");
}

TEST(ReferenceReaders, SameCellsAsOtherPrograms) {
  const Case cases[] = {
      {"splus", "frame.sdd", ReadSplusDataFile, Outside::RReadS},
      {"splus_text", "dumpdata", ReadSplusTextDump, Outside::RDataRestore},
      {"arff", "missing.arff", ReadArffFile, Outside::LiacArff},
      {"arff", "quoted_nominal_spaces.arff", ReadArffFile, Outside::Scipy},
      {"arff", "test5.arff", ReadArffFile, Outside::LiacArff},
      {"arff", "test7.arff", ReadArffFile, Outside::Scipy, "attr_month"},
  };
  const SplusFiles splus;
  int compared = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!Available(c.outside)) continue;
    const std::filesystem::path path = TestFile(splus, c.family, c.file);
    const ProcessRun outside = RunOutside(c.outside, path);
    ASSERT_EQ(outside.exitCode, 0) << outside.output;
    TestState t;
    FileBytes bytes;
    std::string error;
    ASSERT_TRUE(bytes.Load(path, error)) << error;
    ASSERT_FALSE(c.read(t.state, ByteSource{path.string(), bytes.bytes()}));
    ExpectSameLines(OurCells(*t.state.current),
                    c.missingHere ? WithColumnMissing(outside.output, c.missingHere) : outside.output);
    ++compared;
  }
  if (compared < static_cast<int>(std::size(cases)))
    GTEST_SKIP() << "compared " << compared << " of " << std::size(cases)
                 << " files; needs r-base-core, r-cran-foreign, python3-liac-arff and python3-scipy (scripts/setup)";
}

// Files that no data frame or no data: refused by us as the other programs find no table.
TEST(ReferenceReaders, RefusesFilesWithoutATable) {
  const Case cases[] = {
      {"splus_text", "tsdumpdata", ReadSplusTextDump, Outside::RDataRestore},
      {"arff", "nodata.arff", ReadArffFile, Outside::LiacArff},
  };
  const SplusFiles splus;
  for (const Case& c : cases) {
    const std::filesystem::path path = TestFile(splus, c.family, c.file);
    FileBytes bytes;
    std::string error;
    ASSERT_TRUE(bytes.Load(path, error)) << error;
    TestState t;
    const ReadResult result = c.read(t.state, ByteSource{path.string(), bytes.bytes()});
    ASSERT_TRUE(result) << c.file;
    EXPECT_EQ(result->code, ExitCode::ReadFailed) << c.file;
  }
}

}  // namespace
}  // namespace tolvar::converter
