// Damaged files, worksheets the file cannot store, and saving over an existing file.

#include "platform/conventions/number_word.h"
#include "frontend/worksheet/file/tests/sample_worksheet.h"
#include "frontend/worksheet/file/worksheet_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>

#include "testing/files.h"
#include "testing/temporary_folder.h"

namespace tolvar::worksheet {
namespace {

using ::testing::HasSubstr;
using samples::SampleWorksheet;

// Reads `bytes`; a damaged file must give exactly the "not a valid worksheet" error.
// Returns the warnings, or nothing when the file was refused.
std::optional<std::vector<std::string>> ReadOrRefuse(std::span<const std::uint8_t> bytes) {
  // Only WorksheetFileError is caught, so an exception of another type leaves this function and
  // fails the calling test. The message check is an EXPECT: a wrong text is reported, and the
  // caller still gets nothing back.
  try {
    return ReadWorksheet(bytes).warnings;
  } catch (const WorksheetFileError& error) {
    EXPECT_STREQ(error.what(), kNotAWorksheet);
    return std::nullopt;
  }
}

// Tries each length from 0 to one byte short of the whole file, so the switch from refusal to a
// warning must come at exactly one byte.
TEST(WorksheetFileFaults, TruncatedFilesAreRefusedUntilOnlyTheMatrixIsCut) {
  const Worksheet sample = SampleWorksheet();
  const std::vector<std::uint8_t> file = WriteWorksheet(sample);
  const WorksheetFileReader reader(file);
  const KindEntry& x = reader.Structure().entry(ElementKind::Column);
  // The file is needed up to the end of the column block; after that only the matrix, at
  // the very end, is cut.
  const auto needed = static_cast<std::size_t>(x.offset) + sample.columns.size() * static_cast<std::size_t>(x.bytesPerElement);
  // Without bytes after the columns, the branch that expects the matrix warning would not run.
  ASSERT_LT(needed, file.size());
  for (std::size_t size = 0; size < file.size(); ++size) {
    SCOPED_TRACE(size);
    // The prefix gets its own vector, so the span given to the reader ends exactly at the cut.
    const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<long>(size));
    const auto warnings = ReadOrRefuse(cut);
    if (size < needed) {
      ASSERT_FALSE(warnings.has_value());
    } else {
      ASSERT_TRUE(warnings.has_value());
      ASSERT_THAT(*warnings, ::testing::ElementsAre(kCorruptMatrixWarning));
    }
  }
}

// The first half accepts either outcome for a damaged word, since some of the values may still
// describe a readable layout. ReadOrRefuse fails the test on any other error. The second half
// lists changes that must be refused.
TEST(WorksheetFileFaults, DamagedCountsAndOffsetsAreRefusedOrRead) {
  const std::vector<std::uint8_t> file = WriteWorksheet(SampleWorksheet());
  const auto size = static_cast<std::int32_t>(file.size());
  // Values around zero, around 255, around the file size, and at the ends of the 32-bit range,
  // where adding an offset and a size can overflow.
  const std::int32_t nasty[] = {-1, 0, 1, 2, 5, 255, 256, 1000, size - 1, size, size + 1, 0x40000000,
                                std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
  // The element table, and the header integers that the layout depends on.
  std::vector<std::size_t> positions;
  // Thirty words of five bytes, six for each of the five kinds. Word 6 x kind + entry starts at
  // byte 200 + 5 x word, so the last one starts at byte 345.
  for (int entry = 0; entry < 30; ++entry) positions.push_back(200 + 5 * static_cast<std::size_t>(entry));
  // Header integer c starts at byte 115 + 5c, for example C5 at 140 and C12 at 175.
  for (int c : {5, 7, 8, 11, 12}) positions.push_back(115 + 5 * static_cast<std::size_t>(c));
  for (const std::size_t position : positions) {
    for (const std::int32_t value : nasty) {
      SCOPED_TRACE(testing::Message() << "word at " << position << " = " << value);
      std::vector<std::uint8_t> changed = file;
      WriteInt32(value, changed, position);
      ReadOrRefuse(changed);
    }
    std::vector<std::uint8_t> real = file;  // a header integer that is not whole
    WriteServerReal(1.5, real, position);
    EXPECT_FALSE(ReadOrRefuse(real).has_value());
  }

  // In the table, word 2 is the string offset, 18 the column count, 20 the column offset, 21 the
  // bytes per column and 26 the matrix offset. Five bytes per column leave room for one value
  // where the sample's columns hold 40. A label width of 9 needs items of 10 bytes, and they have
  // 9. Cutting at 352 leaves two bytes of the attribute strings, which start at 350.
  const std::pair<const char*, std::function<void(std::vector<std::uint8_t>&)>> refused[] = {
      {"no signature", [](auto& f) { f[0] = '#'; }},
      {"more columns than bytes", [&](auto& f) { WriteInt32(size + 1, f, 200 + 5 * 18); }},
      {"string block past the end", [&](auto& f) { WriteInt32(size - 10, f, 200 + 5 * 2); }},
      {"columns that overlap", [](auto& f) { WriteInt32(5, f, 200 + 5 * 21); }},
      {"column block past the end", [](auto& f) { WriteInt32(ReadInt32(f, 200 + 5 * 26) - 199, f, 200 + 5 * 20); }},
      {"label items narrower than the label width", [](auto& f) { WriteInt32(9, f, 115 + 5 * 12); }},
      {"negative name block code", [](auto& f) { WriteInt32(-1, f, 115 + 5 * 7); }},
      {"name blocks past the end", [&](auto& f) { WriteInt32(size, f, 115 + 5 * 8); }},
      {"no CR after the attribute strings", [](auto& f) { f.resize(352); }},
  };
  for (const auto& [what, change] : refused) {
    SCOPED_TRACE(what);
    std::vector<std::uint8_t> changed = file;
    change(changed);
    EXPECT_FALSE(ReadOrRefuse(changed).has_value());
  }
}

// The result of a read is ignored, because a damaged byte may still leave a readable file. What
// fails the test is another exception type or another message.
TEST(WorksheetFileFaults, RandomDamageNeverEscapesAsAnythingElse) {
  const std::vector<std::uint8_t> file = WriteWorksheet(SampleWorksheet());
  // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
  std::mt19937 random(11);
  const std::size_t region = static_cast<std::size_t>(ReadInt32(file, 200 + 5 * 2));  // up to the S block
  // Both bounds are inclusive, so region - 1 is the last byte before the string block.
  std::uniform_int_distribution<std::size_t> where(0, region - 1);
  for (int i = 0; i < 20000; ++i) {
    std::vector<std::uint8_t> changed = file;
    // i % 3 gives one, two or three hits per round. Positions may repeat and a new byte may equal
    // the old one, so a round can damage less than that.
    for (int hits = 0; hits <= i % 3; ++hits) changed[where(random)] = static_cast<std::uint8_t>(random());
    ReadOrRefuse(changed);
  }
}

TEST(WorksheetFileFaults, WriterRefusesWhatTheFileCannotStore) {
  // A case makes its change to a fresh sample, and message is a part of the expected error text. A
  // refusal for a different reason therefore fails the case.
  struct Case {
    const char* what;
    std::function<void(Worksheet&)> change;
    const char* message;
  } cases[] = {
      {"names too long for four blocks",
       [](Worksheet& ws) {
         // The names have 42 or 43 characters and take one more byte each for the end marker. A
         // block of 255 bytes holds five of them (5 x 44 = 220, but 6 x 43 = 258), so four blocks
         // take 20 names and X21 is the first without room.
         for (std::size_t i = 0; i < ws.columns.size(); ++i) ws.columns[i].name = std::string(40, 'a' + i % 26) + "_" + std::to_string(i);
       },
       "The name of column X21 does not fit in the worksheet file"},
      {"a name outside ASCII", [](Worksheet& ws) { ws.columns[4].name = "Größe"; },
       "The name of column X5 holds \"Größe\": a column name may hold only plain ASCII characters."},
      {"a title outside Windows-1252", [](Worksheet& ws) { ws.title = "Ωmega"; },
       "The title holds the character \"Ω\", which a worksheet file cannot store."},
      {"a string outside Windows-1252", [](Worksheet& ws) { ws.strings[1] = "a ✓"; },
       "String S2 holds the character \"✓\", which a worksheet file cannot store."},
      {"a label outside Windows-1252", [](Worksheet& ws) { ws.labelColumns[1].labels = {"ok", "日"}; },
       "Label 2 of label column L2 holds the character \"日\""},
      {"a line break in a label", [](Worksheet& ws) { ws.labelColumns[0].labels[1] = "a\rb"; },
       "Label 2 of label column L1 holds a line break"},
      {"224 labels",
       [](Worksheet& ws) {
         // Raises the capacity of the label columns above 224. With the sample's 12, the capacity
         // message would be expected instead of the limit of 223.
         ws.entry(ElementKind::LabelColumn).length = 300;
         ws.labelColumns[2].labels.assign(224, "x");
       },
       "The number of labels of label column L3 is 224; a worksheet file stores 0 to 223."},
      {"more labels than the label columns hold", [](Worksheet& ws) { ws.labelColumns[2].labels.assign(13, "x"); },
       "Label column L3 has 13 labels; the worksheet's label columns hold 12."},
      {"a label wider than the label width", [](Worksheet& ws) { ws.labelColumns[0].labels[0] = "ninechars"; },
       "Label 1 of label column L1 has 9 characters; labels hold 8."},
      {"a string longer than its field", [](Worksheet& ws) { ws.strings[0] = std::string(21, 's'); },
       "String S1 has 21 characters; the worksheet's strings hold 20."},
      {"224 degrees of freedom", [](Worksheet& ws) { ws.columns[1].degreesOfFreedom = 224; },
       "The degrees of freedom of column X2 is 224"},
      {"a negative lock", [](Worksheet& ws) { ws.columns[0].lock = -1; }, "The lock value of column X1 is -1"},
      {"128 columns", [](Worksheet& ws) { ws.columns.resize(128); },
       "The worksheet has 128 columns; a worksheet file holds at most 127."},
      {"a column longer than the rows", [](Worksheet& ws) { ws.columns[9].values.assign(41, 1.0); },
       "Column X10 has 41 values; the worksheet's columns hold 40."},
      {"a column longer than 50175",
       [](Worksheet& ws) {
         // As with the labels, the capacity goes above the tested length, so that the limit of
         // 50175 is what refuses the column and not the sample's 40 rows.
         ws.entry(ElementKind::Column).length = 60000;
         ws.columns[0].values.assign(50176, 1.0);
       },
       "Column X1 has 50176 values; a worksheet column holds at most 50175."},
      {"a link to element 224",
       [](Worksheet& ws) { ws.links.push_back({{ElementKind::Column, 5}, {ElementKind::LabelColumn, 224}}); },
       "The element number L224 of a link is 224"},
      {"an incomplete matrix", [](Worksheet& ws) { ws.matrix.packed.pop_back(); },
       "The stored matrix of the worksheet is incomplete."},
      {"a blank matrix block of a gigabyte",
       [](Worksheet& ws) {
         // With no matrix stored, only the block size in the table asks for the bytes: 1 << 30 is
         // 1073741824.
         ws.matrix = {};
         ws.entry(ElementKind::Matrix).bytesPerElement = 1 << 30;
       },
       "The worksheet's matrix block (1073741824 bytes) is too large to save."},
      {"a missing-value code that is not a number", [](Worksheet& ws) { ws.missingCodes[1] = std::nan(""); },
       "Missing-value code 2 of the worksheet is not a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Worksheet ws = SampleWorksheet();
    c.change(ws);
    try {
      WriteWorksheet(ws);
      // Reached only when the writer accepted the worksheet.
      ADD_FAILURE() << "written";
    } catch (const WorksheetFileError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
  }
}

// Saves a good file, then tries to save a worksheet the writer refuses over it, and last tries
// targets that cannot be saved or loaded.
TEST(WorksheetFileFaults, SavingIsAtomicAndFailuresNameTheFile) {
  const testkit::TemporaryFolder folder{"worksheetfile"};
  const std::filesystem::path path = folder.Path() / "crops.wor";
  const Worksheet sample = SampleWorksheet();
  SaveWorksheetFile(sample, path);
  // The expected bytes come from the in-memory writer, so the comparison below also shows that
  // saving stores exactly what WriteWorksheet returns.
  const std::vector<std::uint8_t> saved = WriteWorksheet(sample);
  EXPECT_EQ(LoadWorksheetFile(path).worksheet.columns[5].values, sample.columns[5].values);

  Worksheet refused = sample;
  refused.title = "Ωmega";
  EXPECT_THROW(SaveWorksheetFile(refused, path), WorksheetFileError);
  const std::string kept = testkit::ReadWholeFile(path);
  EXPECT_EQ(std::vector<std::uint8_t>(kept.begin(), kept.end()), saved);
  // A single directory entry means that neither the save nor the refused save left a temporary
  // file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  // A save into a folder that does not exist, a load of a file that does not exist, and a load of
  // a path that is a folder.
  const std::pair<std::filesystem::path, const char*> failures[] = {
      {folder.Path() / "missing" / "a.wor", "save"},
      {folder.Path() / "missing.wor", "load"},
      {folder.Path(), "load"},
  };
  for (const auto& [target, action] : failures) {
    SCOPED_TRACE(target.string());
    try {
      // Made a std::string so that the text is compared and not the pointers.
      if (std::string(action) == "save")
        SaveWorksheetFile(sample, target);
      else
        LoadWorksheetFile(target);
      ADD_FAILURE() << "no error";
    } catch (const WorksheetFileError& error) {
      EXPECT_THAT(error.what(), HasSubstr(target.string()));
    }
  }
}

}  // namespace
}  // namespace tolvar::worksheet
