/*
 * Keeps the dialogue's term lists consistent as terms come and go. ChooseTerms and AddExplanatory
 * propose a variate's or factor's interactions while it is still outside the model terms, and only
 * then append it; RemoveTerms withdraws the interactions before the term itself goes.
 * FollowTermsList takes a list that has already changed and, by comparing it with its earlier
 * state, replays the change through those same two steps, removal and choice.
 */
#include "frontend/dialogues/statistics/regression/glm/glm_lists.h"

#include <algorithm>

namespace tolvar::dialogues::statistics {

bool HoldsItem(const GlmItems& items, std::string_view text) {
  return std::find(items.begin(), items.end(), text) != items.end();
}

void ProposeInteractions(GlmTermLists& lists, const std::string& item, GlmSource source) {
  const bool variate = source == GlmSource::kVariates;
  const GlmItems& own = variate ? lists.variates : lists.factors;
  const GlmItems& other = variate ? lists.factors : lists.variates;
  // With the variate X1 and the factor X5 as model terms, choosing the variate X2 puts X2.X2 and
  // X1.X2 into the products and X5.X2 into the factor interactions. Model terms that are
  // interactions are in neither offered list, so they match no branch.
  if (variate) lists.products.push_back(item + "." + item);
  for (const std::string& term : lists.terms) {
    if (HoldsItem(other, term)) {
      lists.factorInteractions.push_back(variate ? term + "." + item : item + "." + term);
    } else if (HoldsItem(own, term)) {
      (variate ? lists.products : lists.factorInteractions).push_back(term + "." + item);
    }
  }
}

void WithdrawInteractionsOf(GlmTermLists& lists, std::string_view term) {
  for (GlmItems* proposed : {&lists.factorInteractions, &lists.products}) {
    std::erase_if(*proposed, [&](const std::string& item) {
      const std::size_t dot = item.find('.');
      if (dot == std::string::npos) return false;
      const std::string_view whole = item;
      // Whole halves are compared, so removing X1 leaves X11.X2 alone. A withdrawn interaction
      // leaves the explanatory terms as well.
      if (whole.substr(0, dot) != term && whole.substr(dot + 1) != term) return false;
      std::erase(lists.terms, item);
      std::erase(lists.explanatory, item);
      return true;
    });
  }
}

bool ChooseTerms(GlmTermLists& lists, const GlmChoice& chosen) {
  bool changed = false;
  const auto choose = [&](const GlmItems& items, const GlmSource* source) {
    for (const std::string& item : items) {
      if (item.empty() || HoldsItem(lists.terms, item)) continue;
      if (source) ProposeInteractions(lists, item, *source);
      lists.terms.push_back(item);
      changed = true;
    }
  };
  constexpr GlmSource kVariates = GlmSource::kVariates;
  constexpr GlmSource kFactors = GlmSource::kFactors;
  choose(chosen.variates, &kVariates);
  choose(chosen.factors, &kFactors);
  choose(chosen.factorInteractions, nullptr);
  choose(chosen.products, nullptr);
  return changed;
}

bool RemoveTerms(GlmTermLists& lists, const GlmItems& removed) {
  bool changed = false;
  for (const std::string& term : removed) {
    if (!HoldsItem(lists.terms, term)) continue;
    // When the term is itself an interaction such as X1.X2, neither half of a proposal equals it,
    // so its proposal stays and can be chosen again.
    WithdrawInteractionsOf(lists, term);
    std::erase(lists.terms, term);
    std::erase(lists.explanatory, term);
    changed = true;
  }
  return changed;
}

bool FollowTermsList(GlmTermLists& lists, const GlmItems& before) {
  GlmChoice joined;
  for (const std::string& item : lists.terms) {
    if (HoldsItem(before, item)) continue;
    if (HoldsItem(lists.variates, item)) joined.variates.push_back(item);
    else if (HoldsItem(lists.factors, item)) joined.factors.push_back(item);
    else joined.products.push_back(item);  // an interaction proposes none of its own
  }
  GlmItems left;
  for (const std::string& item : before)
    if (!HoldsItem(lists.terms, item)) left.push_back(item);
  // Going back to the earlier list lets removal run before choosing. From {X1, X2} to {X2, X3},
  // all variates, X1 goes first with its interactions, so X3 proposes X3.X3 and X2.X3 but no
  // X1.X3.
  lists.terms = before;
  const bool removed = RemoveTerms(lists, left);
  return ChooseTerms(lists, joined) || removed;
}

GlmExplanatoryMove AddExplanatory(GlmTermLists& lists, const GlmItems& chosen, bool fromVariates) {
  GlmExplanatoryMove move;
  for (const std::string& item : chosen) {
    if (item.empty() || HoldsItem(lists.explanatory, item)) continue;
    lists.explanatory.push_back(item);
    move.added.push_back(item);
    if (fromVariates && !HoldsItem(lists.terms, item)) {
      ProposeInteractions(lists, item, GlmSource::kVariates);
      lists.terms.push_back(item);
      move.termsChanged = true;
    }
  }
  return move;
}

GlmItems DropExplanatory(GlmTermLists& lists, const GlmItems& chosen) {
  GlmItems dropped;
  for (const std::string& item : chosen) {
    if (!HoldsItem(lists.explanatory, item)) continue;
    std::erase(lists.explanatory, item);
    dropped.push_back(item);
  }
  return dropped;
}

}  // namespace tolvar::dialogues::statistics
