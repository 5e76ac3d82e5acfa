#pragma once
// Everything one conversion shares between the driver, the readers and the writers: the
// settings record, the shared command-line options, each format family's own state, the current data set, the warnings file
// and the message stream. One object per conversion, passed in (no globals).

#include "converter/core/dataset.h"
#include "converter/core/file_lock.h"
#include "converter/core/settings.h"
#include "converter/core/warnings_file.h"

#include <array>
#include <map>
#include <typeindex>
#include <typeinfo>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter {

// The option flags and texts that every format shares and that are not part of
// `ConverterSettings`. Options of one format family live in that family's own state.
struct CommandOptions {
  // Input options.
  bool noNamesRow = false;   // /n
  bool namesRow = false;     // /y
  int textToNumberMode = 3;  // /t=d
  bool listSheets = false;   // /w
  bool namesFile = false;    // /v
  std::string missingText = "*";  // /x=
  std::string pointerName;        // /p=

  // Output options.
  bool noReturn = false;  // /*
  bool breakFlag = false;      // /b
  bool fixedDecimals = false;  // /f
  bool namesOutput = false;       // /p
  bool quiet = false;             // /q
  bool separateChannels = true;   // /c clears it
  bool plainNames = false;        // /u
  std::int32_t morvaskLevel = 3;  // /v=n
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
  std::int32_t blockRows = 8192;  // rows a reader hands on at a time (see row_stream.h)
  std::string sheet, range;
  std::unique_ptr<DataSet> current;
  WarningsFile warnings;
  SourceNames sourceNames;
  std::string subtitle;  // the "Data read from" line of a spreadsheet range
  // Lines a reader leaves to lead the other package's command file (".mvc"); no other writer
  // writes them.
  std::vector<std::string> commandFileNotes;
  const FormatRegistry* formats = nullptr;  // for readers that hand a stream on to another reader
  std::filesystem::path sheetListFile;      // input option /w with an output name holding ".out"
  bool sheetsListed = false;                // a reader listed the sheets (/w): the run ends here
  std::vector<FileLock> heldLocks;          // released when the conversion ends, after the output is replaced
  std::optional<std::filesystem::perms> outputPermissions;  // a writer that replaces a file keeps its mode

  // One message: a text that does not end its line is given a line end, so that the next
  // message starts a line of its own.
  void Print(std::string_view text) {
    if (text.empty() || muted_) return;
    messages_ << text;
    if (text.back() != '\n') messages_ << '\n';
  }
  // A value the conversion had to change: said on the console and in the warnings file.
  void Warn(std::string_view line) {
    Print(line);
    warnings.Write(line);
    if (!line.empty() && line.back() != '\n') warnings.Write("\n");
  }

  // While muted, nothing is printed nor written to the warnings file (a first run over the
  // rows whose messages the second run gives).
  void Mute(bool muted) {
    muted_ = muted;
    warnings.Mute(muted);
  }
  bool muted() const { return muted_; }

  // The state of one format family (its options and what its reader leaves for later),
  // made on first use. `T` is a type of the family's own.
  template <class T>
  T& Family() {
    std::shared_ptr<void>& slot = families_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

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
  bool muted_ = false;
  std::map<std::type_index, std::shared_ptr<void>> families_;
};

}  // namespace tolvar::converter
