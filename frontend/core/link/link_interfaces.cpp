/*
 * Turns the link's state and panel enums into string literals, so the returned views stay valid
 * for good.
 */
#include "frontend/core/link/link_interfaces.h"

namespace tolvar::link {

std::string_view ServerStateText(ServerState state) {
  switch (state) {
    case ServerState::None: return "";
    case ServerState::Busy: return "busy";
    case ServerState::Ready: return "ready";
    case ServerState::NotRunning: return "not running";
  }
  // Reached only by a value outside the enumerators, which then reads like None.
  return "";
}

std::string_view StatusPanelKey(StatusPanel panel) {
  switch (panel) {
    case StatusPanel::Server: return "server";
    case StatusPanel::Worksheet: return "ws";
    case StatusPanel::Warnings: return "warn";
  }
  return "";
}

}  // namespace tolvar::link
