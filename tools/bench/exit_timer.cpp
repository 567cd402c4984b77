// Times how promptly a program ends once its window is closed: it starts the
// program, waits for its window to be shown and for it to settle (the music
// playing), asks the window to close as a window manager does when the player
// presses Alt+F4 (WM_DELETE_WINDOW), and prints the milliseconds from that
// request to the process's end.
//
// usage: vozi-bench-exit-timer SETTLE_MS PROGRAM [ARGUMENTS...]
// Needs an X display (DISPLAY); tools/exit_time.sh runs it many times.
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The process that owns a window, as the toolkit announces it.
pid_t ownerOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
      nullptr));
  if (!reply || xcb_get_property_value_length(reply.get()) != 4) return 0;
  return static_cast<pid_t>(*static_cast<std::uint32_t*>(xcb_get_property_value(reply.get())));
}

// The shown top-level window of the process, or none yet. Menus and tooltips
// are override-redirect and never the window the player closes.
xcb_window_t shownWindowOf(xcb_connection_t* connection, xcb_window_t root, pid_t pid,
                           xcb_atom_t pidAtom) {
  const ReplyPtr<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
  if (!tree) return xcb_window_t{XCB_WINDOW_NONE};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, children[i]), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
        attributes->override_redirect)
      continue;
    if (ownerOf(connection, children[i], pidAtom) == pid) return children[i];
  }
  return XCB_WINDOW_NONE;
}

void askToClose(xcb_connection_t* connection, xcb_window_t window) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = internAtom(connection, "WM_PROTOCOLS");
  event.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

bool stillRunning(pid_t pid) {
  return waitpid(pid, nullptr, WNOHANG) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fputs("usage: vozi-bench-exit-timer SETTLE_MS PROGRAM [ARGUMENTS...]\n", stderr);
    return 2;
  }
  const auto settle = std::chrono::milliseconds(std::strtol(argv[1], nullptr, 10));
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::fputs("no X display\n", stderr);
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t pidAtom = internAtom(connection, "_NET_WM_PID");

  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }

  xcb_window_t window = XCB_WINDOW_NONE;
  const auto giveUp = Clock::now() + std::chrono::seconds(30);
  while (window == XCB_WINDOW_NONE) {
    if (!stillRunning(pid) || Clock::now() > giveUp) {
      std::fputs("the program showed no window\n", stderr);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    window = shownWindowOf(connection, root, pid, pidAtom);
  }
  std::this_thread::sleep_for(settle);

  askToClose(connection, window);
  const Clock::time_point asked = Clock::now();
  int status = 0;
  waitpid(pid, &status, 0);
  const std::chrono::duration<double, std::milli> took = Clock::now() - asked;
  std::printf("%.1f\n", took.count());
  xcb_disconnect(connection);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
