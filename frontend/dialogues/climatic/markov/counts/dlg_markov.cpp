/*
 * Empties the program-wide exchange string on load, so closing the dialogue without OK leaves it
 * empty.
 */
#include "frontend/dialogues/climatic/markov/counts/dlg_markov.h"

#include "frontend/dialogues/support/frame/program_context.h"

namespace tolvar::dialogues::climatic::markov {

void dlg_Markov::AfterLoad() { Services().program.Exchange().carriedOverColumns.clear(); }

}  // namespace tolvar::dialogues::climatic::markov
