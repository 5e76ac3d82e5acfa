#pragma once
// The Import ASCII dialogue's worked example, entered control by control as a user would: three
// fields per line, the first two lines skipped, fields starting at 1, 8 and 15, each 6 wide.
// With X1-X3 proposed and X4, X5 the next free columns it sends
// "ent X4;data 1 8 15", "ent X5;data 6 6 6", "read X1-X3;omit 2;fixed X4 X5;file @<file>", "rem X4X5".

#include <string_view>

#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::testing {

inline void EnterReadWorkedExample(DialogueDriver& d, std::string_view file) {
  d.SetText("txtImportFile", file);
  d.SetText("txtColumns", "3");
  d.Tick("ChkOmit");
  d.SetText("TxtOmit", "2", 0);
  d.Tick("ChkFixed");
  d.SetText("TxtStarts", "1 8 15");
  d.SetText("TxtLengths", "6 6 6");
}

}  // namespace tolvar::dialogues::testing
