#pragma once
// The Display dialogue's worked example, entered control by control as a user would:
// X1-X3, rows 5 to 20, serially separated by 2 lines, 3 decimal places, a line width of 80.
// It sends "DIS X1-X3;FROm 5;TO 20;SER;BOT 2;DEC 3;PRI 80".

#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::testing {

inline void EnterWorkedExample(DialogueDriver& d) {
  d.SetText("txtData", "X1-X3");
  d.Tick("chkRows");
  d.SetText("txtFrom", "5");
  d.SetText("txtTo", "20");
  d.Tick("chkDataOptions");
  d.Tick("chkSerial");
  d.SetText("txtSep", "2");
  d.Tick("chkDecimal");
  d.SetText("txtDecimal", "3");
  d.Tick("chkLayoutOptions");
  d.SetText("txtLine", "80");
}

}  // namespace tolvar::dialogues::testing
