// The model term lists: the interactions a chosen variate or factor proposes, what removing a
// term withdraws, and the explanatory moves.

#include "frontend/dialogues/statistics/regression/glm/glm_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Variates X1, X2(Height); factors X5, X6.
GlmTermLists Offered() {
  GlmTermLists lists;
  lists.variates = {"X1", "X2(Height)", "X3"};
  lists.factors = {"X5", "X6"};
  return lists;
}

TEST(GlmTermListsTest, EachChosenTermProposesItsInteractionsWithTheTermsBeforeIt) {
  GlmTermLists lists = Offered();
  EXPECT_TRUE(ChooseTerms(lists, {.variates = {"X1", "X2(Height)"}}));
  EXPECT_THAT(lists.products, ElementsAre("X1.X1", "X2(Height).X2(Height)", "X1.X2(Height)"));
  EXPECT_TRUE(ChooseTerms(lists, {.factors = {"X5"}}));
  EXPECT_THAT(lists.factorInteractions, ElementsAre("X5.X1", "X5.X2(Height)"));
  EXPECT_TRUE(ChooseTerms(lists, {.factors = {"X6"}}));
  EXPECT_THAT(lists.factorInteractions, ElementsAre("X5.X1", "X5.X2(Height)", "X6.X1", "X6.X2(Height)", "X5.X6"));
  // A variate after a factor: the factor still comes first.
  EXPECT_TRUE(ChooseTerms(lists, {.variates = {"X3"}}));
  EXPECT_THAT(lists.factorInteractions, ElementsAre("X5.X1", "X5.X2(Height)", "X6.X1", "X6.X2(Height)", "X5.X6",
                                                    "X5.X3", "X6.X3"));
  EXPECT_THAT(lists.terms, ElementsAre("X1", "X2(Height)", "X5", "X6", "X3"));

  // Chosen interactions are terms of their own and propose nothing further; a term chosen twice
  // adds nothing.
  EXPECT_TRUE(ChooseTerms(lists, {.factorInteractions = {"X5.X1"}, .products = {"X1.X1"}}));
  EXPECT_FALSE(ChooseTerms(lists, {.variates = {"X1"}, .products = {"X1.X1"}}));
  EXPECT_THAT(lists.terms, ElementsAre("X1", "X2(Height)", "X5", "X6", "X3", "X5.X1", "X1.X1"));
  EXPECT_THAT(lists.products, ElementsAre("X1.X1", "X2(Height).X2(Height)", "X1.X2(Height)", "X3.X3", "X1.X3",
                                          "X2(Height).X3"));
}

TEST(GlmTermListsTest, RemovingATermWithdrawsEveryInteractionThatHoldsItFromProposalsAndTerms) {
  GlmTermLists lists = Offered();
  ChooseTerms(lists, {.variates = {"X1", "X2(Height)"}, .factors = {"X5", "X6"}});
  ChooseTerms(lists, {.factorInteractions = {"X6.X1", "X5.X6"}, .products = {"X1.X2(Height)"}});
  lists.explanatory = {"X1", "X6.X1", "X5"};

  EXPECT_TRUE(RemoveTerms(lists, {"X1"}));
  EXPECT_THAT(lists.products, ElementsAre("X2(Height).X2(Height)"));
  EXPECT_THAT(lists.factorInteractions, ElementsAre("X5.X2(Height)", "X6.X2(Height)", "X5.X6"));
  EXPECT_THAT(lists.terms, ElementsAre("X2(Height)", "X5", "X6", "X5.X6"));
  EXPECT_THAT(lists.explanatory, ElementsAre("X5"));

  // A name that merely starts like the term is another column.
  GlmTermLists similar;
  similar.variates = {"X1", "X12"};
  similar.terms = {"X1", "X12"};
  similar.products = {"X12.X12", "X1.X12"};
  EXPECT_TRUE(RemoveTerms(similar, {"X1"}));
  EXPECT_THAT(similar.products, ElementsAre("X12.X12"));
  EXPECT_FALSE(RemoveTerms(similar, {"X1"}));
}

TEST(GlmTermListsTest, AVariateMovedStraightIntoTheExplanatoryTermsBecomesAModelTermWithItsInteractions) {
  GlmTermLists lists = Offered();
  ChooseTerms(lists, {.factors = {"X5"}});
  const GlmExplanatoryMove move = AddExplanatory(lists, {"X1", "X5"}, true);
  EXPECT_THAT(move.added, ElementsAre("X1", "X5"));
  EXPECT_TRUE(move.termsChanged);
  EXPECT_THAT(lists.terms, ElementsAre("X5", "X1"));
  EXPECT_THAT(lists.factorInteractions, ElementsAre("X5.X1"));
  EXPECT_THAT(lists.products, ElementsAre("X1.X1"));

  // From the model terms: nothing new among them; an explanatory term is listed once.
  const GlmExplanatoryMove again = AddExplanatory(lists, {"X1", "X5"}, false);
  EXPECT_THAT(again.added, IsEmpty());
  EXPECT_FALSE(again.termsChanged);
  EXPECT_THAT(lists.explanatory, ElementsAre("X1", "X5"));

  EXPECT_THAT(DropExplanatory(lists, {"X5", "X2(Height)"}), ElementsAre("X5"));
  EXPECT_THAT(lists.explanatory, ElementsAre("X1"));
}

TEST(GlmTermListsTest, ATermsListChangedByAMoveIsFollowedAsChoosingAndRemovingDo) {
  // Items put at the end of the terms list, variates, then factors, then interactions, as the
  // form's move puts them: the same lists as choosing them.
  GlmTermLists chosen = Offered();
  ChooseTerms(chosen, {.variates = {"X1"}});
  GlmTermLists followed = chosen;
  const GlmItems before = followed.terms;
  EXPECT_TRUE(ChooseTerms(chosen, {.variates = {"X2(Height)"}, .factors = {"X5"}, .factorInteractions = {"X1.X1"}}));
  followed.terms = {"X1", "X2(Height)", "X5", "X1.X1"};
  EXPECT_TRUE(FollowTermsList(followed, before));
  EXPECT_EQ(followed, chosen);

  // Items taken out: their interactions go from the proposals, the terms and the explanatory terms.
  followed.explanatory = {"X5.X1", "X2(Height)"};
  followed.terms.push_back("X5.X1");
  GlmTermLists removed = followed;
  EXPECT_TRUE(RemoveTerms(removed, {"X1"}));
  const GlmItems beforeRemoval = followed.terms;
  followed.terms = {"X2(Height)", "X5", "X1.X1", "X5.X1"};
  EXPECT_TRUE(FollowTermsList(followed, beforeRemoval));
  EXPECT_EQ(followed, removed);
  EXPECT_THAT(followed.terms, ElementsAre("X2(Height)", "X5"));
  EXPECT_THAT(followed.explanatory, ElementsAre("X2(Height)"));

  // A move that moved nothing.
  const GlmItems unchanged = followed.terms;
  EXPECT_FALSE(FollowTermsList(followed, unchanged));
  EXPECT_EQ(followed, removed);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
