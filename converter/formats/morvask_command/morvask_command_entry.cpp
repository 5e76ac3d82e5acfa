// The command file family's registry entry: ".mvc" out.
#include "converter/formats/morvask_command/morvask_command_format.h"

namespace tolvar::converter {

FormatFamily MorvaskCommandFamily() {
  return {"morvask_command", {}, {{FileType::MorvaskCommand, {".mvc"}, 2048, WriteMorvaskCommandFile}}, {}};
}

}  // namespace tolvar::converter
