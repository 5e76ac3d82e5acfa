/*
 * Carries one conversion from command-line arguments to exit code. SheetmillMain builds the
 * ConverterState that the steps share, and Convert settles the input, the output name and the
 * formats before a value is read. Rows then take one of two paths: BlockConversion passes blocks
 * straight from reader to writer, or the reader fills state.current and WriteDataSet writes it as
 * a whole. A BlockConversion that declines leaves the state as it found it, so the whole path can
 * start over. Both paths close the sink through CloseWritten and finish in FinishOutput, which
 * puts the new file in place; failed writing discards it instead.
 */
#include "converter/core/driver.h"

#include "converter/core/dataset_editing.h"
#include "converter/core/errors.h"
#include "converter/core/names_file.h"
#include "converter/core/options.h"
#include "converter/core/output_file.h"
#include "converter/core/row_stream.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace tolvar::converter {

// Goes to the message stream unformatted when there are no arguments; it ends without a newline.
const char* const kUsageText =
    "SheetMill - Translates Spreadsheet/Database files into MorVask/Gauss format.\n"
    "Supported Files: Excel 2-5,95-2000, Lotus WK1, Quattro WQ1,WB*, dBase2-5, Stata\n"
    "Paradox 3-5, MorVask MVS, SAS PC 6.03-7.0, Minitab 8-13, Systat, MStat, Tolvar\n"
    "Epi-Info, SPSS/Win, Gauss Data/Matrix (PC/Win/Unix), MatLab, S+ (PC/Unix/Text)\n"
    "ArcView/Info Shapefiles, MapInfo Interchange (MIF), Comma Delimited Text (CSV)\n"
    "Usage: SheetMill Inputfile/options Outputfile/options <Sheet> <Range>\n"
    "   Inputfile  - name of file to take data from (+/v takes names from .VAR file)\n"
    "   Outputfile - name of file to write data to - extension determines file type:\n"
    "                .MVS - MorVask spreadsheet file loaded with SPLOAD\n"
    "                .MVC - MorVask command file loaded with INPUT\n"
    "                .FMT - Gauss PC Matrix file loaded with LOADM\n"
    "                .TXT - ASCII Text file (Note +/s produces suffixed Identifiers)\n"
    "                .DBF - dBase 3 file,  .WOR - Tolvar Worksheet file\n"
    "                .XLS - Excel 95 Spreadsheet file, .SDD - S+ Data Frame\n"
    "   Sheet      - optional number or name of worksheet or named range within a\n"
    "                spreadsheet file to take data from (enclose names containing\n"
    "                spaces in quotes eg \"Sheet One\").\n"
    "   Range      - optional range of cells within a worksheet to take data from\n"
    "                eg B3:D12 or AB2:AZ1201.\n"
    "   Options    - follow the file name: Test.XLS/m=-9 or \"My Test.XLS\"/m=-9.\n"
    "                After a quoted name everything after the closing quote is options.\n"
    "                Unquoted, a trailing /... is options only when it is a complete\n"
    "                option list and the rest names an existing input file (or, for\n"
    "                the output, a file in an existing folder); so /home/u/data.csv\n"
    "                is a name. Quote names to be sure.\n"
    "Examples: SheetMill Test.DBF Test.WOR\n"
    "          SheetMill Test.XLS Test.WOR 2  (ie take second sheet)\n"
    "          SheetMill Test.WB2 Test.WOR \"Sheet One\" B2:AA1001\n"
    "          SheetMill Test.XLS Test.WOR DataRange (a named range)\n"
    "          SheetMill Test.WB2/m=-999 Test.WOR A C1:K100 (Missing value specified)";

namespace {

namespace fs = std::filesystem;

// Swaps the last extension or adds one where there is none: with ".VAR", "a/data.xls" gives
// "a/data.VAR" and "a/data" gives the same.
fs::path WithExtension(const fs::path& p, const char* extension) {
  fs::path out = p;
  out.replace_extension(extension);
  return out;
}

// Loads the input; the message line when it is missing, cannot be read or is empty.
std::optional<std::string> LoadInput(const std::string& name, FileBytes& bytes) {
  // With ec, a failed lookup is told apart from a missing file: no error means not found, an error
  // is reported below as unreadable.
  std::error_code ec;
  const bool exists = fs::exists(name, ec);
  if (!exists && !ec) return Sprintf("Error: Input File %s not found!\n", name.c_str());
  std::string error;
  if (ec) error = ec.message();
  else if (!bytes.Load(name, error)) error = error.empty() ? "unknown error" : error;
  if (!error.empty()) return Sprintf("Error: Input File %s cannot be read: %s!\n", name.c_str(), error.c_str());
  if (bytes.bytes().empty()) return Sprintf("Error: Input File %s is empty!\n", name.c_str());
  return std::nullopt;
}

// Joins the endings with single blanks, so the user sees what the registry can write.
std::string UnwrittenEndingMessage(const FormatRegistry& formats, const std::string& name) {
  std::string endings;
  for (std::string_view ending : formats.OutputEndings()) {
    if (!endings.empty()) endings += " ";
    endings += ending;
  }
  return Sprintf("Error: Output File %s: SheetMill writes no files ending in %s; it writes the endings %s, and "
                 "plain text to a name without an ending!\n",
                 name.c_str(), fs::path(name).extension().c_str(), endings.c_str());
}

// The output written: it replaces the old file, the names file and the report follow.
int FinishOutput(ConverterState& state, OutputFile& output, const DataSet& dataSet, const OutputTarget& target,
                 std::int64_t rows) {
  // Replacing comes first: if it fails, neither a names file nor a record count is produced for an
  // output that is not there.
  std::string reason;
  if (!output.Replace(state.outputPermissions, reason)) {
    state.Print(Sprintf("Error: Output File %s could not be replaced (%s)!\n", target.path.c_str(), reason.c_str()));
    return static_cast<int>(ExitCode::OutputFailed);
  }
  // The names file lies beside the output: "out.WOR" gives "out.$V$". Its message is printed but
  // does not change the exit code.
  if (state.options.namesOutput) state.Print(WriteVarNamesFile(dataSet, WithExtension(target.path, ".$V$")));
  state.Print(Sprintf(" %li records transferred.\n", static_cast<long>(rows)));
  if (state.warnings.WasOpened()) {
    state.warnings.Close();
    state.Print(Sprintf(" Text Conversion Warnings are given in file: %s!\n", kWarningsFileName));
  }
  return static_cast<int>(ExitCode::Converted);
}

// Rows in which every value is missing are left out by default (/e): said, as a run of days
// of a series may be among them.
void WarnOfDroppedRows(ConverterState& state, const DroppedRows& dropped) {
  // The count can be back at zero after EndOfRows: a file with a single, empty row has that row
  // written after all, and nothing is said.
  if (dropped.count <= 0) return;
  if (dropped.count == 1)
    state.Warn(Sprintf("Warning: 1 record in which every value is missing was left out (record %lld)!\n",
                       static_cast<long long>(dropped.first)));
  else
    state.Warn(Sprintf("Warning: %lld records in which every value is missing were left out (the first is record "
                       "%lld)!\n",
                       static_cast<long long>(dropped.count), static_cast<long long>(dropped.first)));
}

// Closes the sink after a writer ran; false when nothing usable was written, with the reason
// printed.
bool CloseWritten(ConverterState& state, bool wrote, OutputSink& sink, const OutputTarget& target, bool anyRecords) {
  // Closes even after the writer failed, and reads the result even after it succeeded, because an
  // error of the last writes may show up only here. A failed close outranks the writer's own
  // result in the messages below.
  const bool closed = sink.Close();
  if (closed && wrote) return true;
  if (!closed && sink.error() != 0) {
    state.Print(Sprintf("Error: Output File %s could not be written: %s!\n", target.path.c_str(),
                        std::strerror(sink.error())));
  } else if (!closed) {
    state.Print(Sprintf("Error: Output File %s could not be written!\n", target.path.c_str()));
  } else if (!anyRecords) {
    state.Print(" Output file not written! (No valid records?).\n");
  } else {
    state.Print(" Output file not written!\n");
  }
  return false;
}

// Rows go from reader to writer a block at a time when both can, and no option needs the
// whole data set: the names file (/v) and fixed decimals (/f) read every value first, and
// the other package's outputs make their names short over all columns.
bool CanStream(const ConverterState& state, const InputFormat& reader, const OutputFormat& writer, FileType output) {
  // A null stream or openBlocks marks a format that handles whole data sets only. True is just
  // permission to try: BlockConversion can still decline once it sees the columns.
  return reader.stream != nullptr && writer.openBlocks != nullptr && !state.options.namesFile &&
         !state.options.fixedDecimals && !state.options.listSheets && output != FileType::MorvaskSpreadsheet &&
         output != FileType::MorvaskCommand;
}

// One conversion in blocks of rows (see row_stream.h). Empty rows are dropped block by
// block; when every row is empty, the last one is kept, as the whole conversion keeps it.
class BlockConversion : public RowSink {
 public:
  // Three cases: an exit code ends the program's work; wholeRead lets Convert go on to write
  // state.current; with neither set, the caller must read the input again the whole way.
  struct Outcome {
    std::optional<int> exitCode;          // the conversion ended with this code
    std::optional<ReadResult> wholeRead;  // the reader read the whole way: its result
  };

  BlockConversion(ConverterState& state, const InputFormat& reader, const OutputFormat& writer, OutputTarget target,
                  OutputFile& output, const ByteSource& source)
      : state_(state), reader_(reader), writer_(writer), target_(std::move(target)), output_(output),
        source_(source) {}

  // Converts and, on an exception, removes the unfinished output before passing it on. Muting is
  // lifted first because the exception may come out of a survey run, which is muted.
  Outcome Run() {
    try {
      return Convert();
    } catch (...) {
      // The driver says why (a limit of the whole conversion): nothing of the output stays.
      state_.Mute(false);
      Abandon();
      throw;
    }
  }

  // Called by the reader before its rows, and again in the second run after a survey. The first
  // call opens the output and the writer; the second keeps both and checks the columns. False
  // stops the reader.
  bool Begin(DataSet& dataSet) override {
    // Tested before the output is opened, so declining here leaves nothing to clean up.
    if (dataSet.structureKind != StructureKind::Columns && dataSet.structureKind != StructureKind::Matrix)
      return Decline();
    dataSet.sourcePath = source_.name;
    if (resumed_) {
      // The writer surveyed other columns: the file changed between the two runs.
      if (ColumnsOf(dataSet) != surveyed_) return Decline();
      began_ = true;
      blocks_->Begin(dataSet);
      return true;
    }
    std::string reason;
    // Convert opens the output again on the whole path, which is where the reason gets printed.
    const int fd = output_.OpenForWriting(reason);
    if (fd < 0) return Decline();  // the whole conversion says why
    sink_ = std::make_unique<FileSink>(fd);
    blocks_ = writer_.openBlocks(state_, dataSet, target_, *sink_);
    // The writer does not take these columns in blocks. The output must be closed and discarded
    // here, as the whole path opens it anew.
    if (!blocks_) {
      Abandon();
      return Decline();
    }
    // A surveying writer sees the rows twice: this run goes to Survey, and the writer's Begin
    // waits for the second run. Muting covers the first run because the same rows are read again.
    if (blocks_->WantsSurvey()) {
      surveyed_ = ColumnsOf(dataSet);
      surveying_ = true;
      state_.Mute(true);
      return true;
    }
    began_ = true;
    blocks_->Begin(dataSet);
    return true;
  }

  bool Rows(DataSet& block) override {
    // An empty block is no end of input: true keeps the reader going.
    if (block.rowCount <= 0) return true;
    // seen_ counts rows before dropping and rows_ those after, so seen_ > 0 with rows_ == 0 means
    // that every row so far was empty.
    seen_ += block.rowCount;
    if (state_.settings.dropEmptyRows && !block.keepsEmptyRows) {
      // Must come before DropEmptyRows, which takes the row away. Once a row has been passed on,
      // no stand-by row is needed.
      if (rows_ == 0) KeepLastRow(block);
      // With false, an all-empty block may lose its last row too, since later blocks may hold
      // values; EndOfRows puts one row back if none do.
      const DroppedRows dropped = DropEmptyRows(block, false);
      // The first dropped record is taken from the first block that dropped something: blocks
      // dropping 0, 2 and 3 rows keep the second block's number and a count of 5.
      if (dropped_.count == 0) dropped_.first = dropped.first;
      dropped_.count += dropped.count;
      if (block.rowCount <= 0) return true;
    }
    return Take(block);
  }

 private:
  // Runs the reader once, or twice when the writer wants a survey, then finishes the output. A set
  // ReadResult means the reading failed or stopped with a message; an empty one means success.
  Outcome Convert() {
    // Copies of what a reading may change. A second reading, by stream or by the whole path, must
    // start from the same settings and counters as the first.
    const ConverterSettings settings = state_.settings;
    const IdentifierCounters counters = state_.identifierCounters;
    const auto restoreState = [&] {
      state_.Mute(false);
      state_.settings = settings;
      state_.identifierCounters = counters;
      state_.current.reset();
    };
    ReadResult read = reader_.stream(state_, source_, *this);
    if (declined_) {
      restoreState();
      return {};
    }
    // The reader ended without calling Begin, so its result stands. The state is not restored
    // here, because the caller goes on with state.current.
    if (!blocks_) return {std::nullopt, read};
    if (surveying_) {
      // If every row was empty, the survey must also see the row that will be written. This needs
      // state_.current and surveying_ as they are, hence before restoreState; a survey that has
      // seen enough is left alone.
      if (!read && surveyWanted_) EndOfRows();
      restoreState();
      // Returns an empty Outcome: the whole path reads again, unmuted, and reports the failure
      // itself.
      if (read) return Abandon();
      surveying_ = false;
      resumed_ = true;
      // The second run counts every row again, so the survey's counts, kept row and dropped rows
      // must go; blocks_ and sink_ stay in use.
      rows_ = seen_ = 0;
      lastRow_ = {};
      dropped_ = {};
      read = reader_.stream(state_, source_, *this);
      // The second run did not reach Begin or found other columns than the survey. What the writer
      // learned no longer fits, so this ends the conversion instead of falling back.
      if (!began_ || declined_) {
        state_.Print(Sprintf("Error: Input File %s changed while it was read!\n", source_.name.c_str()));
        return Abandon(ExitCode::ReadFailed);
      }
    }
    // Rows may already have reached the output, so it is discarded and the failure reported here,
    // with the same lines the whole path prints.
    if (read) {
      Abandon();
      state_.Print(read->message);
      if (read->code == ExitCode::ReadFailed)
        state_.Print(Sprintf(" Error: No valid data in input file %s!\n", source_.name.c_str()));
      else if (read->code == ExitCode::NoData)
        state_.Print(" Warning: No valid data found in file or specified sheet/range!\n");
      return {static_cast<int>(read->code), std::nullopt};
    }
    // Before the warning, because it may take one row off the dropped count.
    EndOfRows();
    WarnOfDroppedRows(state_, dropped_);
    DataSet& dataSet = *state_.current;
    // rows_ is the total over the blocks, which Finish needs as the data set was filled one block
    // at a time.
    const bool wrote = blocks_->Finish(dataSet, rows_);
    const bool closed = CloseWritten(state_, wrote, *sink_, target_, rows_ > 0);
    sink_.reset();
    if (!closed) {
      state_.Print(output_.Discard());
      return {static_cast<int>(ExitCode::OutputFailed), std::nullopt};
    }
    return {FinishOutput(state_, output_, dataSet, target_, rows_), std::nullopt};
  }


  // False once a survey has seen enough.
  bool Take(const DataSet& block) {
    rows_ += block.rowCount;
    // The answer is returned to stop the reader and also remembered, so that Convert does not
    // offer the survey another row.
    if (surveying_) return surveyWanted_ = blocks_->Survey(block);
    blocks_->Rows(block);
    return true;
  }

  // False by itself just stops the reader, as a finished survey does too; the flag tells Convert
  // to fall back to the whole path.
  bool Decline() {
    declined_ = true;
    return false;
  }

  // Gives up the output (nothing usable was written).
  Outcome Abandon(std::optional<ExitCode> code = std::nullopt) {
    // There is no sink yet if Begin did not get that far. Without a code the Outcome is empty,
    // which sends the caller to the whole path.
    if (sink_) sink_->Close();
    sink_.reset();
    state_.Print(output_.Discard());
    if (code) return {static_cast<int>(*code), std::nullopt};
    return {};
  }

  // The values of the block's last row, while every row so far has been empty.
  void KeepLastRow(const DataSet& block) {
    // Needs at least one row, which Rows has checked.
    const auto last = static_cast<std::size_t>(block.rowCount - 1);
    lastRow_.numbers.clear();
    lastRow_.texts.clear();
    for (const auto& column : block.columns) {
      // A column shorter than the block counts as missing in its last row: an empty text or the
      // block's missing value.
      if (IsTextKind(column->kind)) lastRow_.texts.emplace_back(last < column->texts.size() ? column->texts[last] : "");
      else lastRow_.numbers.push_back(last < column->numbers.size() ? column->numbers[last] : block.missingValue);
    }
    // The first column must hold numbers reaching the last row. One less is stored, as EndOfRows
    // hands it to StartBlock: row 57 is kept as 56.
    lastRow_.rowNumber = static_cast<std::int64_t>(block.columns.front()->numbers[last]) - 1;
    lastRow_.kept = true;
  }

  // Every row was empty: the last one is written.
  void EndOfRows() {
    // Nothing to do if a row was passed on, if there were no rows, or if dropping is off and so no
    // row was kept.
    if (rows_ > 0 || seen_ == 0 || !lastRow_.kept || !state_.current) return;
    // The kept row no longer counts as dropped: of three empty rows, two are reported.
    --dropped_.count;
    DataSet& dataSet = *state_.current;
    StartBlock(dataSet, 1, lastRow_.rowNumber);
    // numbers[0] belongs to the first column, which the loop skips, hence ++n before use but t++
    // after. For columns Row, x, name, y, with name a text: x takes numbers[1], name texts[0], y
    // numbers[2].
    std::size_t n = 0, t = 0;
    for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
      DataColumn& column = *dataSet.columns[k];
      if (IsTextKind(column.kind)) column.texts.Set(0, lastRow_.texts[t++]);
      else column.numbers[0] = lastRow_.numbers[++n];
    }
    // Take, not Rows, which would drop the empty row again.
    Take(dataSet);
  }

  // The columns' kinds and names, which the run after a survey must find again.
  static std::vector<std::pair<ColumnKind, std::string>> ColumnsOf(const DataSet& dataSet) {
    std::vector<std::pair<ColumnKind, std::string>> columns;
    for (const auto& column : dataSet.columns) columns.emplace_back(column->kind, column->name);
    return columns;
  }

  struct LastRow {
    std::vector<double> numbers;  // the "Row" column's first
    std::vector<std::string> texts;
    std::int64_t rowNumber = 0;
    bool kept = false;
  };

  // These references, apart from the target, which is a copy, must outlive the object.
  ConverterState& state_;
  const InputFormat& reader_;
  const OutputFormat& writer_;
  OutputTarget target_;
  OutputFile& output_;
  const ByteSource& source_;
  std::unique_ptr<FileSink> sink_;
  std::unique_ptr<BlockWriter> blocks_;
  // surveying_ marks the first of two runs and resumed_ the second; began_ is set when the
  // writer's Begin is called, so after a second run it tells whether writing started.
  bool declined_ = false, surveying_ = false, resumed_ = false, began_ = false, surveyWanted_ = true;
  std::int64_t rows_ = 0, seen_ = 0;
  LastRow lastRow_;
  DroppedRows dropped_;
  std::vector<std::pair<ColumnKind, std::string>> surveyed_;
};

// Checks run from cheap to costly: names, types and output are settled before the reader starts.
// Needs at least one argument, which SheetmillMain ensures.
int Convert(std::span<const std::string> args, ConverterState& state, const FormatRegistry& formats) {
  state.warnings.DeleteOld();

  const OptionTable options = formats.Options();
  const FileArgument inputArgument = SplitFileArgument(args[0], ArgumentSide::Input, options);
  // What ApplyOptions returns becomes part of the name, so later steps must use inputName and not
  // inputArgument.name.
  std::string inputName =
      inputArgument.name + ApplyOptions(inputArgument.optionText, ArgumentSide::Input, state, options);

  if (const auto refused = CheckInputFile(inputName)) {
    state.Print(*refused);
    return static_cast<int>(ExitCode::InputNotFound);
  }
  FileBytes bytes;
  if (const auto refused = LoadInput(inputName, bytes)) {
    state.Print(*refused);
    return static_cast<int>(ExitCode::InputNotFound);
  }
  const FileType inputType = formats.DetectInputType(bytes.bytes(), inputName);
  // A type found by a more specific rule skips this test; it concerns plain text and files nothing
  // matched.
  if (inputType == FileType::DelimitedText || inputType == FileType::Unknown) {
    if (const std::string_view what = UnreadFormatOf(bytes.bytes()); !what.empty()) {
      state.Print(Sprintf("Error: %s is %s, which is not read!\n", inputName.c_str(), std::string(what).c_str()));
      return static_cast<int>(ExitCode::UnknownType);
    }
  }
  if (inputType == FileType::Unknown) {
    state.Print(Sprintf("Error: Unknown File type: %s begins with the bytes %s, which match none of the formats "
                        "SheetMill reads!\n",
                        inputName.c_str(), FirstBytesText(bytes.bytes()).c_str()));
    return static_cast<int>(ExitCode::UnknownType);
  }

  std::string outputName;
  if (args.size() >= 2) {
    const FileArgument outputArgument = SplitFileArgument(args[1], ArgumentSide::Output, options);
    outputName = outputArgument.name + ApplyOptions(outputArgument.optionText, ArgumentSide::Output, state, options);
  } else {
    outputName = "SheetMill.WOR";
    if (!state.options.listSheets) state.Print(Sprintf("Note: Writing data to %s by default.\n", outputName.c_str()));
  }
  if (state.options.listSheets && outputName.find(".out") != std::string::npos) state.sheetListFile = outputName;
  std::optional<OutputType> chosenType = OutputTypeForName(formats, outputName);
  // The sheet list file ("sheets.out") is plain text when no format claims its ending.
  if (!chosenType && !state.sheetListFile.empty()) chosenType = OutputType{};
  if (!chosenType) {
    state.Print(UnwrittenEndingMessage(formats, outputName));
    return static_cast<int>(ExitCode::OutputFailed);
  }
  const OutputType outputType = *chosenType;
  state.columnLimit = outputType.columnLimit;

  {
    std::error_code ec;
    // Compares the files themselves, so another spelling of the path or a link to the input is
    // caught too. With ec, an output that does not exist yet gives false instead of an exception.
    if (fs::equivalent(inputName, outputName, ec)) {
      state.Print(Sprintf("Error: Output File %s is the same as the input file!\n", outputName.c_str()));
      return static_cast<int>(ExitCode::OutputFailed);
    }
  }
  OutputFile output;
  if (const auto refused = OutputFile::Check(outputName, output)) {
    state.Print(*refused);
    return static_cast<int>(ExitCode::OutputFailed);
  }
  // Arguments beyond 256 characters are cut; a missing one leaves the state's value as it is.
  if (args.size() >= 3) state.sheet = args[2].substr(0, 256);
  if (args.size() >= 4) state.range = args[3].substr(0, 256);

  const OutputFormat* writer = formats.FindWriter(outputType.type);
  if (writer == nullptr) {
    state.Print("Error: This version of SheetMill cannot write files of this type!\n");
    return static_cast<int>(ExitCode::OutputFailed);
  }

  const InputFormat* reader = formats.FindReader(inputType);
  // The source refers to the loaded bytes without owning them, so bytes must live until reading
  // and writing are done.
  const ByteSource source{inputName, bytes.bytes(), bytes.mapped()};
  const OutputTarget target{outputName, outputType.type};
  std::optional<ReadResult> streamed;
  if (reader != nullptr && CanStream(state, *reader, *writer, outputType.type)) {
    BlockConversion blocks(state, *reader, *writer, target, output, source);
    const BlockConversion::Outcome outcome = blocks.Run();
    if (outcome.exitCode) return *outcome.exitCode;
    streamed = outcome.wholeRead;
  }
  // Uses the result of a reader that already read the whole way; otherwise reads now. A missing
  // reader becomes an ordinary read failure, so the handling below covers it.
  const ReadResult read =
      streamed ? *streamed
      : reader == nullptr
          ? ReadResult(ReadError{ExitCode::ReadFailed, "Error: This version of SheetMill cannot read files of this type!\n"})
          : reader->read(state, source);
  if (read) {
    state.Print(read->message);
    // ReadFailed and NoData go on because further lines follow for them below; other codes end
    // here.
    if (read->code != ExitCode::ReadFailed && read->code != ExitCode::NoData) return static_cast<int>(read->code);
  }
  // Comes before the failure tests, so a run that listed the sheets counts as converted though no
  // data was read.
  if (state.sheetsListed) return static_cast<int>(ExitCode::Converted);
  if (read && read->code == ExitCode::ReadFailed) {
    state.Print(Sprintf(" Error: No valid data in input file %s!\n", inputName.c_str()));
    return static_cast<int>(ExitCode::ReadFailed);
  }
  if (!state.current) {
    state.Print(" Warning: No valid data found in file or specified sheet/range!\n");
    return static_cast<int>(ExitCode::NoData);
  }
  DataSet& dataSet = *state.current;
  if (outputType.type == FileType::MorvaskSpreadsheet || outputType.type == FileType::MorvaskCommand)
    MakeShortNamesUnique(dataSet);
  if (state.settings.dropEmptyRows && !dataSet.keepsEmptyRows) WarnOfDroppedRows(state, DropEmptyRows(dataSet));
  dataSet.sourcePath = inputName;

  if (state.options.namesFile) {
    const fs::path namesFile = WithExtension(inputName, ".VAR");
    FileBytes names;
    std::string error;
    // One option works both ways: an existing .VAR file beside the input supplies the names, and
    // if none can be loaded, one is written from the data set.
    if (names.Load(namesFile, error)) {
      ReadVarNamesFile(state, dataSet, ByteSource{namesFile.string(), names.bytes()}.text());
    } else {
      state.Print(WriteVarNamesFile(dataSet, namesFile));
    }
  }
  if (state.options.fixedDecimals) SetFixedDecimals(dataSet);

  std::string reason;
  const int fd = output.OpenForWriting(reason);
  if (fd < 0) {
    // openFailure is itself the format string, so a writer's text must have exactly one string
    // placeholder, for the name.
    state.Print(Sprintf(writer->openFailure, outputName.c_str()));
    state.Print(Sprintf("Error: %s!\n", reason.c_str()));
    if (outputName.find("/a=") != std::string::npos)
      state.Print(Sprintf("Note: %s was taken as one file name: a sheet name holding blanks must be quoted "
                          "(/a=\"Sheet One\").\n",
                          outputName.c_str()));
    return static_cast<int>(ExitCode::OutputFailed);
  }
  bool written = false;
  {
    // The inner scope ends the sink's life before the output is discarded or replaced. On an
    // exception it is closed first, then SheetmillMain turns the exception into an exit code.
    FileSink sink(fd);
    try {
      written = WriteDataSet(state, *writer, dataSet, target, sink);
    } catch (...) {
      sink.Close();
      state.Print(output.Discard());
      throw;
    }
  }
  // WriteDataSet has already printed the reason.
  if (!written) {
    state.Print(output.Discard());
    return static_cast<int>(ExitCode::OutputFailed);
  }
  return FinishOutput(state, output, dataSet, target, dataSet.rowCount);
}

}  // namespace

bool WriteDataSet(ConverterState& state, const OutputFormat& writer, DataSet& dataSet, const OutputTarget& target,
                  OutputSink& sink) {
  const bool wrote = writer.write(state, dataSet, target, sink);
  // A data set without rows or without columns counts as having no records, which picks the
  // message when the writer wrote nothing.
  return CloseWritten(state, wrote, sink, target, dataSet.rowCount > 0 && dataSet.ColumnCount() > 0);
}

int SheetmillMain(std::span<const std::string> arguments, std::ostream& messages, const FormatRegistry& formats,
                  const DriverSettings& settings) {
  ConverterState state(messages, settings.warningsFile);
  // Zero or a negative block size becomes 1, so blocks can hold at least one row.
  state.blockRows = std::max(settings.blockRows, 1);
  state.formats = &formats;
  if (arguments.empty()) {
    messages << kUsageText;
    return static_cast<int>(ExitCode::Usage);
  }
  // Aborts and lack of memory become a message and an exit code; other exceptions pass on to the
  // caller.
  try {
    return Convert(arguments, state, formats);
  } catch (const ConversionAbort& abort) {
    state.Print(abort.what());
    return static_cast<int>(abort.code());
  } catch (const std::bad_alloc&) {
    state.Print(kNotEnoughMemoryMessage);
    return static_cast<int>(ExitCode::OutOfMemory);
  }
}

}  // namespace tolvar::converter
