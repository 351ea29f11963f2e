// Starts a program and watches the X server from outside: the time until its window of the
// given title is mapped, until that window is first drawn, and the program's resident memory
// once it is shown, and the processor time it had spent until drawn. Prints one line:
// "mapped_ms=... drawn_ms=... cpu_ms=... rss_kib=...".
//
//   startup_watch [--settle MS] [--timeout MS] TITLE PROGRAM [ARGUMENT...]

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::optional<long> ResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return std::nullopt;
}

// Time on a processor, summed over the program's threads, from the scheduler's statistics: finer
// and steadier than the wall clock on a busy machine.
std::optional<double> ProcessorMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return std::nullopt;
  double ns = 0;
  while (const dirent* task = readdir(dir)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream schedstat(tasks + "/" + task->d_name + "/schedstat");
    double onCpu = 0;
    if (schedstat >> onCpu) ns += onCpu;
  }
  closedir(dir);
  return ns / 1e6;
}

std::string WindowTitle(xcb_connection_t* x, xcb_window_t window, xcb_atom_t utf8Name,
                        xcb_atom_t utf8String) {
  for (auto [property, type] :
       {std::pair{utf8Name, utf8String},
        std::pair{xcb_atom_t{XCB_ATOM_WM_NAME}, xcb_atom_t{XCB_ATOM_STRING}}}) {
    auto cookie = xcb_get_property(x, 0, window, property, type, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x, cookie, nullptr), &std::free);
    if (reply && xcb_get_property_value_length(reply.get()) > 0) {
      return {static_cast<const char*>(xcb_get_property_value(reply.get())),
              static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }
  }
  return {};
}

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  auto cookie = xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(x, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

int Usage() {
  std::fprintf(stderr,
               "usage: startup_watch [--settle MS] [--timeout MS] TITLE PROGRAM [ARGUMENT...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int settleMs = 500;
  int timeoutMs = 20000;
  int arg = 1;
  for (; arg + 1 < argc && std::strncmp(argv[arg], "--", 2) == 0; arg += 2) {
    if (std::strcmp(argv[arg], "--settle") == 0) {
      settleMs = std::atoi(argv[arg + 1]);
    } else if (std::strcmp(argv[arg], "--timeout") == 0) {
      timeoutMs = std::atoi(argv[arg + 1]);
    } else {
      return Usage();
    }
  }
  if (argc - arg < 2) return Usage();
  const std::string title = argv[arg];
  char** program = argv + arg + 1;

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "startup_watch: cannot open the display\n");
    return 1;
  }
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
  if (damage == nullptr || !damage->present) {
    std::fprintf(stderr, "startup_watch: the X server has no DAMAGE extension\n");
    return 1;
  }
  xcb_discard_reply(
      x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION).sequence);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const xcb_atom_t utf8Name = Atom(x, "_NET_WM_NAME");
  const xcb_atom_t utf8String = Atom(x, "UTF8_STRING");
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  // A round trip, so the server watches the root before the program starts.
  std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(program[0], program);
    _exit(127);
  }

  std::optional<double> mappedMs;
  std::optional<double> drawnMs;
  std::optional<double> cpuMs;
  xcb_window_t shown = XCB_NONE;
  pollfd watched{xcb_get_file_descriptor(x), POLLIN, 0};
  while (!drawnMs && MillisecondsSince(start) < timeoutMs) {
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (event == nullptr) {
      if (xcb_connection_has_error(x)) break;
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::fprintf(stderr, "startup_watch: %s ended before its window was drawn\n", program[0]);
        return 1;
      }
      poll(&watched, 1, 10);
      continue;
    }
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      // Watched from its creation, so no drawing right after the map can be missed.
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      if (created->parent == root) {
        xcb_damage_create(x, xcb_generate_id(x), created->window,
                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(x);
      }
    } else if (type == XCB_MAP_NOTIFY && !mappedMs) {
      const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
      const double at = MillisecondsSince(start);
      if (mapped->event == root && WindowTitle(x, mapped->window, utf8Name, utf8String) == title) {
        mappedMs = at;
        shown = mapped->window;
      }
    } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && mappedMs) {
      const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (drawn->drawable == shown) {
        drawnMs = MillisecondsSince(start);
        cpuMs = ProcessorMs(pid);
      }
    }
    std::free(event);
  }

  std::optional<long> rss;
  if (drawnMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    rss = ResidentKib(pid);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  xcb_disconnect(x);
  if (!drawnMs || !cpuMs || !rss) {
    std::fprintf(stderr, "startup_watch: no window \"%s\" %s within %d ms\n", title.c_str(),
                 mappedMs ? "was drawn" : "was mapped", timeoutMs);
    return 1;
  }
  std::printf("mapped_ms=%.1f drawn_ms=%.1f cpu_ms=%.1f rss_kib=%ld\n", *mappedMs, *drawnMs, *cpuMs,
              *rss);
  return 0;
}
