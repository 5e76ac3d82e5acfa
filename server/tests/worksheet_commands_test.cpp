// The worksheet commands of the real `tlvstart`: what each writes into the worksheet file
// and which UPD messages report it.

#include "server/tests/running_server.h"

#include "frontend/worksheet/file/worksheet_lock.h"
#include "testing/file_owner.h"
#include "testing/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvar::standin::testing {
namespace {

using worksheet::ElementKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class WorksheetCommands : public RunningServer {
 protected:
  void SetUp() override {
    Start();
    CreateSheet();
  }
  // Runs a command that must succeed without output.
  Collected Quiet(const std::string& command) {
    Collected c = D().Run(command);
    EXPECT_TRUE(c.ended) << command;
    EXPECT_EQ(c.Output(), "") << command;
    return c;
  }
  std::vector<double> Values(int column) { return ReadSheet().columns[static_cast<std::size_t>(column - 1)].values; }
};

TEST_F(WorksheetCommands, CreateTakesSizesTitleCodesAndAnotherWorksheetAsModel) {
  Collected c = Quiet("CREate @rain.wor;TITle \"Rain data\";MIS 9999 8888;COL 40 366;STR 5;LAB 3 20;CON 7;SSP 4");
  const std::filesystem::path rain = D().Working() / "rain.wor";
  EXPECT_THAT(c.Messages(), ElementsAre("CRE\t0\t" + rain.string()));
  worksheet::Worksheet ws = worksheet::LoadWorksheetFile(rain).worksheet;
  EXPECT_EQ(ws.title, "Rain data");
  EXPECT_EQ(ws.missingCodes, (std::array<double, 3>{9999, 8888, 8888}));  // a code left out repeats the one before
  EXPECT_EQ(ws.columns.size(), 40u);
  EXPECT_EQ(ws.entry(ElementKind::Column).length, 366);
  EXPECT_EQ(ws.strings.size(), 5u);
  EXPECT_EQ(ws.labelColumns.size(), 3u);
  EXPECT_EQ(ws.entry(ElementKind::LabelColumn).length, 20);
  EXPECT_EQ(ws.constants.size(), 7u);
  EXPECT_EQ(ws.entry(ElementKind::Matrix).count, 4);

  Quiet("CREate @copy.wor;LIKe @rain.wor;COL 50 366;TITle");
  ws = worksheet::LoadWorksheetFile(D().Working() / "copy.wor").worksheet;
  EXPECT_EQ(ws.columns.size(), 50u);  // the option wins over the model
  EXPECT_EQ(ws.strings.size(), 5u);
  EXPECT_EQ(ws.missingCodes[0], 9999);
  EXPECT_EQ(ws.title, "");
  EXPECT_THAT(D().Run("CREate @x.wor;SHAPE 3").Output(), StartsWith("Error: CREate has no option ;SHAPE"));
}

TEST_F(WorksheetCommands, CloseAndReopenAsTheResizeRoundTripDoes) {
  Quiet("ENT X1\r 7\r\r");
  Collected c = Quiet("REM V1:CLO");
  EXPECT_THAT(c.Messages(), ElementsAre("CLO\t0\t"));
  EXPECT_THAT(D().Run("NAMe X1 'A'").Output(), StartsWith("Error: No worksheet is open"));
  // The front end writes the resized worksheet into the server's file and opens it again.
  worksheet::Worksheet resized = ReadSheet();
  resized.columns.resize(40);
  resized.entry(ElementKind::Column).count = 40;
  worksheet::SaveWorksheetFile(resized, Sheet());
  c = Quiet("OPEn @" + Sheet().string() + ";TEMP:DED ON");
  EXPECT_THAT(c.Messages(), ElementsAre("OPE\t0\t" + Sheet().string(), "DED\t0\t1"));
  Quiet("ENT X40\r 1\r\r");
  EXPECT_THAT(Values(40), ElementsAre(1));
  EXPECT_THAT(Values(1), ElementsAre(7));
  EXPECT_THAT(Quiet("CLO;KEEP").Messages(), ElementsAre("CLO\t0\tKEEP"));
}

// The worksheet the server has open is in use for other programs (its worksheet lock), also
// after each command wrote it anew; closing lets go; a worksheet another program holds is not
// created over.
TEST_F(WorksheetCommands, TheOpenWorksheetIsHeldInUseUntilItIsClosed) {
  EXPECT_TRUE(worksheet::WorksheetLock::InUse(Sheet().string()));
  Quiet("ENT X1\r 7\r\r");  // written anew: the lock goes over to the new file
  EXPECT_TRUE(worksheet::WorksheetLock::InUse(Sheet().string()));
  Quiet("CLO");
  EXPECT_FALSE(worksheet::WorksheetLock::InUse(Sheet().string()));

  const std::filesystem::path other = D().Working() / "other.wor";
  worksheet::SaveWorksheetFile(ReadSheet(), other);
  std::optional<worksheet::WorksheetLock> held = worksheet::WorksheetLock::Take(other.string());
  ASSERT_TRUE(held.has_value());
  const std::string before = testkit::ReadWholeFile(other);
  EXPECT_THAT(D().Run("CREate @other.wor").Output(), HasSubstr("the file is open in another program"));
  EXPECT_EQ(testkit::ReadWholeFile(other), before);
}

// Each command writes the worksheet into its file as the user has it: opened through a link to
// a file in another folder, the linked file takes the data and keeps its mode, owner and group,
// and the link stays a link.
TEST_F(WorksheetCommands, TheWorksheetIsWrittenIntoItsFileAsItIs) {
  const std::filesystem::path file = D().Working() / "elsewhere" / "kept.wor";
  const std::filesystem::path link = D().Working() / "link.wor";
  std::filesystem::create_directories(file.parent_path());
  worksheet::SaveWorksheetFile(ReadSheet(), file);
  ASSERT_NO_FATAL_FAILURE(testkit::MakeAnothers(file, 0640));
  std::filesystem::create_symlink(file, link);
  Quiet("CLO");
  Quiet("OPEn @" + link.string());
  Quiet("ENT X1\r 7\r\r");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_THAT(worksheet::LoadWorksheetFile(file).worksheet.columns[0].values, ElementsAre(7));
  testkit::ExpectStillAnothers(file, 0640);
}

TEST_F(WorksheetCommands, EnterWithDataOption) {
  Collected c = Quiet("ENTer S1;DATa North; South\r\nENTer L2;DATa Low \"Very hi\"\r\nENTer K2;DATa *\r\n"
                      "ENTer X1 X2;DATa 1 2 3 4 (5]8)\r\nENTer X3;DATa 2(1]3) X1");
  worksheet::Worksheet ws = ReadSheet();
  EXPECT_EQ(ws.strings[0], "North; South");
  EXPECT_THAT(ws.labelColumns[1].labels, ElementsAre("Low", "Very hi"));
  EXPECT_EQ(ws.constants[1], ws.missingCodes[0]);
  EXPECT_THAT(ws.columns[0].values, ElementsAre(1, 3, 5, 7));  // row by row over the two columns
  EXPECT_THAT(ws.columns[1].values, ElementsAre(2, 4, 6, 8));
  EXPECT_THAT(ws.columns[2].values, ElementsAre(1, 1, 2, 2, 3, 3, 1, 3, 5, 7));
  EXPECT_EQ(ws.columns[0].type, worksheet::kVariate);
  EXPECT_THAT(c.Messages(), ElementsAre(StartsWith("UPD\t0\t0\t1\t!"), StartsWith("UPD\t0\t1\t1\t !"),
                                        StartsWith("UPD\t0\t2\t1\t !"), StartsWith("UPD\t0\t3\t3\t!!!")));

  const std::pair<const char*, const char*> refused[] = {
      {"ENTer X1 X2;DATa 1 2 3", "3 values do not fill 2 columns"},
      {"ENTer L1;DATa Extremely", "is longer than 8 characters"},
      {"ENTer K1;DATa 1 2", "K1 takes exactly one value"},
      {"ENTer S1 S2;DATa a", "ENTer takes one string"},
      {"ENTer X1;DATa 1;CLEar", "Cannot read the data"},
  };
  const std::string before = ReadWholeFile(Sheet());
  for (const auto& [command, message] : refused) {
    EXPECT_THAT(D().Run(command).Output(), HasSubstr(message)) << command;
    EXPECT_EQ(ReadWholeFile(Sheet()), before) << command;
  }
}

// ENTer into a name no column carries makes the lowest free column (no values, no name, not
// locked) that column; names may be left open before ";", ":" and the end of the command.
TEST_F(WorksheetCommands, EnterIntoANewNameMakesTheLowestFreeColumn) {
  Quiet("ENTer X1;DATa 5 6:NAMe X2 'Rain':LOCk X3");
  Collected c = Quiet("ENTer 'Day';data (1]10)");
  EXPECT_THAT(c.Messages(), ElementsAre(StartsWith("UPD\t0\t3\t1\t" + Blanks(3) + "!")));
  worksheet::Worksheet ws = ReadSheet();
  EXPECT_EQ(ws.columns[3].name, "Day");
  EXPECT_THAT(ws.columns[3].values, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_THAT(Values(2), IsEmpty());

  // The name now exists (case ignored): the same column is filled again, no other is made.
  Quiet("ENTer 'day;data (1]3)");
  EXPECT_THAT(Values(4), ElementsAre(1, 2, 3));
  EXPECT_THAT(Values(5), IsEmpty());

  // Open names before ":" and at the end.
  Quiet("ENTer 'Year;data (1]2):NAMe 'Year 'Yr");
  EXPECT_EQ(ReadSheet().columns[4].name, "Yr");
  EXPECT_THAT(Values(5), ElementsAre(1, 2));
  Quiet("REMove 'Yr");
  ws = ReadSheet();
  EXPECT_EQ(ws.columns[4].name, "");
  EXPECT_THAT(ws.columns[4].values, IsEmpty());
  EXPECT_EQ(ws.columns[3].name, "Day");

  const std::string before = ReadWholeFile(Sheet());
  EXPECT_THAT(D().Run("ENTer 'a+b';data 1").Output(), HasSubstr("Invalid character in column name"));
  EXPECT_EQ(ReadWholeFile(Sheet()), before);

  // None free: an error, nothing changed.
  Quiet("CREate @small.wor;COL 2 10");
  Quiet("ENTer X1 X2;DATa 1 2");
  const std::filesystem::path small = D().Working() / "small.wor";
  const std::string full = ReadWholeFile(small);
  EXPECT_THAT(D().Run("ENTer 'Day';data (1]10)").Output(), HasSubstr("No data column is free for the new column 'Day'"));
  EXPECT_EQ(ReadWholeFile(small), full);
}

TEST_F(WorksheetCommands, DeleteRowsOrBlankThem) {
  Quiet("ENTer X1;DATa 1 2 3 4 5 6\r\nENTer X2;DATa 1 2 3 4 5 6\r\nENTer X3;DATa 1 2 3 4 5 6");
  EXPECT_THAT(Quiet("DELete 2 3 X1").Messages(), ElementsAre("UPD\t0\t3\t1\t!" + Blanks(29)));
  EXPECT_THAT(Values(1), ElementsAre(1, 4, 5, 6));
  Quiet("DELete 2 3 X2;MISsing inserted ");
  const double m = ReadSheet().missingCodes[0];
  EXPECT_THAT(Values(2), ElementsAre(1, m, m, 4, 5, 6));
  Quiet("DELete 5 9 X3;MISsing inserted ");  // the last rows are removed, not blanked
  EXPECT_THAT(Values(3), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(D().Run("DELete 3 2 X1").Output(), StartsWith("Error: The last row comes before the first"));
  EXPECT_THAT(D().Run("DELete 0 2 X1").Output(), StartsWith("Error: \"0\" is not a row number"));
}

TEST_F(WorksheetCommands, SortCarriesTheOtherColumnsAlong) {
  Quiet("ENTer X1;DATa 3 * 1 2\r\nENTer X2;DATa 30 99 10 20\r\nNAMe X1 'Key'");
  Quiet("SORt X1 X2 X7 X8");
  const double m = ReadSheet().missingCodes[0];
  EXPECT_THAT(Values(7), ElementsAre(1, 2, 3, m));  // missing values go last
  EXPECT_THAT(Values(8), ElementsAre(10, 20, 30, 99));
  Quiet("SORt 'Key' X2 'Key' X2;DES");  // in place
  EXPECT_THAT(Values(1), ElementsAre(3, 2, 1, m));
  EXPECT_THAT(Values(2), ElementsAre(30, 20, 10, 99));
  Quiet("ENTer X3;DATa 1 2");
  EXPECT_THAT(D().Run("SORt X1 X3 X9 X10").Output(), StartsWith("Error: The columns to sort must all have"));
}

TEST_F(WorksheetCommands, FactorsAndBackToVariates) {
  Quiet("ENTer X1;DATa 1 2 4\r\nENTer L1;DATa a b c\r\nENTer L2;DATa a b c d");
  EXPECT_THAT(D().Run("FAC X1 3").Output(), StartsWith("Error: At least one data value exceeds the number of levels"));
  EXPECT_THAT(D().Run("FAC X1 L1").Output(), StartsWith("Error: Insufficient number of label values"));
  Quiet("FACtor X1 L2");
  worksheet::Worksheet ws = ReadSheet();
  EXPECT_EQ(ws.columns[0].type, worksheet::kFactor);
  EXPECT_EQ(ws.columns[0].degreesOfFreedom, 3);
  EXPECT_EQ(ws.LabelColumnOf(1), 2);
  Quiet("X2 = X1");  // a copy is a variate
  Quiet("X1 = X1");
  ws = ReadSheet();
  EXPECT_EQ(ws.columns[0].type, worksheet::kVariate);
  EXPECT_EQ(ws.LabelColumnOf(1), 0);
  EXPECT_THAT(ws.columns[1].values, ElementsAre(1, 2, 4));
  EXPECT_EQ(ws.columns[1].type, worksheet::kVariate);
  EXPECT_EQ(D().Run("X3 = X1 + X2").Output(), "The stand-in server does not carry out this command: X3 = X1 + X2\r\n");
}

TEST_F(WorksheetCommands, RemoveNameLockAndTitle) {
  Quiet("ENTer X2;DATa 1 2\r\nENTer L3;DATa lo hi\r\nFAC X2 L3\r\nNAMe X2 'Dose' X3 'Verylongname'");
  EXPECT_EQ(ReadSheet().columns[2].name, "Verylong");  // names keep eight characters
  EXPECT_THAT(D().Run("NAMe X4 'Dose'").Output(), StartsWith("Error: This column name is not unique"));

  Collected c = Quiet("LOCk X2-X4\r\nUNLock X4");
  EXPECT_THAT(c.Messages(), ElementsAre("UPD\t0\t3\t3\t !!!" + Blanks(26)));
  EXPECT_THAT(D().Run("REMove X2;lab").Output(), StartsWith("Error: X2 is locked"));
  Quiet("UNLock X2");
  c = Quiet("REMove X2;lab");
  EXPECT_THAT(c.Messages(), ElementsAre(StartsWith("UPD\t0\t1\t1\t  !"), StartsWith("UPD\t0\t3\t1\t !")));
  worksheet::Worksheet ws = ReadSheet();
  EXPECT_THAT(ws.columns[1].values, IsEmpty());
  EXPECT_EQ(ws.columns[1].name, "");
  EXPECT_THAT(ws.labelColumns[2].labels, IsEmpty());
  EXPECT_EQ(ws.LabelColumnOf(2), 0);
  EXPECT_THAT(Quiet("REM V1").Messages(), IsEmpty());  // no matrix stored: nothing changed

  EXPECT_THAT(Quiet("TITle \"Field trial 2024\"").Messages(), ElementsAre("UPD\t0\t\t0\t"));
  EXPECT_EQ(ReadSheet().title, "Field trial 2024");
  EXPECT_THAT(D().Run("TITle " + std::string(81, 'x')).Output(), StartsWith("Error: A title holds at most 80"));
}

// A name right after its column, as the Process wizard names its results: left open, or closed.
TEST_F(WorksheetCommands, NameRightAfterTheColumn) {
  Quiet("ENTer X1;DATa 1 2\r\nName X1'Pr5\r\nName X2'20%'\r\nNAMe X3'a' X4 'b'");
  const worksheet::Worksheet ws = ReadSheet();
  EXPECT_EQ(ws.columns[0].name, "Pr5");
  EXPECT_EQ(ws.columns[1].name, "20%");
  EXPECT_EQ(ws.columns[2].name, "a");
  EXPECT_EQ(ws.columns[3].name, "b");
  EXPECT_THAT(D().Run("Name X1'Pr-10").Output(), StartsWith("Error: Invalid character in column name"));
}

// The lines as the remove and names dialogues write them: an empty name removes a column's
// name, the matrix's removal may stand alone before an empty command, constants go too.
TEST_F(WorksheetCommands, NameRemovalAndTheMatrixAlone) {
  Quiet("ENTer X1;DATa 1 2\r\nENTer K1;DATa 5\r\nENTer K3;DATa 7\r\nNAMe X1 'Rain1'\r\nNAMe X2 'Rain2'");
  Quiet("NAMe X1 ''");
  EXPECT_EQ(ReadSheet().columns[0].name, "");
  EXPECT_EQ(ReadSheet().columns[1].name, "Rain2");
  Quiet("REMove V1:");
  Quiet("REMove K1 K3");
  const worksheet::Worksheet ws = ReadSheet();
  EXPECT_FALSE(ws.constants[0].has_value());
  EXPECT_FALSE(ws.constants[2].has_value());
  EXPECT_THAT(ws.columns[0].values, ElementsAre(1, 2));
}

// The record of the current regression model: the response in header value 9, the term columns
// with the matrix, as the regression dialogues read them back.
TEST_F(WorksheetCommands, TheModelRecordHoldsTheResponseAndTheTermColumns) {
  EXPECT_THAT(D().Run("TER X1").Output(), StartsWith("Error: TERms needs a worksheet with room for a matrix"));
  Quiet("CREate @model.wor;SSP 6\r\nENTer X1 X2 X3 X4;DATa 1 2 3 4 5 6 7 8\r\nNAMe X4 'Yield'");
  Collected c = Quiet("Yva 'Yield'\r\nTER X2, X1 X3;wei X1");
  worksheet::Worksheet ws = worksheet::LoadWorksheetFile(D().Working() / "model.wor").worksheet;
  EXPECT_EQ(ws.header[9], 4);
  const std::string record{static_cast<char>(32 + 3), static_cast<char>(32 + 2), static_cast<char>(32 + 1),
                           static_cast<char>(32 + 3)};
  EXPECT_EQ(ws.matrix.formedFrom, record);
  EXPECT_THAT(c.Messages(), ::testing::Contains(StartsWith("UPD\t0\t4\t")));
  Quiet("YVAr X2:TERms X1-X3");
  ws = worksheet::LoadWorksheetFile(D().Working() / "model.wor").worksheet;
  EXPECT_EQ(ws.header[9], 2);
  EXPECT_EQ(ws.matrix.formedFrom.substr(1), (std::string{33, 34, 35}));

  const std::string before = ReadWholeFile(D().Working() / "model.wor");
  for (const char* refused : {"YVA X1 X2", "YVA S1", "TER", "TER X1;NOC", "TER X99"})
    EXPECT_THAT(D().Run(refused).Output(), StartsWith("Error:")) << refused;
  EXPECT_EQ(ReadWholeFile(D().Working() / "model.wor"), before);
}

}  // namespace
}  // namespace tolvar::standin::testing
