// The outline of a grid's rows: which rows a node holds, and which rows show as nodes are
// collapsed and opened, nested ones included.

#include <gtest/gtest.h>

#include <string>

#include "platform/grid/grid_model.h"
#include "platform/grid/grid_outline.h"

namespace tolvar::grid {
namespace {

// A header row, then rows given as (caption, level, node): two headings with factors and
// levels below them, the factors' last row a node with nothing below it.
struct Tree {
  GridModel g{1, 1, 1, 0};
  Tree() {
    const struct {
      const char* caption;
      int level;
      bool node;
    } rows[] = {{"H1", 0, true}, {"F1", 1, true}, {"a", 2, false}, {"b", 2, false}, {"M1", 1, true},
                {"H2", 0, true}, {"F2", 1, true}, {"c", 2, false}, {"M2", 1, true}};
    for (const auto& row : rows) {
      g.AddItem(row.caption);
      const std::int32_t r = g.Rows() - 1;
      g.SetRowOutlineLevel(r, row.level);
      g.SetIsSubtotal(r, row.node);
    }
  }
  std::int32_t RowOf(const std::string& caption) const {
    for (std::int32_t r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, 0) == caption) return r;
    return -1;
  }
  std::string Shown() const {
    std::string shown;
    for (std::int32_t r = 0; r < g.Rows(); ++r)
      if (!g.RowHidden(r)) shown += g.TextMatrix(r, 0) + " ";
    return shown;
  }
};

TEST(GridOutline, NodesHoldTheDeeperRowsAfterThem) {
  Tree t;
  EXPECT_EQ(OutlineEnd(t.g, t.RowOf("H1")), t.RowOf("H2"));
  EXPECT_EQ(OutlineEnd(t.g, t.RowOf("F1")), t.RowOf("M1"));
  EXPECT_EQ(OutlineEnd(t.g, t.RowOf("M1")), t.RowOf("H2"));  // a node with nothing below it
  EXPECT_EQ(OutlineEnd(t.g, t.RowOf("a")), t.RowOf("b"));    // not a node
  EXPECT_EQ(OutlineEnd(t.g, t.RowOf("H2")), t.g.Rows());
}

TEST(GridOutline, CollapsingAndOpeningNodes) {
  Tree t;
  CollapseOutlineTo(t.g, 1);
  EXPECT_EQ(t.Shown(), " H1 F1 M1 H2 F2 M2 ");
  EXPECT_TRUE(t.g.IsCollapsed(t.RowOf("F1")));
  EXPECT_FALSE(t.g.IsCollapsed(t.RowOf("H1")));
  ToggleNode(t.g, t.RowOf("F1"));
  EXPECT_EQ(t.Shown(), " H1 F1 a b M1 H2 F2 M2 ");
  // Collapsing a heading hides its factors; opening it again keeps F2's levels hidden.
  SetNodeCollapsed(t.g, t.RowOf("H2"), true);
  EXPECT_EQ(t.Shown(), " H1 F1 a b M1 H2 ");
  SetNodeCollapsed(t.g, t.RowOf("H2"), false);
  EXPECT_EQ(t.Shown(), " H1 F1 a b M1 H2 F2 M2 ");
  CollapseOutlineTo(t.g, 0);
  EXPECT_EQ(t.Shown(), " H1 H2 ");
  CollapseOutlineTo(t.g, 3);
  EXPECT_EQ(t.Shown(), " H1 F1 a b M1 H2 F2 c M2 ");
}

TEST(GridOutline, RemovedRowsLeaveASoundOutline) {
  Tree t;
  CollapseOutlineTo(t.g, 1);
  t.g.SetRows(t.RowOf("M1") + 1);  // cut back, as a tree is refilled
  ShowOutlineRows(t.g);
  EXPECT_EQ(t.Shown(), " H1 F1 M1 ");
}

}  // namespace
}  // namespace tolvar::grid
