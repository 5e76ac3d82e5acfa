/*
 * Builds the first lines of messages in one fixed layout: the code, a level or 0, then the fields
 * that belong to the code, with a TAB before each field. The small builders only choose the fields
 * and their order; MakeMessage joins them, so an empty field still keeps its place.
 */
#include "server/messages.h"

#include <algorithm>

namespace tolvar::standin {

// The enumerator's value is the index, so this list and MessageCode must keep the same order and
// length; Cd has the value 19 and finds "CD ".
std::string_view CodeText(MessageCode code) {
  static constexpr std::string_view kCodes[] = {
      "ERR", "EXI", "CRE", "OPE", "CLO", "WAR", "COM", "ECH", "SPO", "LOG", "UPD", "SPA", "STA", "HIS", "PLO", "BOX", "FPL",
      "ROS", "QUI", "CD ", "DRI", "DED", "EDI", "VIE", "CHA", "COL", "LIN", "SYM", "DIC", "ANO", "LIS", "TAB", "TID",
  };
  return kCodes[static_cast<int>(code)];
}

Message MakeMessage(MessageCode code, const std::vector<std::string>& fields) {
  Message m{std::string(CodeText(code))};
  for (const std::string& f : fields) m.line += "\t" + f;
  return m;
}

namespace {
std::string Flag(bool on) { return on ? "1" : "0"; }
}  // namespace

Message ErrMessage(int level, std::string_view text) {
  return MakeMessage(MessageCode::Err, {std::to_string(level), "0", "0", std::string(text)});
}
Message ExiMessage(int level, std::string_view prompt) {
  return MakeMessage(MessageCode::Exi, {std::to_string(level), std::string(prompt)});
}
Message CreMessage(std::string_view path) { return MakeMessage(MessageCode::Cre, {"0", std::string(path)}); }
Message OpeMessage(std::string_view path) { return MakeMessage(MessageCode::Ope, {"0", std::string(path)}); }
Message CloMessage(bool keep) { return MakeMessage(MessageCode::Clo, {"0", keep ? "KEEP" : ""}); }
Message WarMessage(bool on) { return MakeMessage(MessageCode::War, {"0", Flag(on)}); }
Message ComMessage(bool on) { return MakeMessage(MessageCode::Com, {"0", Flag(on)}); }
Message SpoMessage(bool append, bool on, std::string_view file) {
  return MakeMessage(MessageCode::Spo, {"0", Flag(append), Flag(on), std::string(file)});
}
// The on flag is field 4, as in SpoMessage; field 3, the append flag there, is fixed at 0 here.
Message LogMessage(bool on, std::string_view file) {
  return MakeMessage(MessageCode::Log, {"0", "0", Flag(on), std::string(file)});
}
// Kind 1 with "! !" gives the fields 0, 1, 2 and "! !"; the blanks stay because a character's
// position tells which element changed.
Message UpdMessage(int kind, std::string_view changeString) {
  const auto changed = std::count(changeString.begin(), changeString.end(), '!');
  return MakeMessage(MessageCode::Upd, {"0", std::to_string(kind), std::to_string(changed), std::string(changeString)});
}
// The kind is sent as an empty field, so the count remains field 4.
Message UpdWithoutKindMessage() { return MakeMessage(MessageCode::Upd, {"0", "", "0", ""}); }
Message CdMessage(std::string_view folder) { return MakeMessage(MessageCode::Cd, {"0", std::string(folder)}); }
Message DedMessage(bool on) { return MakeMessage(MessageCode::Ded, {"0", Flag(on)}); }
Message VieMessage(std::string_view name) { return MakeMessage(MessageCode::Vie, {"0", std::string(name)}); }
// The settings take fields 3 to 9 in array order.
Message ColMessage(const std::array<int, 7>& settings) {
  std::vector<std::string> fields{"0"};
  for (const int value : settings) fields.push_back(std::to_string(value));
  return MakeMessage(MessageCode::Col, fields);
}

}  // namespace tolvar::standin
