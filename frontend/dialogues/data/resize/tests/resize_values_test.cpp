// The Worksheet sizes dialogue's values without the form: what the boxes show, and the exchange
// record OK makes of them, every box held to its bounds, under the C locale and a "," locale.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/dialogues/data/resize/resize_values.h"
#include "frontend/dialogues/support/tests/comma_locale.h"

namespace tolvar::dialogues::data {
namespace {

using testing::UnderCAndCommaLocale;
using worksheet::SizeExchange;

// Sizes of S, L, K, X, V: 10 strings of 80, 10 label columns of 50, 100 constants, 30 columns of
// 1000 rows, a matrix of order 4; limits 127 of each kind, lengths 255, 223, 255, 32767.
SizeExchange SampleArea() {
  SizeExchange area;
  area.sizes.number = {10, 10, 100, 30, 4};
  area.sizes.length = {80, 50, 1, 1000, 4};
  area.limits.number = {127, 127, 127, 127, 0};
  area.limits.length = {255, 223, 255, 32767, 0};
  // NormaliseMissingCodes leaves three equal codes alone, so cases that type no code can expect
  // these back unchanged.
  area.missingCodes = {-9999.0f, -9999.0f, -9999.0f};
  return area;
}

// Checks the texts themselves, including the decimal point under the comma locale and the exponent
// form of a large code, then a round trip from area to boxes and back.
TEST(ResizeValues, TheBoxesShowTheArea) {
  UnderCAndCommaLocale([] {
    SizeExchange area = SampleArea();
    area.missingCodes = {-9999.5f, 0.25f, 1e9f};
    const ControlValues shown = ShownSizes(area);
    EXPECT_EQ(shown.Text("Howmany", 3), "30");
    EXPECT_EQ(shown.Text("Howlong", 3), "1000");
    EXPECT_EQ(shown.Text("Howlong", 0), "80");
    EXPECT_EQ(shown.Text("Howmany", 4), "1");  // there is a matrix
    EXPECT_EQ(shown.Text("Howlong", 4), "4");  // of order 4
    EXPECT_EQ(shown.Text("txtMissing", 0), "-9999.5");
    EXPECT_EQ(shown.Text("txtMissing", 1), "0.25");
    EXPECT_EQ(shown.Text("txtMissing", 2), "1E+09");
    // Only the number entry is cleared; the length entry still says 4, which shows that the Number
    // box depends on the former alone.
    area.sizes.number[4] = 0;
    EXPECT_EQ(ShownSizes(area).Text("Howmany", 4), "0");
    // Shown unchanged, the boxes give the area back.
    EXPECT_EQ(SizesFromBoxes(ShownSizes(SampleArea()), SampleArea()).sizes, SampleArea().sizes);
  });
}

// One row of the table below: what is typed over the boxes as shown, and how the result should
// differ from the area they were filled from. A box key is the control's name followed by its
// index, as in "Howmany3".
struct BoxCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> typed;  // box key, text
  std::function<void(SizeExchange&)> expect;               // the changes from the sample area
  // Runs before the boxes are filled, so they show the changed area and the bounds follow it. Rows
  // that leave it null start from the plain sample.
  std::function<void(SizeExchange&)> area = nullptr;       // changes to the area first
};

// Each row fills the boxes from an area, types over some of them and compares the record made from
// them with that area plus the expected changes. A new row therefore states only what differs.
TEST(ResizeValues, WhatOkWrites) {
  const std::vector<BoxCase> cases = {
      {"nothing typed", {}, [](SizeExchange&) {}},
      {"a number above its limit", {{"Howmany3", "500"}}, [](SizeExchange& e) { e.sizes.number[3] = 127; }},
      {"a length above its limit", {{"Howlong3", "99999"}}, [](SizeExchange& e) { e.sizes.length[3] = 32767; }},
      {"a negative number", {{"Howmany1", "-5"}}, [](SizeExchange& e) { e.sizes.number[1] = 0; }},
      {"a text that is no number", {{"Howmany2", "many"}}, [](SizeExchange& e) { e.sizes.number[2] = 0; }},
      {"an empty box", {{"Howlong1", ""}}, [](SizeExchange& e) { e.sizes.length[1] = 0; }},
      {"blanks around a number", {{"Howmany0", " 12 "}}, [](SizeExchange& e) { e.sizes.number[0] = 12; }},
      {"a number followed by letters is no number", {{"Howmany0", "12 rows"}},
       [](SizeExchange& e) { e.sizes.number[0] = 0; }},
      {"12.5 rounds to the even 12", {{"Howmany3", "12.5"}}, [](SizeExchange& e) { e.sizes.number[3] = 12; }},
      {"13.5 rounds to the even 14", {{"Howmany3", "13.5"}},
       [](SizeExchange& e) { e.sizes.number[3] = 14; }},
      {"12.51 rounds up", {{"Howlong3", "12.51"}}, [](SizeExchange& e) { e.sizes.length[3] = 13; }},
      {"a number beyond every integer width", {{"Howmany3", "1e300"}, {"Howlong1", "1e999"}},
       [](SizeExchange& e) {
         // Both typed values end at the limits for their boxes, 127 data columns and a label
         // length of 223, not at a wrapped or truncated integer.
         e.sizes.number[3] = 127;
         e.sizes.length[1] = 223;
       }},
      {"a hugely negative number", {{"Howlong3", "-1e999"}}, [](SizeExchange& e) { e.sizes.length[3] = 0; }},
      {"the string and constant lengths are not edited here", {{"Howlong0", "7"}, {"Howlong2", "-3"}},
       [](SizeExchange&) {}},
      {"fewer data columns than the matrix order lower the order", {{"Howmany3", "3"}},
       [](SizeExchange& e) {
         e.sizes.number[3] = 3;
         // The order of 4 was not typed over; it falls to 3 because the column count did. The
         // matrix stores its order in both entries, so both change.
         e.sizes.number[4] = e.sizes.length[4] = 3;
       }},
      {"matrix Number 0 with Length 20 gives no matrix", {{"Howmany4", "0"}, {"Howlong4", "20"}},
       [](SizeExchange& e) { e.sizes.number[4] = e.sizes.length[4] = 0; }},
      {"a matrix order above the data columns", {{"Howlong4", "40"}},
       [](SizeExchange& e) { e.sizes.number[4] = e.sizes.length[4] = 30; }},
      {"a matrix Number above 1 means there is one", {{"Howmany4", "7"}, {"Howlong4", "6"}},
       [](SizeExchange& e) { e.sizes.number[4] = e.sizes.length[4] = 6; }},
      {"codes 9999, 9999, 8888", {{"txtMissing0", "9999"}, {"txtMissing1", "9999"}, {"txtMissing2", "8888"}},
       [](SizeExchange& e) { e.missingCodes = {9999, 8888, 8888}; }},
      {"codes 9999, 8888, 9999", {{"txtMissing0", "9999"}, {"txtMissing1", "8888"}, {"txtMissing2", "9999"}},
       [](SizeExchange& e) { e.missingCodes = {9999, 8888, 8888}; }},
      {"three equal codes stay equal", {{"txtMissing0", "5"}, {"txtMissing1", "5"}, {"txtMissing2", "5"}},
       [](SizeExchange& e) { e.missingCodes = {5, 5, 5}; }},
      {"codes read with \".\" or \",\", never cut at the comma",
       {{"txtMissing0", "-99.5"}, {"txtMissing1", "1,5"}, {"txtMissing2", "1e39"}},
       [](SizeExchange& e) { e.missingCodes = {-99.5f, 1.5f, std::numeric_limits<float>::max()}; }},
      {"codes hidden by a first code of 0 are still stored, normalised",
       {{"txtMissing1", "0"}, {"txtMissing2", "7"}},
       [](SizeExchange& e) { e.missingCodes = {0, 7, 7}; },
       [](SizeExchange& a) { a.missingCodes = {0, 0, 0}; }},
      {"a worksheet larger than the limits keeps its size", {{"Howmany3", "200"}},
       [](SizeExchange& e) { e.sizes.number[3] = 150; },
       [](SizeExchange& a) { a.sizes.number[3] = 150; }},
      {"limits below zero allow 0", {{"Howmany0", "4"}},
       [](SizeExchange& e) { e.sizes.number[0] = 0; },
       [](SizeExchange& a) {
         // The size has to be 0 as well: UpperLimit takes the larger of limit and present size, so
         // the sample's 10 strings would let the typed 4 through.
         a.limits.number[0] = -1;
         a.sizes.number[0] = 0;
       }},
  };
  UnderCAndCommaLocale([&] {
    for (const BoxCase& c : cases) {
      // A fresh copy for each row, so the changes of one row cannot reach the next.
      SizeExchange area = SampleArea();
      if (c.area) c.area(area);
      // Every box starts with its shown text, so a row that types nothing still exercises the
      // reading of all of them.
      ControlValues boxes = ShownSizes(area);
      for (const auto& [key, text] : c.typed) boxes.Set(key, text);
      // Copied after the row's own changes to the area, so `expect` starts from what the boxes
      // showed.
      SizeExchange expected = area;
      c.expect(expected);
      const SizeExchange got = SizesFromBoxes(boxes, area);
      // The rows share these assertions, so the row's description is what tells a failure apart.
      EXPECT_EQ(got.sizes, expected.sizes) << c.what;
      EXPECT_EQ(got.missingCodes, expected.missingCodes) << c.what;
      // The limits are input only: typing beyond them must not move them.
      EXPECT_EQ(got.limits, area.limits) << c.what;
    }
  });
}

// Calls the bounds and the rounding directly, without a set of boxes. The limit of 127 wins over
// the 30 columns present, since UpperLimit takes the larger of the two.
TEST(ResizeValues, BoundsOfTheBoxes) {
  const SizeExchange area = SampleArea();
  EXPECT_EQ(UpperLimit(area, 3, false), 127);
  EXPECT_EQ(UpperLimit(area, 1, true), 223);
  EXPECT_EQ(UpperLimit(area, 4, false), 1);
  EXPECT_EQ(UpperLimit(area, 4, true), 30);  // the data columns shown
  EXPECT_EQ(MatrixOrderLimit(area, "12"), 12);
  // The typed 500 is first held to the column limit of 127, and that becomes the highest order.
  EXPECT_EQ(MatrixOrderLimit(area, "500"), 127);
  EXPECT_EQ(MatrixOrderLimit(area, "-2"), 0);
  // Ties go to the even neighbour on both sides of zero: 2.5 and -2.5 lose their half, while -3.5
  // moves away from zero to -4.
  EXPECT_EQ(BoxNumber("2.5"), 2);
  EXPECT_EQ(BoxNumber("-2.5"), -2);
  EXPECT_EQ(BoxNumber("-3.5"), -4);
  EXPECT_EQ(ClampedBox("40", 30), 30);
}

}  // namespace
}  // namespace tolvar::dialogues::data
