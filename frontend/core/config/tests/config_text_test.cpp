#include "frontend/core/config/config_text.h"

#include <gtest/gtest.h>

namespace tolvar::config {
namespace {

TEST(ConfigTextTest, FindsKeysOnlyAtTheStartOfTheirOwnLineInTheirOwnSection) {
  const ConfigText text(
      "[Directory]\r\n"
      "Working=/data/[old]/Library=/wrong/\r\n"  // "[" and "Key=" inside a value hide nothing
      "Library=/lib/\r\n"
      "Library=/second/\r\n"
      "Empty=\r\n"
      "\r\n"
      "[Graph]\r\n"
      "LineType=3\n"                             // LF and CR line ends too
      "[Broken\r"
      "SymbolSize=4\r"
      "[Table]\r\n"
      "headingsize=12\r\n"
      "[Directory]\r\n"
      "Extra=ignored\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Directory", "Working", "/data/[old]/Library=/wrong/"},
      {"Directory", "Library", "/lib/"},        // the first line of the key wins
      {"Directory", "Empty", "fallback"},       // an empty value gives the fallback
      {"Directory", "Extra", "fallback"},       // only the first section of a name counts
      {"Graph", "LineType", "3"},
      {"Graph", "SymbolSize", "fallback"},      // "[Broken" ended the section
      {"Table", "HeadingSize", "fallback"},     // names are compared with their case
      {"Missing", "Key", "fallback"},
      {"directory", "Library", "fallback"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text.Value(c.section, c.key, "fallback"), c.expected) << c.section << "/" << c.key;
  EXPECT_TRUE(text.Has("Graph", "LineType"));
  EXPECT_FALSE(text.Has("Directory", "Empty"));
}

TEST(ConfigTextTest, WriterPutsAnEmptyLineBeforeEverySectionButTheFirst) {
  ConfigWriter writer;
  writer.WriteValue("System", "Tolvar", "Version 1.2");
  writer.WriteValue("System", "Memory", "4");
  writer.WriteValue("Menu", "FileList", "");
  EXPECT_EQ(writer.Text(), "[System]\r\nTolvar=Version 1.2\r\nMemory=4\r\n\r\n[Menu]\r\nFileList=\r\n");
}

}  // namespace
}  // namespace tolvar::config
