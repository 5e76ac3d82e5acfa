// The output command: the worked example and the options' edge cases under each locale, and the
// refusals of typed entries that would alter the command and of file names that would leave
// "@" with nothing after it.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/tests/written_file_facts.h"
#include "frontend/dialogues/climatic/data_output/data_output_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::NoWorksheet;

ProgramFacts Facts() { return climatic::testing::WrittenFileFacts(); }

TEST(DataOutputCommandTest, TheExampleAndTheOptionsEdgeCases) {
  const GoldenRow kRows[] = {
      {{{"txtData", "X1-X3"}, {"chkOutputOptions", "1"}, {"optfile0", "0"}, {"optfile4", "1"}, {"txtExport", "results.sas"}},
       "OUTput X1-X3;CASe;SAS;FILe @results.sas"},
      {{{"txtData", "X1-X3"}, {"txtExport", "/data/results.txt"}}, "OUTput X1-X3;CASe;FILe @results.txt"},
      // Without data options ";CASe" goes whatever the boxes hold.
      {{{"txtData", "X1"}, {"chkColumn", "0"}, {"chkSerial", "1"}, {"txtExport", "out"}}, "OUTput X1;CASe;FILe @out.txt"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkColumn", "0"}, {"txtExport", "out"}}, "OUTput X1;FILe @out.txt"},
      {{{"txtData", "S1 X1"}, {"chkDataOptions", "1"}, {"chkColumn", "0"}, {"chkSerial", "1"}, {"chkDecimal", "1"},
        {"txtDecimal", "2"}, {"txtField", "10"}, {"txtLine", "80"}, {"chkComma", "1"}, {"txtMissing", "*"},
        {"txtExport", "rain.txt"}},
       "OUTput S1 X1;VARiate;DEC 2;WIDth 10;PRI 80;COMma;MISsing \"*\";FILe @rain.txt"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkSigFigs", "1"}, {"txtSigFigs", "4"}, {"txtExport", "out"}},
       "OUTput X1;CASe;ACC 4;FILe @out.txt"},
      // Every number box's text goes as typed: the widths' blanks and their own writing too.
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkDecimal", "1"}, {"txtDecimal", "2,0"}, {"txtField", " 10"},
        {"txtLine", "80.0"}, {"txtExport", "out"}},
       "OUTput X1;CASe;DEC 2,0;WIDth  10;PRI 80.0;FILe @out.txt"},
      // An empty number box, or a width that is no number above 0, sends nothing.
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkDecimal", "1"}, {"txtDecimal", ""}, {"txtExport", "out"}},
       "OUTput X1;CASe;FILe @out.txt"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"txtDecimal", "3"}, {"txtExport", "out"}}, "OUTput X1;CASe;FILe @out.txt"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"txtField", "0"}, {"txtLine", "-5"}, {"txtExport", "out"}},
       "OUTput X1;CASe;FILe @out.txt"},
      // The comma-delimited format sends ";COMma" once.
      {{{"txtData", "X1"}, {"chkOutputOptions", "1"}, {"optfile0", "0"}, {"optfile5", "1"}, {"txtExport", "out.csv"}},
       "OUTput X1;CASe;COMma;FILe @out.csv"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkComma", "1"}, {"chkOutputOptions", "1"}, {"optfile0", "0"},
        {"optfile5", "1"}, {"txtExport", "out.csv"}},
       "OUTput X1;CASe;COMma;FILe @out.csv"},
      // Formats unticked: none sent; a name without a dot gets ".txt" whatever the format.
      {{{"txtData", "X1"}, {"optfile0", "0"}, {"optfile3", "1"}, {"txtExport", "out"}}, "OUTput X1;CASe;FILe @out.txt"},
      {{{"txtData", "X1"}, {"chkOutputOptions", "1"}, {"optfile0", "0"}, {"optfile3", "1"}, {"txtExport", "out"}},
       "OUTput X1;CASe;SPSS;FILe @out.txt"},
      {{{"txtData", "X1"}, {"chkOutputOptions", "1"}, {"optfile0", "0"}, {"optfile1", "1"}, {"txtExport", "out.bas"}},
       "OUTput X1;CASe;BASic;FILe @out.bas"},
      {{{"txtData", "X1"}, {"chkOutputOptions", "1"}, {"optfile0", "0"}, {"optfile2", "1"}, {"txtExport", "out.mvc"}},
       "OUTput X1;CASe;MORvask;FILe @out.mvc"},
      {{{"txtData", "X1"}, {"chkOutputOptions", "1"}, {"txtExport", "out"}}, "OUTput X1;CASe;FILe @out.txt"},
      // A name typed with its "@" gets no second one; the extension goes by the file's own name.
      {{{"txtData", "X1"}, {"txtExport", "@results"}}, "OUTput X1;CASe;FILe @results.txt"},
      {{{"txtData", "X1"}, {"txtExport", " /data/runs.2020/out "}}, "OUTput X1;CASe;FILe @runs.2020/out.txt"},
      // A column by its name in apostrophes.
      {{{"txtData", "'rain'"}, {"txtExport", "out"}}, "OUTput 'rain';CASe;FILe @out.txt"},
  };
  ExpectGolden(kDataOutputForm, kRows, NoWorksheet(), Facts());
}

TEST(DataOutputCommandTest, RefusesWhatWouldAlterTheCommandOrNameNoFile) {
  const GoldenRow kRows[] = {
      {{{"txtData", "X1:QUIt"}, {"txtExport", "out"}}, "",
       "The data to be output cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"txtMissing", "\"*"}, {"txtExport", "out"}}, "",
       "The missing value code cannot contain a double quote (\")"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"txtField", "5;QUIt"}, {"txtExport", "out"}}, "",
       "The field width cannot contain \":\" or \";\" outside a name in apostrophes"},
      // A width that is no number is refused naming the box, never dropped.
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"txtField", "wide"}, {"txtLine", ""}, {"txtExport", "out"}}, "",
       "The field width must be a number"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"txtLine", "8O"}, {"txtExport", "out"}}, "",
       "The line width must be a number"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkDecimal", "1"}, {"txtDecimal", "2:QUIt"}, {"txtExport", "out"}},
       "", "The number of decimal places cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkSigFigs", "1"}, {"txtSigFigs", "4\r\nQUIt"}, {"txtExport", "out"}},
       "", "The number of significant figures cannot contain a line break"},
      // Each of these was sent as ";FILe @" with no name.
      {{{"txtData", "X1"}, {"txtExport", "@"}}, "", "Give the name of the file"},
      {{{"txtData", "X1"}, {"txtExport", "   "}}, "", "Give the name of the file"},
      {{{"txtData", "X1"}, {"txtExport", "/gone/out.txt"}}, "",
       "The file /gone/out.txt cannot be written: its folder does not exist"},
      {{{"txtData", "X1"}, {"txtExport", "odd;dir/out"}}, "",
       "The file odd;dir/out.txt cannot be named in a command: the folder cannot be named"},
      {{{"txtData", "X1"}, {"txtExport", "out;QUIt.txt"}}, "",
       "The file name out;QUIt.txt cannot be used: give a name of letters, digits and the characters . _ + ~ -"},
  };
  ExpectGolden(kDataOutputForm, kRows, NoWorksheet(), Facts());
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
