// The desktop's clipboard: plain text, or rich text format alone, each replacing the other.

#include <gtest/gtest.h>

#include "platform/ui/clipboard.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::ui::test {
namespace {

TEST(SystemClipboard, RichTextReplacesThePlainTextAndTheOtherWayRound) {
  Clipboard& clipboard = SystemClipboard();
  clipboard.SetText("Mean\t12.5\r\n");
  EXPECT_EQ(clipboard.Text(), "Mean\t12.5\r\n");
  EXPECT_EQ(clipboard.RichText(), "");

  const std::string rtf = "{\\rtf1\\ansi Mean\\tab 12.5\\par}";
  clipboard.SetRichText(rtf);
  EXPECT_EQ(clipboard.RichText(), rtf);
  EXPECT_EQ(clipboard.Text(), "");  // the rich text alone

  clipboard.SetText("x");
  EXPECT_EQ(clipboard.RichText(), "");
}

}  // namespace
}  // namespace tolvar::ui::test
