// The host rule AnswersItsCaller: a dialogue whose OK hands an answer to whoever showed it.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/program_context.h"

namespace tolvar::dialogues {

void Dialogue::WireAnswersItsCaller(const FormRule& /*rule*/) {}

void Dialogue::EmptyAnswer(const FormRule& /*rule*/) { services_.program.Exchange().answer.clear(); }

}  // namespace tolvar::dialogues
