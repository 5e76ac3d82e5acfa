#pragma once
// A private X server (Xvfb) for black-box tests of the programs as a user meets them: their
// windows found by process id and title, closed with the close box (the window manager's
// WM_DELETE_WINDOW) and driven with keys, as the window system delivers them.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tolvar::shell::test {

class XSession {
 public:
  // Starts Xvfb on a free display; Display() is empty when it could not start.
  XSession() {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    const std::string fd = std::to_string(pipeFds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) server_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string number;
    char c = 0;
    while (server_ > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipeFds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    connection_ = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) display_.clear();
  }
  ~XSession() {
    if (connection_) xcb_disconnect(connection_);
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
  }
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const std::string& Display() const { return display_; }

  // The shown window of process `pid` whose title holds `title`, waiting for it up to `bound`.
  std::optional<xcb_window_t> WaitForWindow(pid_t pid, const std::string& title,
                                            std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
      if (const auto window = FindWindow(pid, title)) return window;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

  // The close box: the window manager asks the window to close.
  void Close(xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
  }

  // The keyboard's focus to the window, as a window manager gives it on a click.
  void Focus(xcb_window_t window) {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection_);
  }

  // A key (an X key symbol: 'f', 0xff1b for Esc) pressed and released over the window, with Alt
  // held when `alt`.
  void Key(xcb_window_t window, std::uint32_t keysym, bool alt = false) {
    const xcb_keycode_t code = KeycodeOf(keysym);
    for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
      xcb_key_press_event_t event{};
      event.response_type = type;
      event.detail = code;
      event.time = XCB_CURRENT_TIME;
      event.root = Root();
      event.event = window;
      event.same_screen = 1;
      event.state = alt ? XCB_MOD_MASK_1 : 0;
      const std::uint32_t mask = type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
      xcb_send_event(connection_, 0, window, mask, reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection_);
  }

 private:
  xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }

  std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1024), nullptr);
    std::string value;
    if (reply && xcb_get_property_value_length(reply) > 0)
      value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return value;
  }

  std::optional<xcb_window_t> FindWindow(pid_t pid, const std::string& title) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, Root()), nullptr);
    if (!tree) return std::nullopt;
    std::optional<xcb_window_t> found;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
      xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
          connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
      const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
      std::free(attributes);
      if (!shown) continue;
      const std::string owner = Property(children[i], Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
      std::uint32_t ownerPid = 0;
      if (owner.size() == sizeof ownerPid) std::memcpy(&ownerPid, owner.data(), sizeof ownerPid);
      if (ownerPid != static_cast<std::uint32_t>(pid)) continue;
      if (Property(children[i], Atom("_NET_WM_NAME"), Atom("UTF8_STRING")).find(title) != std::string::npos)
        found = children[i];
    }
    std::free(tree);
    return found;
  }

  xcb_keycode_t KeycodeOf(std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto request = xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<std::uint8_t>(count));
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(connection_, request, nullptr);
    xcb_keycode_t code = 0;
    if (mapping) {
      const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
      for (int k = 0; k < count * mapping->keysyms_per_keycode && code == 0; ++k)
        if (syms[k] == keysym) code = static_cast<xcb_keycode_t>(setup->min_keycode + k / mapping->keysyms_per_keycode);
    }
    std::free(mapping);
    return code;
  }

  pid_t server_ = 0;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
};

}  // namespace tolvar::shell::test
