#pragma once
// A private X server (Xvfb) for black-box tests of the programs as a user meets them: the
// programs started on it, their windows found by process id and title, closed with the close
// box (the window manager's WM_DELETE_WINDOW) and driven with keys, as the window system
// delivers them.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

  // Starts the program `path` on this X server with `arguments`, as the user of the home folder
  // `home` (its .config, and its run folder as XDG_RUNTIME_DIR), in our environment otherwise
  // with the entries of `extra` ("NAME=value") added. A `fileSizeLimit` limits the size of the
  // files it writes (RLIMIT_FSIZE, set before it starts, as `prlimit --fsize` does). Its process
  // id; 0 when it could not be started.
  pid_t StartProgram(std::string path, std::vector<std::string> arguments, const std::filesystem::path& home,
                     const std::vector<std::string>& extra = {}, std::optional<rlim_t> fileSizeLimit = {}) const {
    const auto setHere = [&](const std::string& entry) {
      const std::string name = entry.substr(0, entry.find('=') + 1);
      return name == "DISPLAY=" || name == "QT_QPA_PLATFORM=" || name == "HOME=" || name.starts_with("XDG_") ||
             std::any_of(extra.begin(), extra.end(), [&](const std::string& mine) { return mine.starts_with(name); });
    };
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
      if (!setHere(*e)) environment.emplace_back(*e);
    std::filesystem::create_directories(home / "run");
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    for (const std::string& entry :
         {"DISPLAY=" + display_, std::string("QT_QPA_PLATFORM=xcb"), "HOME=" + home.string(),
          "XDG_CONFIG_HOME=" + (home / ".config").string(), "XDG_RUNTIME_DIR=" + (home / "run").string()})
      environment.push_back(entry);
    environment.insert(environment.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{path.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (fileSizeLimit) {
        const rlimit limit{*fileSizeLimit, *fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      ::execve(path.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    return pid > 0 ? pid : 0;
  }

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

  // The dialogue boxes (message boxes, dialogues) process `pid` shows, from the bottom of the
  // stack to its top, waiting up to `bound` for one.
  std::vector<xcb_window_t> WaitForDialogueBoxes(pid_t pid,
                                                 std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::vector<xcb_window_t> boxes;
    while (boxes.empty() && std::chrono::steady_clock::now() < deadline) {
      for (const xcb_window_t window : ShownWindows(pid))
        if (HasType(window, "_NET_WM_WINDOW_TYPE_DIALOG")) boxes.push_back(window);
      if (boxes.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return boxes;
  }

  // The window is there and shown.
  bool IsShown(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return shown;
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

  // The shown windows of process `pid`, from the bottom of the stack to its top.
  std::vector<xcb_window_t> ShownWindows(pid_t pid) {
    std::vector<xcb_window_t> shown;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, Root()), nullptr);
    if (!tree) return shown;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
      if (IsShown(children[i]) && OwnerOf(children[i]) == pid) shown.push_back(children[i]);
    std::free(tree);
    return shown;
  }

  pid_t OwnerOf(xcb_window_t window) {
    const std::string owner = Property(window, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    std::uint32_t ownerPid = 0;
    if (owner.size() == sizeof ownerPid) std::memcpy(&ownerPid, owner.data(), sizeof ownerPid);
    return static_cast<pid_t>(ownerPid);
  }

  // The window's _NET_WM_WINDOW_TYPE names `type`.
  bool HasType(xcb_window_t window, const char* type) {
    const std::string types = Property(window, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM);
    const xcb_atom_t wanted = Atom(type);
    for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= types.size(); at += sizeof(xcb_atom_t)) {
      xcb_atom_t atom = 0;
      std::memcpy(&atom, types.data() + at, sizeof atom);
      if (atom == wanted) return true;
    }
    return false;
  }

  std::optional<xcb_window_t> FindWindow(pid_t pid, const std::string& title) {
    for (const xcb_window_t window : ShownWindows(pid))
      if (Property(window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING")).find(title) != std::string::npos)
        return window;
    return std::nullopt;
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

// The wait status of the child `pid` when it ended within `bound` (it is collected then).
inline std::optional<int> WaitForEnd(pid_t pid, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

inline void EndIfRunning(pid_t pid) {
  if (pid <= 0 || ::waitpid(pid, nullptr, WNOHANG) != 0) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace tolvar::shell::test
