#pragma once
// Everything one conversion shares between the driver, the readers and the writers: the
// settings record, the command-line options, the current data set, the warnings file
// and the message stream. One object per conversion, passed in (no globals).

#include "converter/core/dataset.h"
#include "converter/core/file_lock.h"
#include "converter/core/settings.h"
#include "converter/core/warnings_file.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter {

// Up to three missing-value codes of the worksheet reader and writer (input option /m).
struct WorksheetMissingCodes {
  std::array<double, 3> codes{-9999.0, -9999.0, -9999.0};
  int count = 0;
};

// The option flags and texts that are not part of `ConverterSettings`.
struct CommandOptions {
  // Input options.
  WorksheetMissingCodes worksheetMissing;  // /m
  bool worksheetFactors = false;           // /f
  bool traitLayout = false;                // /l[=n]
  std::int32_t traitRangeNumber = 1;
  bool noNamesRow = false;   // /n
  bool namesRow = false;     // /y
  int textToNumberMode = 3;  // /t=d
  bool listSheets = false;   // /w
  bool namesFile = false;    // /v
  std::string missingText = "*";  // /x=
  std::string pointerName;        // /p=

  // Output options.
  bool noReturn = false;  // /*
  bool append = false;    // /a[=sheet]
  std::string appendSheet;
  bool breakFlag = false;      // /b
  bool fixedDecimals = false;  // /f
  bool traitWriter = false;    // /l=n
  std::int32_t traitColumns = 0;
  bool namesOutput = false;       // /p
  bool quiet = false;             // /q
  bool separateChannels = true;   // /c clears it
  bool noNamesLine = false;       // /n
  bool plainNames = false;        // /u
  std::int32_t morvaskLevel = 3;  // /v=n
};

// What a worksheet file read brought besides its data columns: the command file writer
// of the other package writes it out later in the same run.
struct WorksheetReadExtras {
  bool read = false;
  std::string title;
  std::array<double, 3> fileCodes{};
  int fileCodeCount = 0;
  std::vector<std::string> strings;
  std::vector<std::vector<std::string>> labelColumns;
  std::vector<double> constants;
};

// Names of compound files that a stream copied out of them came from.
struct SourceNames {
  std::string quattro, quattroPro, minitab, statistica;
};

class FormatRegistry;

class ConverterState {
 public:
  explicit ConverterState(std::ostream& messages,
                          std::filesystem::path warningsPath = kWarningsFileName)
      : warnings(std::move(warningsPath)), messages_(messages) {}

  ConverterSettings settings;
  CommandOptions options;
  IdentifierCounters identifierCounters;
  std::int32_t columnLimit = 2048;
  std::string sheet, range;
  std::unique_ptr<DataSet> current;
  WarningsFile warnings;
  SourceNames sourceNames;
  WorksheetReadExtras worksheetRead;
  std::string subtitle;  // the "Data read from" line of a spreadsheet range
  const FormatRegistry* formats = nullptr;  // for readers that hand a stream on to another reader
  std::filesystem::path sheetListFile;      // input option /w with an output name holding ".out"
  bool sheetsListed = false;                // a reader listed the sheets (/w): the run ends here
  std::vector<FileLock> heldLocks;          // released when the conversion ends, after the output is replaced
  std::optional<std::filesystem::perms> outputPermissions;  // a writer that replaces a file keeps its mode

  void Print(std::string_view text) { messages_ << text; }

  // A new data set with the converter's missing value, made current.
  DataSet& NewCurrentDataSet() {
    current = NewDataSet(settings, columnLimit);
    current->missingValue = kMissingValue;
    return *current;
  }
  std::string DefaultName(std::int32_t number = 0) { return MakeDefaultColumnName(settings, number); }
  void MakeValid(std::string& name) { MakeValidIdentifier(name, settings, identifierCounters); }

 private:
  std::ostream& messages_;
};

}  // namespace tolvar::converter
