#pragma once
// Climatic > Markov Modelling > Spell Lengths: the chance of dry (or wet) spells from a fitted
// Markov chain model of the chance of rain. "Full" takes several initial days, period lengths
// and spell lengths, typed or as columns, with one result column per spell length; "Simple"
// one of each, with one result column per day of the period and a choice of barrier.
//
//   "MSpell 'f_rd' 'f_rr';ORDer 1;PROb X20-X22;DAYs 10 20 30;LENgth 5 10 15"
//   "MSpell 'f_r';ORDer 0;INTo X20-X29;DAYs 10;LENgth 5"
//
// With "Graph results" the results of "Full" are drawn against the periods (result_graph.h).

#include <string>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

extern const DialogueForm kSpellLengthsForm;

CommandOutcome SpellLengthsCommand(const CommandInputs& in);

// The kinds of result (optType).
inline constexpr int kSpellLengthsFull = 0;
inline constexpr int kSpellLengthsSimple = 1;

// How many result columns the entries call for (FreeColumnsAsMany): for "Simple" the days of
// the period, the nearest whole number; for "Full" one per spell length typed, else the rows of
// the column of spell lengths.
std::string SpellLengthsResults(const ControlValues& v);

}  // namespace tolvar::dialogues::climatic::markov
