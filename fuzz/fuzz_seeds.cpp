// Writes the seed corpus of one of the reader fuzzers into a folder:
//   fuzz_seeds <target> <folder> [file...]
// Files made by the libraries' own writers, and samples of what the other side writes. The
// targets whose input starts with a mode byte get it here. For converter_reader_fuzz, the
// converter's test files given after the folder, one a family; for converter_quattro_pro_fuzz,
// the notebooks given after the folder, whose notebook streams it takes out.

#include "converter/formats/excel/ole2.h"
#include "converter/formats/formats.h"
#include "frontend/core/config/configuration.h"
#include "frontend/core/settingsfile/settings_file.h"
#include "platform/ui/richtext/rtf.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace tolvar;

namespace {

using Samples = std::vector<std::string>;

// Building the first byte with a count and a character keeps a mode of '\0', which a C string
// would take as its end. Mode('\1', "x2") gives three bytes: 1, 'x', '2'. A text passed as a plain
// literal is measured up to its first zero byte, so one with a zero inside needs an explicit
// length.
std::string Mode(char mode, std::string_view text) { return std::string(1, mode) + std::string(text); }

// Gives two files from one object: the defaults as they are, then the same object with its texts,
// flags, codes and trailing bytes filled in.
Samples SettingsFiles() {
  settings::SettingsFile file = settings::DefaultSettingsFile();
  const auto bytes = [](const settings::SettingsFile& f) {
    const std::vector<std::uint8_t> encoded = settings::EncodeSettingsFile(f);
    return std::string(encoded.begin(), encoded.end());
  };
  // Encoded here, before the changes below, so that the first seed holds the untouched defaults.
  Samples samples{bytes(file)};
  file.serverTexts = {"Tolvar", "/opt/tolvar/", "C:\\TOLVAR"};
  // Fills the gap from the end of the flags (FlagOffset() plus kFlagsSize) up to kBlockOffset. The
  // offset is asked for after the server texts are set, so that it belongs to the file as it will
  // be encoded. The flags must end at or before kBlockOffset, as resize takes an unsigned size.
  file.serverMiddle.resize(settings::kBlockOffset - file.FlagOffset() - settings::kFlagsSize);
  file.warningsFlag = -1;
  file.echoFlag = 1;
  file.missingCodes = {-9999, 1e30, -0.5};
  file.serverTrailer = {1, 2, 3, 13, 10};
  samples.push_back(bytes(file));
  return samples;
}

Samples ConfigTexts() {
  Samples samples{config::WriteConfiguration(config::DefaultConfiguration())};
  // Differs from the usual layout on purpose of coverage: a blank line stands before [Directory]
  // but not before the later sections, and File1 has a ":DED" ending while File2 has none.
  samples.push_back(
      "[System]\r\nTolvar=Version 0.1\r\nMemory=4\r\n\r\n[Directory]\r\nWorking=/home/ann/TolvarWorking/\r\n"
      "Library=/home/ann/lib/\r\n[Recent]\r\nFile1=/home/ann/a.wor:DED\r\nFile2=/home/ann/bb.wor\r\n"
      "[Climatic]\r\nWsSizes=10,80,10,50,100,1,100,366,0,0\r\n[Window]\r\nMain=0,0,800,600,2\r\n");
  return samples;
}

Samples LinkFiles() {
  Samples samples;
  // Fields are divided by tabs and each code fills three characters, which is why "CD " carries a
  // blank. The loop adds the line end and the mode byte 0. Among the samples are codes without
  // fields and an UPD with empty ones.
  for (const char* message :
       {"ERR\t1\t0\t0\tThe file could not be read", "EXI\t0\t@Name of the worksheet", "CRE\t0\t/w/new.wor",
        "OPE\t0\t/w/a.wor", "CLO\t0\tKEEP", "WAR\t0\t1", "COM\t0\t0", "ECH", "SPO\t0\t1\t1\tout.spo",
        "LOG\t0\t0\t1\tlog.txt", "UPD\t0\t3\t0\t! !!", "UPD\t0\t\t0\t", "SPA", "STA", "HIS", "PLO", "BOX\t1\t2",
        "FPL\t0", "ROS\t1", "QUI", "CD \t0\tsub", "DRI\t0\t/w", "DED\t0\t1", "EDI\t0\tmacro", "VIE\t0",
        "CHA\t0\tX3\t7", "COL\t0\t1\t2\t3\t4\t5\t6\t7", "LIN", "SYM", "DIC", "ANO\t2.5\t12", "LIS\t0",
        "TAB\tTABBEGIN;FAC Sex X3;STA X5 1;TABEND", "TID\tX2\tFORMAT\tDay of year\tMONTH\t4\tALIGN\t2",
        "XYZ\t1\tsomething else"})
    samples.push_back(Mode('\0', std::string(message) + "\r\n"));
  samples.push_back(Mode('\1', "Analysis of variance\r\n\r\n  Source   d.f.\r\n"));
  // \x80 and \xe9 are single bytes above the ASCII range and do not form valid UTF-8 here; in
  // Windows-1252 they are the euro sign and e acute. The second line holds nothing but a tab.
  samples.push_back(Mode('\1', "   12.5 \x80 caf\xe9\r\n\t\r\n"));
  samples.push_back(Mode('\1', "last line\t\n"));
  return samples;
}

Samples TextFiles() {
  // Covers the line ends CR LF, LF and CR, alone and mixed, with single-byte accents in the first
  // text and UTF-8 behind a byte order mark in the second. The empty text is kept as a seed: main
  // writes a file of zero bytes for it.
  return {"Line one\r\nLine two caf\xe9 \x80\r\n", "\xEF\xBB\xBFUTF-8 Z\xC3\xBCrich\nsecond\n", "Mac\rlines\r",
          "Mixed\r\nends\nhere\r", ""};
}

Samples RtfFiles() {
  ui::richtext::RichDocument document;
  ui::richtext::CharFormat bold;
  bold.bold = true;
  bold.colour = 0x0000FF;
  bold.fontName = "Times New Roman";
  document.Append("Plain text\tTAB caf\u00e9 \u20ac \u4e2d \U0001F600\r\n", {});
  document.Append("Bold red\nline", bold);
  return {ui::richtext::WriteRtf(document),
          "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern Courier "
          "New;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Writer;}\\viewkind4\\uc1\\pard\\f0\\fs20 "
          "Hello \\b bold\\b0 \\i italic\\i0\\par\r\n\\cf1\\f1\\fs24 red \\u8364?\\u-10179?\\u-8704? \\'e9\\line "
          "next\\tab x\\par\r\n{\\pict\\wmetafile8 0123}\\emdash\\~\\_\\{\\}\\\\}\r\n"};
}

Samples TableLines() {
  // Parts are divided by semicolons, so a name with a blank is put in quotes. The third text also
  // has a line break after a semicolon, and a FAC part without a column.
  return {"TABBEGIN;FAC Sex X1;FAC Site X2;STA X3 1;STA X3 4;FIX 2;TABEND",
          "TABBEGIN;FAC Site X2;STA X3 1;MERGE X2 ab 0 0,1;HIDE X2 1 2;TABEND",
          "TABBEGIN;FAC \"Age group\" X1;FAC Region;STA X5 1 2.5 3;CELL 1500 300 10;NOMARGIN 1;FILTER X4;\n"
          "FIX 2;COL 2;HIDE X1 1 0 2;MERGE X2 Young -1 0,1;SORT X2 -1;STA X4 2 0 1 X5 -1 1 2 1 -1;TABEND"};
}

Samples TableFiles() {
  // The numbers on the size line agree with the rest: 3 and 3 are followed by three col and three
  // row lines, and the second file has 0 and 0 and neither kind. Inside a cell the literal's
  // double backslashes leave a backslash and a t in the file, since a real tab would split the
  // field.
  return {"Tolvar table file\t1\r\nsize\t3\t3\t1\t1\r\ngrid\t8.25\tArial\t5\t1\t1\r\n"
          "col\t0\t1200\t9\t0\t1\t\tSite\r\ncol\t1\t960\t7\t0\t0\t0.00\t\r\ncol\t2\t960\t9\t1\t0\t\t\r\n"
          "row\t0\t255\t0\t1\tSummary\r\nrow\t1\t255\t0\t0\t\r\nrow\t2\t-1\t1\t0\t\r\n"
          "cell\t0\t1\tSum Yield\tSummary,Sum Yield\r\ncell\t1\t0\ta\\tb\\\\c\t\r\ncell\t1\t1\t2.5\t0,-1;0\r\n"
          "style\t1\t1\t0\t7\t14737632\t255\t65280\t-50\t10\t1\t0\t0\t1\tCourier\r\nend\r\n",
          "Tolvar table file\t1\r\nsize\t0\t0\t0\t0\r\ngrid\t8\t\t0\t0\t0\r\nend\r\n"};
}

Samples GraphDescriptions() {
  // The count on a DAT or FUN line must match the number rows that follow, after any SYM or LIN
  // lines, up to the blank line: DAT 3 has three rows, DAT 5 five and FUN 2 two. The last
  // description ends its lines with CR alone.
  return {"PLO\r\nTIT\tHeight\tWeight\t\r\nCOL\t1\t0\t4\t7\t12\t0\t8\r\nXAX\t0\t1.5\t3.5\t2\t0\r\n"
          "YAX\t1\t0\t100\t5\t0\r\nHRE\t50\r\nDAT\t3\tWeight\r\nSYM\t1\t2\t64\r\nLIN\t0\t1\t64\r\n"
          "1.5\t20\r\n2.5\t40\r\n3.5\t60\r\n\r\n",
          "HIS\r\nCOL\t4\t1\t0\t7\t0\t0\t8\r\nMIS\t-1\r\nDAT\t3\tYield\r\n0\t3\r\n2\t5\r\n4\t1\r\n\r\n",
          "PLO\rBY\tSex\t2\tMale\tFemale\rFAC\t2\tA\tB\rOVE\rRIG\rWEI\rVRE\t2\t3\rDAT\t5\ty\rLIN\t2\t3\t66\r"
          "1\t1\t1\r2\t2\t1\r3\t3\t2\r4\t4\t2\r5\t5\t1\r\rFUN\t2\tfit\r1\t1\r5\t5\r\r"};
}

Samples StandinFiles() {
  // The mode byte goes with the kind of text: 0 before the short list of folders and numbers, 1
  // before the script of when ... end blocks. In the script the message fields are divided by bars
  // instead of tabs, so the LOG line has a bar, a backslash and a tab in escaped form.
  return {Mode('\0', "/home/ann/TolvarWorking+\r\n/opt/Tolvar\r\n/tmp/tolvar\r\n4\r\n 123456 \r\n"),
          Mode('\1',
               "# canned answers\nwhen PLOt X1 X2*\n  output Plot of X1 against X2\n  graph scatter.tgr\n"
               "  graph-line TITLE Height\n  message PLO\n  delay 20\nend\n\nwhen TABle*\n"
               "  table TABBEGIN;FAC Sex X3;STA X5 1;TABEND\n  question ERR|1|0|0|Go on?\n"
               "  message UPD|0|3|0|!\\s\\s\n  message CD|0|sub\n  message LOG|0|0|1|a\\|b\\\\c\\td\n"
               "  error No data\nend\nwhen *X?\n  output any\nend\n")};
}

Samples StandinCommands() {
  // Three kinds of text, one a mode: 0 has whole command lines, with quoted names and mixed letter
  // case, 1 lists of columns and names, 2 lists of numbers with bracketed patterns and asterisks.
  return {Mode('\0', "OPEn @'my file.wor';TEMP\r\nREM V1:CLO\r\nENTer X1;DATa 1 2 3;4\r\nNAMe X1 'Height'\r\n"
                     "PRInt X1-X3 \"a text\";FORmat 10,2\r\n@macro.tmc 1 2"),
          Mode('\1', "X1-X3 K1 'Height' 'Height'-X5 S2 L1 V1"), Mode('\1', "x2,k3;l2"),
          Mode('\2', "1 2.5 -3 1E+2 .5 (1]4) (2]8!2) 2(1]3) (1]3)2 3(1 5) * ** *** X1 K1"),
          Mode('\2', "(10]1!-3) 2((1 2)2)")};
}


// What the converter lists for the test workbooks, and the reader's own cases.
Samples SheetLists() {
  // Only some of these lists are well formed. The first has as many names as its counts say;
  // others announce 9 sheets and give two, give a count of -3, or follow a count of 5 directly
  // with another heading. "Jan: wet" is a name that looks like a heading with its colon.
  return {"File: /work/book one.xls\nSheets: 3\nDATA2\nDATA\nPLOTS\nNamed Ranges: 2\nBLOCK\nYIELDS\n",
          "File: x\r\nSheets: 2\t(two)\r\nJan: wet\r\nFeb\r\nNamed Ranges: 0\r\n",
          "File: x\nSheets: 9\nA\nB", "File: x\nSheets: -3\nNamed Ranges: 1\nR",
          "File: x\nSheets: 1\nNamed Ranges: 5\nNamed Ranges: 1\nQ\n",
          "File: /work/rain.wk1\nSheets: 1\nA\nNamed Ranges: 1\nPLOTS\n",
          "File: /work/sales.xls\nSheets: 2\nSheet1\n\xe9t\xe9 2023\nNamed Ranges: 0\n"};
}

// Tags as Add Macro to Menu writes them, and one of an older configuration.
Samples MacroTags() {
  // After the path comes either a blank with arguments or a bar with prompt lines; quotes protect
  // a path that itself holds a blank or a bar. The last tag has a zero byte inside, so its length
  // is given: 20 characters before it, the zero, and 11 after it make 32. Change the number with
  // the text.
  return {"/lib/rain.tlv", "/lib/rain.tlv 12 X3", "/lib/rain.tlv|First column\r\nSecond column",
          "/lib/rain.tlv|One\r\n\r\nThree", "\"/my macros/rain.tlv\" 1", "\"/a|b/rain.tlv\"|P",
          "RAINFA~1.TLV 12 X3", std::string("/lib/rain.tlv|Column\0X3 'Height'", 32)};
}

Samples HelpMaps() {
  // Keys are numbers, one of them negative, or command words, some with only their first letters
  // in capitals. Blanks and tabs both divide key and page, and the -1 line has blanks around its
  // tabs too.
  return {"8808279 regression.html\r\n42  missing.html\r\n", "REGression\tregression.html\n",
          "0\tindex.html\n-1 \t contents.html \t\r\nPLOt\tplot.html\nAnova\tsub/anova.htm\n"};
}

// Command files of the stand-in's tests: worksheet files and edits, state commands, logs,
// parameters and macros the commands themselves write.
Samples StandinRuns() {
  // Entered values follow ENT on lines of their own: S2 and K1 take one value, while lists for L
  // and X columns end with an empty line. Macros are made by logging: the lines between LOG @m.tlv
  // and LOG become the file that is then run. The last text contains zero bytes, so its length of
  // 146 must be changed along with it.
  return {"COM On\r\nNAMe X1 'Height'", "WARn ON\t",
          "CREate @survey.wor;TITle :DED ON\r\nENT S2\rNorth\rENT K1\r 2.5\rENT L1\r\"Low\"\r\"High\"\r\r"
          "ENT X1\r 1\r 2.5\r-3\r\rENT X3\r 1\r 2\r\rFAC X3 L1\rREM X1\rENT X2\r 4\r 5\r\rLOC X2\rENT X2\r 9\r\r",
          "LOG @mylog;REView\r\nNOTe one\r\nNAMe X1 'A'\r\nNOTe two\r\nLOG\r\nLOG @mylog.log;APP;ALL\r\nNAMe X1 'A'",
          "CREate @survey.wor\r\nENT X1;DATa (1]8)\r\nENT X2;DATa 1 2.5 -3 1E+2 .5 (1]4) (2]8!2) 2(1]3) *\r\n"
          "SORt X1\r\nDELete X2\r\nUNLock X2\r\nCLOse\r\nOPEn @survey.wor",
          "CREate @survey.wor\r\npar 3;miss:NOTe %p3 %p4\r\nPAR 12;MIS\r\nPAR 1\r\nRESTore X1\r\n"
          "CREate @other.wor:ENT X3\r\n4\r\n5\r\n\r\nOPEn @survey.wor\r\nINPut @other.wor X3;INTo X5",
          "LOG @m.tlv\r\nNOTe %p1 then %p2\r\nLOG\r\n@m.tlv first second\r\n@m 1",
          "LOG @loop.tlv\r\n@loop\r\nLOG\r\n@loop\r\nASK ERR 1 Go on?\r\nCD @sub\r\nSPO @out.spo\r\nVIEw\r\nDED 1",
          // Found by the target: the log of a text grows the macro it runs, whose lines then call
          // it several times each, 16 deep (the target's Escape ends it).
          std::string("LOG @loop.tlv\r\n@loop\r\nLO\0\0\0(G\r\n@loop\r\nASK ERR 1 Go on?\r\nCD @sub\r\nSPO @out.s\nLOG"
                      "\r\n@loop\r\nASK ;ERR 1 Go on?\r\nCD @sub\r\nSPO @out.spo\r\nVpo\r\nVIEw\r\nDED 1",
                      146)};
}

// For each family, the first file that detection gives the type the driver reads it as, behind
// the family's byte as converter_reader_fuzz.cpp picks the family, and the choice byte of no
// options.
Samples FamilyFiles(std::span<char* const> paths) {
  using namespace tolvar::converter;
  // A seed's family byte is an index into this list, so its order must be the one the fuzzer sees;
  // both take it from BuiltInFormats().
  const FormatRegistry formats = BuiltInFormats();
  const auto& families = formats.families();
  // One slot for each family, at the family's own index. An empty slot means no file yet, which is
  // certain because a filled one has at least its two leading bytes.
  Samples samples(families.size());
  for (const char* path : paths) {
    const FileType type = formats.DetectInputFileType(path);
    for (std::size_t i = 0; i < families.size(); ++i) {
      // The first matching file fills a slot and later ones are passed over. Only the front input
      // type counts, as the fuzzer's Reader() takes the front one by default; inputs.empty() must
      // be tested before front() is called.
      if (!samples[i].empty() || families[i].inputs.empty() || families[i].inputs.front().type != type) continue;
      std::ifstream in(path, std::ios::binary);
      // The fuzzer takes the first byte modulo the number of families, so index 4 comes back as
      // family 4. The second byte, 0, makes Configure() apply the empty option text and leaves the
      // blocks at 3 rows.
      samples[i] = std::string{static_cast<char>(i), '\0'} + std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  // Done only after the loops, since removing a slot earlier would shift the indexes. With files
  // for families 0 and 2 alone, two seeds remain, still starting with bytes 0 and 2.
  std::erase(samples, std::string());
  return samples;
}
// The notebook stream of each Quattro Pro notebook, as the Excel reader hands it on, behind the
// two choice bytes of the family targets (none, and blocks of 1 row with the survey run
// stopped early).
Samples NotebookStreams(std::span<char* const> paths) {
  Samples samples;
  for (const char* path : paths) {
    std::ifstream in(path, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    // The span passed in does not own its bytes, so file has to stay alive and unchanged while
    // compound is in use.
    const converter::excel::CompoundFile compound(
        {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
    const converter::excel::DirectoryEntry* entry = compound.FindStream("NativeContent_MAIN");
    // A file without this stream gives no seed and no message.
    if (entry == nullptr) continue;
    std::vector<std::uint8_t> storage;
    const std::span<const std::uint8_t> stream = compound.ReadStream(*entry, storage, file.size());
    // Copied while file and storage still exist, because stream is only a view.
    const std::string bytes(stream.begin(), stream.end());
    // Two seeds a notebook. There is no family byte, as the target is built for one family. 0xC0
    // is 0x80 (blocks of 1 row) plus 0x40 (survey run stopped after its first block); its low six
    // bits are 0, so the options stay as with the other byte.
    for (const char choice : {'\0', '\xC0'}) samples.push_back(std::string(1, choice) + bytes);
  }
  return samples;
}
// Each file behind the length of its name and the name, as converter_detection_fuzz takes them.
Samples NamedFiles(std::span<char* const> paths) {
  Samples samples;
  for (const char* path : paths) {
    // Cutting the name to 64 bytes keeps its length within one char, even a signed one. A longer
    // name loses its end, and with it the extension.
    const std::string name = std::filesystem::path(path).filename().string().substr(0, 64);
    std::ifstream in(path, std::ios::binary);
    // The length is that of the cut name, so it always tells where the contents begin: "a.wk1"
    // gives the byte 5, the five name bytes, then the file.
    samples.push_back(std::string(1, static_cast<char>(name.size())) + name +
                      std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return samples;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s target folder [file...]\n", argv[0]);
    return 2;
  }
  const std::string target = argv[1];
  Samples samples;
  // The files are the arguments from the fourth on. With none given the range is empty, and the
  // targets that need files get no seeds.
  if (target == "converter_reader_fuzz") samples = FamilyFiles({argv + 3, argv + argc});
  else if (target == "converter_detection_fuzz") samples = NamedFiles({argv + 3, argv + argc});
  else if (target == "converter_quattro_pro_fuzz") samples = NotebookStreams({argv + 3, argv + argc});
  else if (target == "settings_file_fuzz") samples = SettingsFiles();
  else if (target == "config_text_fuzz") samples = ConfigTexts();
  else if (target == "link_message_fuzz") samples = LinkFiles();
  else if (target == "text_file_fuzz") samples = TextFiles();
  else if (target == "rtf_reader_fuzz") samples = RtfFiles();
  else if (target == "table_description_fuzz") samples = TableLines();
  else if (target == "graph_description_fuzz") samples = GraphDescriptions();
  else if (target == "standin_files_fuzz") samples = StandinFiles();
  else if (target == "standin_command_fuzz") samples = StandinCommands();
  else if (target == "table_file_fuzz") samples = TableFiles();
  else if (target == "sheet_list_fuzz") samples = SheetLists();
  else if (target == "macro_tag_fuzz") samples = MacroTags();
  else if (target == "help_map_fuzz") samples = HelpMaps();
  else if (target == "standin_run_fuzz") samples = StandinRuns();
  else {
    // An unknown target ends here, before the folder is created.
    std::fprintf(stderr, "%s: no seeds for %s\n", argv[0], argv[1]);
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  std::filesystem::create_directories(folder);
  // Numbering starts at seed0 on each run, so a second run into the same folder overwrites those
  // files but leaves any with higher numbers. Binary mode keeps the line ends as given, and
  // writing a std::string puts out its full length, zero bytes included.
  for (std::size_t i = 0; i < samples.size(); ++i)
    std::ofstream(folder / ("seed" + std::to_string(i)), std::ios::binary) << samples[i];
  return 0;
}
