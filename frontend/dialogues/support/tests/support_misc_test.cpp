// Control values, the last-dialogues list, typed-text checks, plot command lines, window
// layouts and file filters.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/file_filters.h"
#include "frontend/dialogues/support/model/last_dialogues.h"
#include "frontend/dialogues/support/model/plot_commands.h"
#include "frontend/dialogues/support/model/window_geometry.h"

namespace tolvar::dialogues {
namespace {

using ::testing::ElementsAre;

// Lookups ignore letter case, but a name that is not held throws instead of reading as empty, so a
// misspelt control name in a builder shows up at once. An index is part of the key:
// `Ticked("optType", 2)` finds "optType2".
TEST(ControlValues, KeysIgnoreCaseAndBuildersFindSlips) {
  ControlValues values{{"txtData", "X1-X3"}, {"chkRows", "1"}, {"optType2", "1"}, {"txtFrom", "2.5"}};
  EXPECT_EQ(values.Text("TXTDATA"), "X1-X3");
  EXPECT_TRUE(values.Ticked("chkRows"));
  EXPECT_TRUE(values.Ticked("optType", 2));
  // The text "2.5" comes back as the whole number 2; this case alone does not tell cutting off
  // from rounding half to even.
  EXPECT_EQ(values.Value("txtFrom"), 2);
  EXPECT_THROW(values.Text("txtDta"), std::out_of_range);
  // A key that differs only in case counts as taken: Add returns false and the first value stays.
  EXPECT_FALSE(values.Add("TxtData", "again"));
  EXPECT_EQ(values.Text("txtData"), "X1-X3");
  // Index 0 is a real index and is written out; only a key built without an index is the bare
  // name.
  EXPECT_EQ(ControlKey("optType", 0), "optType0");
  EXPECT_EQ(ControlKey("txtData"), "txtData");
}

// The list is a template over the dialogue type, and its entries point at the caller's object, so
// a plain struct is enough here.
struct FakeDialogue {
  std::string name;
};

TEST(LastDialogues, MostRecentFirstByCaptionAtMostTen) {
  FakeDialogue a{"A"}, b{"B"}, c{"C"};
  LastDialoguesList<FakeDialogue> list;
  int changes = 0;
  // Called once for each of the four Adds below, including the last, which only moves an entry.
  list.OnChanged = [&] { ++changes; };
  const auto captions = [&] {
    std::vector<std::string> out;
    for (const auto& e : list.Entries()) out.push_back(e.caption);
    return out;
  };
  list.Add(a, "A");
  list.Add(b, "B");
  list.Add(c, "C");
  // Adding a dialogue again moves its entry to the front instead of making a second one: C, B, A
  // becomes A, C, B.
  list.Add(a, "A");
  EXPECT_THAT(captions(), ElementsAre("A", "C", "B"));
  EXPECT_EQ(list.Front().dialogue, &a);
  EXPECT_EQ(changes, 4);

  FakeDialogue plot{"plot"};
  list.Add(plot, "Plot");
  // Captions that differ only in case share one entry, and the newest spelling is the one shown.
  list.Add(plot, "PLOT");
  EXPECT_THAT(captions(), ElementsAre("PLOT", "A", "C", "B"));

  std::vector<FakeDialogue> many(12);
  // With the four entries already there this makes 16, of which ten stay: D11 down to D2. D0, D1
  // and the four older ones drop off the end.
  for (std::size_t i = 0; i < many.size(); ++i) list.Add(many[i], "D" + std::to_string(i));
  EXPECT_EQ(list.Entries().size(), 10u);
  EXPECT_EQ(list.Entries().back().caption, "D2");

  list.Clear();
  EXPECT_TRUE(list.Empty());
  // The tag is stored with its entry, and a cleared list takes new entries as before.
  list.Add(b, "B", "recall-tag");
  EXPECT_EQ(list.Entries().size(), 1u);
  EXPECT_EQ(list.Front().tag, "recall-tag");
  list.Remove(b);
  EXPECT_TRUE(list.Empty());
}

TEST(PlotCommands, LinesSymbolsAndPlots) {
  GraphDefaults defaults;
  defaults.lineStyle = 1;
  // A name in brackets replaces the column number and is quoted. The -1 in second place takes
  // `lineStyle`, here 1.
  EXPECT_EQ(BuildLineCommand("X3(Height)", 2, -1, 4, defaults), "LINe 'Height' 2 1 4\r\n");
  // A line type of 0 ends the command after the column, so the two fives are dropped. A symbol
  // type of 0 does the same below, whatever the size holds.
  EXPECT_EQ(BuildLineCommand("X3", 0, 5, 5, defaults), "LINe X3\r\n");
  EXPECT_EQ(BuildLineCommand("X3", -1, -1, -1, defaults), "LINe X3 1 1 1\r\n");
  EXPECT_EQ(BuildSymbolCommand("X5", 14, 2, 4, defaults), "SYMbol X5 14 2 4\r\n");
  EXPECT_EQ(BuildSymbolCommand("X5", 0, 2, 4, defaults), "SYMbol X5\r\n");
  // The last -1 becomes 9 for a symbol but 1 for a line, under these defaults and under the
  // configured ones below; the first two come from GraphDefaults.
  EXPECT_EQ(BuildSymbolCommand("X5", -1, -1, -1, defaults), "SYMbol X5 1 2 9\r\n");
  EXPECT_EQ(BuildSymbolCommand("X3(Height)", 8, "2.5", 9, defaults), "SYMbol 'Height' 8 2.5 9\r\n");
  EXPECT_EQ(BuildSymbolCommand("X5", 0, "", 4, defaults), "SYMbol X5\r\n");

  // -1 stands for the configured value, whatever it is now; a size text goes as it is.
  const GraphDefaults configured{.lineType = 2, .lineStyle = 3, .symbolType = 5, .symbolSize = 4};
  EXPECT_EQ(BuildLineCommand("X3", -1, -1, 4, configured), "LINe X3 2 3 4\r\n");
  EXPECT_EQ(BuildLineCommand("X3", 1, -1, -1, configured), "LINe X3 1 3 1\r\n");
  EXPECT_EQ(BuildSymbolCommand("X5", -1, -1, -1, configured), "SYMbol X5 5 4 9\r\n");
  EXPECT_EQ(BuildSymbolCommand("X5", 14, -1, 4, configured), "SYMbol X5 14 4 4\r\n");
  // An empty size is not the same as -1: no default is put in, and the two separators stand side
  // by side.
  EXPECT_EQ(BuildSymbolCommand("X5", 14, "", 4, configured), "SYMbol X5 14  4\r\n");
  EXPECT_EQ(BuildSymbolCommand("X5", 14, " 3", 4, configured), "SYMbol X5 14  3 4\r\n");
  EXPECT_EQ(BuildSymbolCommand("X5", 14, "2.5", -1, configured), "SYMbol X5 14 2.5 9\r\n");

  // Neither this command nor the next ends in a line break; the long one below, which has a title,
  // does.
  EXPECT_EQ(BuildPlotCommand({.y = "X2", .x = "X1", .by = "X3(Site)", .legend = false}), "PLOt X2 X1;BY 'Site';NOL");
  // An axis needs both its limits: `xLow` without `xHigh` adds no XAX part.
  EXPECT_EQ(BuildPlotCommand({.y = "X2", .x = "X1", .xLow = "0"}), "PLOt X2 X1");
  // The parts come in a fixed order, each bracketed column name is quoted, and the title comes
  // last.
  EXPECT_EQ(BuildPlotCommand({.y = "X2 X4", .x = "X1(Day)", .weight = "X9", .xLow = "0", .xHigh = "10", .yLow = "1",
                              .yHigh = "2", .hRef = "5", .vRef = "6", .overlayY = "X7", .overlayX = "X8(T)",
                              .title = "Rain 2004"}),
            "PLOt X2 X4 'Day';WEI X9;XAX 0 10;YAX 1 2;HREf 5;VREf 6;ove X7 'T';TITle\"Rain 2004\"\r\n");
  // An overlay needs its y column; `overlayX` alone is left out.
  EXPECT_EQ(BuildPlotCommand({.y = "X2", .x = "X1", .overlayX = "X8"}), "PLOt X2 X1");
  // The title stands between double quotes in the command, so one inside it would end the text
  // early; it is refused with an exception.
  EXPECT_THROW(BuildPlotCommand({.y = "X2", .x = "X1", .title = "a\"b"}), std::invalid_argument);
}

TEST(WindowGeometry, StoredProportions) {
  // Stored values are ten-thousandths of the area, in the order left, top, width, height: 5000 of
  // a width of 9000 is 4500. The next line is the way back.
  EXPECT_EQ(PlaceChildWindowRect({5000, 0, 5000, 10000}, 9000, 6000, 0), (WindowRect{4500, 0, 4500, 6000}));
  EXPECT_EQ(GeometryFromRect({4500, 0, 4500, 6000}, 9000, 6000), (WindowGeometry{5000, 0, 5000, 10000}));
}

// A cascaded window never reaches past the area's right or bottom edge (its close box stays in
// reach): what would is cut, and the steps wrap back once less than half of it would be left.
TEST(WindowGeometry, CascadedWindowsStayInsideTheArea) {
  struct Case {
    WindowGeometry stored;
    std::int32_t step;
    WindowRect placed;
  };
  // Each step moves the window 350 right and down. At step 8 a full-size window starts at 2800 and
  // keeps 3200 of its 6000 height; at step 9 only 2850 would be left, under half, so it starts
  // again at 0. The half-size window is 3000 high and lasts until step 12, where 1800 is left;
  // step 13 would leave 1450. A stored width or height of 0 means the whole area.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, 0, {0, 0, 9000, 6000}},             // the whole area
      {{0, 0, 0, 0}, 2, {700, 700, 8300, 5300}},         // cut at the edges
      {{0, 0, 0, 0}, 8, {2800, 2800, 6200, 3200}},       // the last place: more than half the height left
      {{0, 0, 0, 0}, 9, {0, 0, 9000, 6000}},             // wraps back
      {{0, 0, 0, 0}, 10, {350, 350, 8650, 5650}},
      {{0, 0, 5000, 5000}, 3, {1050, 1050, 4500, 3000}}, // room enough: the stored size
      {{0, 0, 5000, 5000}, 12, {4200, 4200, 4500, 1800}},
      {{0, 0, 5000, 5000}, 13, {0, 0, 4500, 3000}},
      {{9000, 0, 5000, 5000}, 0, {8100, 0, 900, 3000}},  // stored past the edge
      {{0, 0, 0, 0}, kCascadeWrap + 1, {350, 350, 8650, 5650}},
  };
  for (const Case& c : cases) {
    const WindowRect r = PlaceChildWindowRect(c.stored, 9000, 6000, c.step);
    EXPECT_EQ(r, c.placed) << c.stored.left << " " << c.stored.width << " step " << c.step;
    // Checked apart from the expected rectangle, so that a wrong entry in the table cannot hide a
    // window that sticks out.
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= 9000 && r.top + r.height <= 6000);
  }
  // Steps 0 to 8 are usable, which makes nine places.
  EXPECT_EQ(CascadePlaces({0, 0, 9000, 6000}, 9000, 6000), 9);
  EXPECT_EQ(CascadePlaces({0, 0, 90000, 60000}, 9000, 6000), 1) << "larger than the area: no cascade";
}

// In the cascade below, three windows take two steps of 350, so each is 700 smaller than the area:
// 8300 by 5300. The minimised one is counted in that size, yet the window after it stands at 350,
// not 700.
TEST(WindowGeometry, TheWindowMenusLayouts) {
  // The product of the two numbers is at least the number of windows, and may leave cells over: 3
  // windows get {2, 2}, 7 get {3, 3}.
  const std::vector<std::pair<std::int32_t, TileGrid>> grids = {
      {1, {1, 1}}, {2, {1, 2}}, {3, {2, 2}}, {5, {2, 3}}, {7, {3, 3}}, {12, {3, 4}}};
  for (const auto& [n, grid] : grids) EXPECT_EQ(TileGridFor(n, false), grid) << n;
  EXPECT_EQ(TileGridFor(3, true), (TileGrid{3, 1}));

  EXPECT_THAT(TileLayout({true}, false, false, 9000, 6000), ElementsAre(PlacedWindow{0, {0, 0, 9000, 6000}}));
  // Three windows share a grid of four cells of 4500 by 3000; the last cell stays empty.
  EXPECT_THAT(TileLayout({true, true, true}, false, false, 9000, 6000),
              ElementsAre(PlacedWindow{0, {0, 0, 4500, 3000}}, PlacedWindow{1, {4500, 0, 4500, 3000}},
                          PlacedWindow{2, {0, 3000, 4500, 3000}}));
  // With both flags set the windows are stacked at full width and taken from the last to the
  // first.
  EXPECT_THAT(TileLayout({true, true}, true, true, 9000, 6000),
              ElementsAre(PlacedWindow{1, {0, 0, 9000, 3000}}, PlacedWindow{0, {0, 3000, 9000, 3000}}));
  // A minimised window keeps its step out of the cascade, but counts for the size.
  EXPECT_THAT(CascadeLayout({true, false, true}, 9000, 6000),
              ElementsAre(PlacedWindow{0, {0, 0, 8300, 5300}}, PlacedWindow{2, {350, 350, 8300, 5300}}));
  EXPECT_EQ(DisplayOffCommand(false), ":DED ON");
  EXPECT_EQ(DisplayOffCommand(true), ":DED OFF");
}

TEST(FileFilters, ChoosersCompleteTheFilter) {
  // The flag puts the graph files in before "All Files", and the result ends with a separator even
  // though the input does not.
  EXPECT_EQ(ExtendFilter("Worksheets (*.wor)|*.wor", true),
            "Worksheets (*.wor)|*.wor|Tolvar 1.x and 2.x Graphs (*.tgr)|*.tgr|All Files (*.*)|*.*|");
  EXPECT_EQ(ExtendFilter("Worksheets (*.wor)|*.wor", false), "Worksheets (*.wor)|*.wor|All Files (*.*)|*.*|");
  // An "All Files" entry already there is not added twice; only the closing separator is new.
  EXPECT_EQ(ExtendFilter("Text (*.txt)|*.txt|All Files (*.*)|*.*", false), "Text (*.txt)|*.txt|All Files (*.*)|*.*|");
  // An empty filter stays empty, even when graph files are asked for.
  EXPECT_EQ(ExtendFilter("", true), "");
  // The folder keeps its closing slash, so a file name can be appended directly; a bare file name
  // has an empty folder.
  EXPECT_EQ(FolderOfPath("/home/u/data/a.wor"), "/home/u/data/");
  EXPECT_EQ(FolderOfPath("a.wor"), "");
}

}  // namespace
}  // namespace tolvar::dialogues
