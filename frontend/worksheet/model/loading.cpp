// Reading the worksheet file into the window: the whole file when the server opens a
// worksheet, and the changed elements after each command.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "frontend/core/text/error_texts.h"
#include "frontend/core/text/text_files.h"
#include "frontend/core/text/text_utils.h"
#include "frontend/worksheet/model/worksheet_window_model.h"
#include "platform/conventions/ascii_case.h"

namespace tolvar::worksheet {
namespace {

constexpr std::string_view kReadContext = "when opening or reading a worksheet";

// Whether two element tables give every kind the same number and length of elements.
bool SameShape(const Worksheet& a, const Worksheet& b) {
  for (int k = 0; k < kKindCount; ++k)
    if (a.table[k].count != b.table[k].count || a.table[k].length != b.table[k].length) return false;
  return true;
}

// Every element of one kind (numbered from 1), read before the new structure is taken over.
template <typename T>
std::vector<T> ReadEvery(const WorksheetFileReader& reader, T (WorksheetFileReader::*readOne)(std::int32_t) const,
                         std::size_t count) {
  std::vector<T> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = (reader.*readOne)(static_cast<std::int32_t>(i + 1));
  return values;
}

// The elements of one kind that the server's change string marks with "!", with their numbers.
template <typename T>
std::vector<std::pair<std::int32_t, T>> ReadMarked(const WorksheetFileReader& reader,
                                                   T (WorksheetFileReader::*readOne)(std::int32_t) const,
                                                   std::size_t count, std::string_view changeString) {
  std::vector<std::pair<std::int32_t, T>> read;
  for (std::size_t i = 0; i < count && i < changeString.size(); ++i)
    if (changeString[i] == '!') {
      const auto number = static_cast<std::int32_t>(i + 1);
      read.emplace_back(number, (reader.*readOne)(number));
    }
  return read;
}

}  // namespace

bool WorksheetWindowModel::ReadFileImage(const std::string& path, std::vector<std::uint8_t>& bytes) {
  const auto fail = [&](int systemError) {
    const coretext::RuntimeFileError error = coretext::RuntimeFileErrorFrom(systemError, path);
    ReportReadError(error.number, error.description);
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(errno);
  if (!S_ISREG(info.st_mode)) return fail(EISDIR);  // a folder, device or pipe
  // Reading into a buffer kept from the last file saves clearing and allocating it again.
  const auto expected = static_cast<std::size_t>(info.st_size);
  bytes.resize(expected);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(bytes.size() + (1 << 16));  // the file grew meanwhile
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return true;
}

void WorksheetWindowModel::ReportReadError(std::int32_t number, const std::string& description) {
  host_.ShowMessage(coretext::ReportErrorText(number, kReadContext, description), kEditWorksheetTitle);
}

void WorksheetWindowModel::ReportReadError(const std::exception& error) {
  ReportReadError(coretext::RuntimeErrorNumberOf(error), error.what());
}

bool WorksheetWindowModel::LoadWorksheetFile(const std::string& path, bool forServer) {
  if (!ReadFileImage(path, image_)) return false;
  if (image_.empty() || image_[0] != '@') {
    host_.ShowMessage(kNotAWorksheet, "");
    if (forServer) host_.SubmitCommand("CLO", true);
    return false;
  }
  try {
    ParseWorksheetImage(image_);
  } catch (const std::exception& error) {
    // A damaged file: the window keeps what it showed.
    ReportReadError(error);
    return false;
  }
  filePath_ = path;
  titleEdited_ = false;
  title_ = ws_.title;
  changed_ = false;
  editRow_ = editCol_ = 0;
  pendingCommandText_.clear();  // lines queued for the worksheet shown before
  SetCurrentGridIndex(kColumnsGrid);
  grid::GridModel& columns = Grid(kColumnsGrid);
  columns.SetTopRow(std::min(columns.FixedRows(), columns.Rows() - 1));
  columns.SetLeftCol(std::min(columns.FixedCols(), columns.Cols() - 1));
  return true;
}

void WorksheetWindowModel::ParseWorksheetImage(std::span<const std::uint8_t> bytes) {
  // Everything is decoded into new records first, so a file that fails half way changes nothing.
  const WorksheetFileReader reader(bytes);
  Worksheet ws = reader.Structure();
  AttributeArea attributes = ReadAttributeArea(bytes, ws);
  ElementReads reads = reads_;
  reads.lastColumns.clear();
  for (std::size_t i = 0; i < ws.strings.size(); ++i) ws.strings[i] = reader.ReadString(static_cast<std::int32_t>(i + 1));
  reads.strings += static_cast<std::int32_t>(ws.strings.size());
  for (std::size_t i = 0; i < ws.labelColumns.size(); ++i)
    ws.labelColumns[i] = reader.ReadLabelColumn(static_cast<std::int32_t>(i + 1));
  reads.labelColumns += static_cast<std::int32_t>(ws.labelColumns.size());
  for (std::size_t i = 0; i < ws.constants.size(); ++i)
    ws.constants[i] = reader.ReadConstant(static_cast<std::int32_t>(i + 1));
  reads.constants += static_cast<std::int32_t>(ws.constants.size());
  std::vector<Column> columns(ws.columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    columns[i] = reader.ReadColumn(static_cast<std::int32_t>(i + 1));
    reads.lastColumns.push_back(static_cast<std::int32_t>(i + 1));
  }
  reads.columns += static_cast<std::int32_t>(columns.size());
  std::vector<std::string> warnings;
  ws.matrix = reader.ReadMatrix(&warnings);
  if (ws.matrix.order != 0) ++reads.matrices;

  // Take the new worksheet over.
  ws_ = std::move(ws);
  attributes_ = std::move(attributes);
  reads_ = std::move(reads);
  loaded_ = true;
  if (!titleEdited_) title_ = ws_.title;  // a typed title not yet sent stays
  stringChanged_.assign(ws_.strings.size(), false);
  labelStates_.assign(ws_.labelColumns.size(), LabelState{});
  for (std::size_t i = 0; i < labelStates_.size(); ++i)
    labelStates_[i].type = i < attributes_.x[1][2].size() ? attributes_.x[1][2][i] : ' ';
  constantStates_.resize(ws_.constants.size());  // display formats survive re-reading
  for (ConstantState& c : constantStates_) c.changed = false;
  columnStates_.assign(ws_.columns.size(), ColumnState{});
  for (std::size_t i = 0; i < columns.size(); ++i) ParseColumn(std::move(columns[i]), static_cast<std::int32_t>(i + 1));
  matrixNotRead_ = std::find(warnings.begin(), warnings.end(), kCorruptMatrixWarning) != warnings.end();
  for (const std::string& warning : warnings) host_.ShowMessage(warning, "");
  RefreshDisplay();
  InitialiseGrids();
}

// A column is taken as the file holds it, trailing missing values included: a worksheet the
// converter just made reads as any other, so reading it leaves nothing to send to the server.
void WorksheetWindowModel::ParseColumn(Column column, std::int32_t n) {
  const std::size_t index = static_cast<std::size_t>(n) - 1;
  columnStates_[index].labelColumn = ws_.LabelColumnOf(n);
  ws_.columns[index] = std::move(column);
}

void WorksheetWindowModel::RenewStructure(const Worksheet& structure, AttributeArea attributes) {
  ws_.title = structure.title;
  ws_.header = structure.header;
  ws_.missingCodes = structure.missingCodes;
  ws_.table = structure.table;
  ws_.links = structure.links;
  attributes_ = std::move(attributes);
  if (!titleEdited_) title_ = ws_.title;  // a typed title not yet sent stays
}

void WorksheetWindowModel::TakeFileToSave(const std::string& file) {
  const bool barred = coretext::IsFileWriteBarred(file);
  tag_ = barred ? std::string(kUntitledWorksheet) : file;
  unwritableOrigin_ = barred ? file : std::string();
}

void WorksheetWindowModel::ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create) {
  const std::string caption = coretext::FileNameFromPath(host_.LongPathName(host_.CurrentWorksheetPath())) + " - " +
                              kCurrentWorksheetCaption;
  if (reloadPending_) {
    // The server reopened the worksheet this window resized: memory already holds it, unless
    // writing it failed and the server reopened its file as it was.
    caption_ = caption;
    if (rereadOnReload_) {
      LoadWorksheetFile(currentWs);
    } else {
      InitialiseGrids();
      ShowColumns();
    }
    reloadPending_ = rereadOnReload_ = false;
    changed_ = true;
  } else if (LoadWorksheetFile(currentWs)) {
    // A file that could not be read leaves the window as it was, caption and file name included.
    caption_ = caption;
    showsServerWorksheet_ = true;
    undoText_.clear();  // a block of the last worksheet is no undo for this one
    // Widths and alignments the user gave the last worksheet's columns are not this one's.
    grid::GridModel& columns = Grid(kColumnsGrid);
    for (std::int32_t c = columns.FixedCols(); c < columns.Cols(); ++c) {
      columns.SetColWidth(c, -1);
      columns.SetColAlignment(c, grid::Alignment::General);
    }
    tag_ = kUntitledWorksheet;
    temporaryCopyPath_.clear();
    unwritableOrigin_.clear();
    // The user's file that the server works on a copy of: it is in use meanwhile.
    std::string userFile = originalWs != currentWs && originalWs != kUntitledWorksheet ? originalWs : "";
    if (originalWs != kUntitledWorksheet) TakeFileToSave(originalWs);
    const std::string name = coretext::FileNameFromPath(originalWs);
    if (!create && conv::EqualsIgnoreCase(originalWs, host_.TransferFolder() + name)) {
      // A working copy opened where it lies (one left by a run that did not end normally, a
      // converted or a kept file): it holds what no file of the user's holds.
      changed_ = true;
      userFile.clear();
      unwritableOrigin_.clear();
      std::string origin = host_.WorkingCopyOrigin(originalWs);
      if (origin.empty() && conv::EqualsIgnoreCase(name, kUntitledWorksheet)) origin = kUntitledWorksheet;
      if (origin.empty()) {
        // Saving goes to the working folder, under the copy's name.
        tag_ = host_.WorkingFolder() + name;
        temporaryCopyPath_ = originalWs;
      } else if (origin == kUntitledWorksheet) {
        tag_ = kUntitledWorksheet;
      } else {
        // Saving goes back to the file the copy was made from, as if it had been opened now.
        TakeFileToSave(origin);
        userFile = origin;
      }
    } else {
      changed_ = false;
    }
    fileLock_.reset();
    if (!userFile.empty()) fileLock_ = WorksheetLock::Take(userFile);
  }
  host_.SetServerClosedWorksheet(false);
}

void WorksheetWindowModel::UpdateWorksheet(const std::string& wsName, int dataType, int /*noOfChanges*/,
                                           std::string_view changeString) {
  if (host_.ServerClosedWorksheet() || reloadPending_) return;
  if (!ReadFileImage(wsName, image_)) return;
  reads_.lastColumns.clear();
  try {
    const WorksheetFileReader reader(image_);
    const Worksheet& structure = reader.Structure();
    if (!loaded_ || !SameShape(structure, ws_)) {
      // The element table was resized behind the window's back: read the whole worksheet.
      ParseWorksheetImage(image_);
      changed_ = true;
      return;
    }
    // Decode what the kind needs before anything is taken over.
    switch (dataType) {
      case 0: {
        std::vector<std::string> strings = ReadEvery(reader, &WorksheetFileReader::ReadString, ws_.strings.size());
        RenewStructure(structure, ReadAttributeArea(image_, structure));
        ws_.strings = std::move(strings);
        reads_.strings += static_cast<std::int32_t>(ws_.strings.size());
        ShowStrings();
        break;
      }
      case 1: {
        auto read = ReadMarked(reader, &WorksheetFileReader::ReadLabelColumn, ws_.labelColumns.size(), changeString);
        RenewStructure(structure, ReadAttributeArea(image_, structure));
        for (auto& [n, labels] : read) {
          ws_.labelColumns[static_cast<std::size_t>(n) - 1] = std::move(labels);
          LabelState& state = labelStates_[static_cast<std::size_t>(n) - 1];
          const std::string& types = attributes_.x[1][2];
          state.type = static_cast<std::size_t>(n) <= types.size() ? types[static_cast<std::size_t>(n) - 1] : ' ';
          ++reads_.labelColumns;
          ShowLabelColumn(n);
          for (std::size_t j = 0; j < columnStates_.size(); ++j)
            if (columnStates_[j].labelColumn == n) ShowColumn(static_cast<std::int32_t>(j + 1));
        }
        // The lock marks of the label headings follow the lock values just read.
        SetLabelGridHeadings();
        break;
      }
      case 2: {
        std::vector<std::optional<double>> constants =
            ReadEvery(reader, &WorksheetFileReader::ReadConstant, ws_.constants.size());
        RenewStructure(structure, ReadAttributeArea(image_, structure));
        ws_.constants = std::move(constants);
        reads_.constants += static_cast<std::int32_t>(ws_.constants.size());
        ShowConstants();
        break;
      }
      case 3: {
        auto read = ReadMarked(reader, &WorksheetFileReader::ReadColumn, ws_.columns.size(), changeString);
        RenewStructure(structure, ReadAttributeArea(image_, structure));
        for (auto& [n, column] : read) {
          ++reads_.columns;
          reads_.lastColumns.push_back(n);
          ParseColumn(std::move(column), n);
          ShowColumn(n);
          SetColumnHeading(n);
        }
        SetLabelGridHeadings();
        break;
      }
      case 4: {
        std::vector<std::string> warnings;
        Matrix matrix = reader.ReadMatrix(&warnings);
        RenewStructure(structure, ReadAttributeArea(image_, structure));
        // A matrix the server removed is dropped too, so that saving cannot bring it back.
        ws_.matrix = std::move(matrix);
        if (ws_.matrix.order != 0) ++reads_.matrices;
        for (const std::string& warning : warnings) host_.ShowMessage(warning, "");
        break;
      }
      default:
        CompareAndReadColumns(reader);
        break;
    }
  } catch (const std::exception& error) {
    ReportReadError(error);
    return;
  }
  changed_ = true;
}

void WorksheetWindowModel::CompareAndReadColumns(const WorksheetFileReader& reader) {
  const Worksheet& structure = reader.Structure();
  AttributeArea attributes = ReadAttributeArea(image_, structure);
  const grid::GridModel& columnsGrid = Grid(kColumnsGrid);
  std::vector<std::pair<std::int32_t, Column>> read;
  for (std::size_t i = 0; i < ws_.columns.size(); ++i) {
    const auto n = static_cast<std::int32_t>(i + 1);
    const Column& stored = ws_.columns[i];
    const Column& filed = structure.columns[i];
    const std::string shownName = n < columnsGrid.Cols() ? columnsGrid.TextMatrix(1, n) : std::string();
    const bool differs = ColumnNameOf(attributes, n) != shownName || filed.type != stored.type ||
                         structure.LabelColumnOf(n) != columnStates_[i].labelColumn ||
                         filed.degreesOfFreedom != stored.degreesOfFreedom || filed.lock != stored.lock;
    if (differs) read.emplace_back(n, reader.ReadColumn(n));
  }
  RenewStructure(structure, std::move(attributes));
  for (auto& [n, column] : read) {
    ++reads_.columns;
    reads_.lastColumns.push_back(n);
    ParseColumn(std::move(column), n);
    ShowColumn(n);
    SetColumnHeading(n);
  }
  SetLabelGridHeadings();
}

}  // namespace tolvar::worksheet
