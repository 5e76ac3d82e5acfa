#pragma once
// The model term lists of the general linear models dialogue as a value, and how choosing and
// removing terms changes them: a newly chosen variate or factor proposes its interactions with
// the terms already chosen (a square, products of variates, factor-by-variate terms with the
// factor first, interactions of two factors), and removing a term withdraws the interactions
// that contain it, from the proposals and from the model terms. Terms are list items (X5,
// X12(Height)) or two items joined by "." (X5.X2), compared as whole texts. Qt-free.

#include <string>
#include <string_view>
#include <vector>

namespace tolvar::dialogues::statistics {

using GlmItems = std::vector<std::string>;

// Where a chosen item comes from: lstData(0) or lstData(1).
enum class GlmSource : int { kVariates = 0, kFactors = 1 };

struct GlmTermLists {
  GlmItems variates;            // lstData(0): the variates offered
  GlmItems factors;             // lstData(1): the factors offered
  GlmItems terms;               // lstTerms: every term the model may use
  GlmItems explanatory;         // lstExplanatory: the terms to fit
  GlmItems factorInteractions;  // lstInt(0): proposed terms with a factor
  GlmItems products;            // lstInt(1): proposed products of variates
  friend bool operator==(const GlmTermLists&, const GlmTermLists&) = default;
};

// Whether the items hold one equal to the text.
bool HoldsItem(const GlmItems& items, std::string_view text);

// Proposes the interactions of `item`, chosen from `source`, with the model terms there are now
// (before the item joins them): a variate's square first, then for each term in order its
// product or interaction with the item. A term that is an interaction gets none.
void ProposeInteractions(GlmTermLists& lists, const std::string& item, GlmSource source);

// Withdraws the proposed interactions that have `term` on either side of their ".", and takes
// those that were model terms out of the model terms.
void WithdrawInteractionsOf(GlmTermLists& lists, std::string_view term);

// The items chosen from the four lists ("->" or a double click), in that order: each item not yet
// a model term joins them (a variate or factor proposing its interactions first). True when the
// model terms changed.
struct GlmChoice {
  GlmItems variates = {};
  GlmItems factors = {};
  GlmItems factorInteractions = {};
  GlmItems products = {};
};
bool ChooseTerms(GlmTermLists& lists, const GlmChoice& chosen);

// Removes the model terms (each withdrawing its interactions first); true when one was removed.
bool RemoveTerms(GlmTermLists& lists, const GlmItems& removed);

// The model terms as their list shows them after a move, from `before`: each item that joined is
// chosen as ChooseTerms does (a variate or factor proposing its interactions with the terms
// before it), each that left is removed as RemoveTerms does (its interactions withdrawn). True
// when the model terms changed.
bool FollowTermsList(GlmTermLists& lists, const GlmItems& before);

// Moves items into the explanatory terms ("->" beside them): from the model terms, or straight
// from the variates, which also makes a variate that is no model term one (proposing its
// interactions). Returns the items that joined, and whether the model terms changed.
struct GlmExplanatoryMove {
  GlmItems added;
  bool termsChanged = false;
};
GlmExplanatoryMove AddExplanatory(GlmTermLists& lists, const GlmItems& chosen, bool fromVariates);

// Takes items out of the explanatory terms; returns those that were there.
GlmItems DropExplanatory(GlmTermLists& lists, const GlmItems& chosen);

}  // namespace tolvar::dialogues::statistics
