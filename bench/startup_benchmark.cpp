// How long the game takes to put its window on the screen, and how much memory it holds then, each against a bare Qt
// window of the same size started in the same run; with a private sound server and with none at all.
//
// Runs its own Xvfb and PulseAudio. The game is started from a folder holding only the program and its library:
// no cue, so that nothing but start-up itself is measured. TARVELLO_BENCH_OTHER_GAME names a second build of the
// game to measure beside it (another audio stack, say). The bare window with SDL2 linked in shows what loading the
// sound library alone costs, and the bare window with one label what Qt needs before any window can show a word: the
// font configuration read, a font found and opened, the text shaped.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, int stdoutFd = -1) {
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto name = entry.substr(0, entry.find('='));
    if (!env.count(name)) envText.push_back(entry);
  }
  for (const auto& [name, value] : env)
    if (!value.empty()) envText.push_back(name + "=" + value);
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (stdoutFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
    throw std::runtime_error("cannot start " + argv[0]);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void Kill(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The private display and sound server, started once for the whole run.
struct Desk {
  fs::path dir;
  std::string display;
  std::string pulseSocket;
  pid_t xvfb = 0, pulse = 0;
  xcb_connection_t* x = nullptr;
  fs::path gameFolder, otherGameFolder;

  Desk() {
    char templ[] = "/tmp/tarvello-startup-XXXXXX";
    dir = mkdtemp(templ);
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {});
    close(fds[1]);
    char buf[32] = {};
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0 || read(fds[0], buf, sizeof buf - 1) <= 0) throw std::runtime_error("no Xvfb");
    close(fds[0]);
    display = ":" + std::string(buf, std::strcspn(buf, "\n"));
    x = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(x)) throw std::runtime_error("cannot reach Xvfb");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    fs::create_directories(dir / "run");
    pulseSocket = (dir / "pulse.sock").string();
    pulse = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                   "--load=module-null-sink sink_name=bench",
                   "--load=module-native-protocol-unix auth-anonymous=1 socket=" + pulseSocket},
                  {{"XDG_RUNTIME_DIR", (dir / "run").string()}, {"HOME", dir.string()}});
    for (int i = 0; i < 200 && !fs::exists(pulseSocket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (!fs::exists(pulseSocket)) throw std::runtime_error("no PulseAudio");

    gameFolder = Stage("game", TARVELLO_GAME_PROGRAM);
    if (const char* other = std::getenv("TARVELLO_BENCH_OTHER_GAME")) otherGameFolder = Stage("other", other);
  }
  ~Desk() {
    if (x) xcb_disconnect(x);
    Kill(pulse);
    Kill(xvfb);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  fs::path Stage(const std::string& name, const fs::path& program) {
    const fs::path folder = dir / name;
    fs::create_directories(folder);
    fs::copy_file(program, folder / "tarvello");
    fs::copy_file(fs::path(TARVELLO_GAME_PROGRAM).parent_path() / "puzzle.tarvello", folder / "puzzle.tarvello");
    return folder;
  }

  // Starts the program and waits until it maps a window; how long that took and its resident memory then.
  std::pair<double, long> Launch(const fs::path& program, bool soundServer) {
    while (xcb_generic_event_t* stale = xcb_poll_for_event(x)) free(stale);
    const std::map<std::string, std::string> env = {
        {"DISPLAY", display},
        {"QT_QPA_PLATFORM", "xcb"},
        {"XDG_RUNTIME_DIR", (dir / "run").string()},
        {"HOME", dir.string()},
        // Without a server the sound library finds nothing to connect to, and this machine has no sound card.
        {"PULSE_SERVER", soundServer ? "unix:" + pulseSocket : "unix:" + (dir / "none.sock").string()},
        {"SDL_AUDIODRIVER", ""},
    };
    const auto start = Clock::now();
    const pid_t pid = Spawn({program.string()}, env);
    const int fd = xcb_get_file_descriptor(x);
    long rss = -1;
    std::optional<double> shown;
    while (!shown) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20000) <= 0) break;
      while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY && !shown) {
          rss = ResidentKiB(pid);
          shown = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        free(e);
      }
      if (xcb_connection_has_error(x)) break;
    }
    Kill(pid);
    if (!shown) throw std::runtime_error(program.string() + " showed no window");
    return {*shown, rss};
  }
};

Desk& TheDesk() {
  static Desk desk;
  return desk;
}

enum class Measured { Game, OtherGame, BareWindowWithSdl, BareWindowWithOneLabel };

// Each iteration starts the bare window and the measured program in turn, so that both see the same state of the
// machine.
void StartUp(benchmark::State& state, bool soundServer, Measured measured) {
  Desk& desk = TheDesk();
  const fs::path bare = TARVELLO_BARE_WINDOW;
  if (measured == Measured::OtherGame && desk.otherGameFolder.empty()) {
    state.SkipWithError("TARVELLO_BENCH_OTHER_GAME is not set");
    return;
  }
  const fs::path game = measured == Measured::BareWindowWithSdl        ? fs::path(TARVELLO_BARE_WINDOW_WITH_SDL)
                        : measured == Measured::BareWindowWithOneLabel ? fs::path(TARVELLO_BARE_WINDOW_WITH_LABEL)
                        : measured == Measured::OtherGame              ? desk.otherGameFolder / "tarvello"
                                                                       : desk.gameFolder / "tarvello";
  double bareMs = 0, gameMs = 0;
  double bareKiB = 0, gameKiB = 0;
  for (auto _ : state) {
    const auto [bm, bk] = desk.Launch(bare, soundServer);
    const auto [gm, gk] = desk.Launch(game, soundServer);
    bareMs += bm;
    gameMs += gm;
    bareKiB += static_cast<double>(bk);
    gameKiB += static_cast<double>(gk);
    state.SetIterationTime(gm / 1000.0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = bareMs / n;
  state.counters["game_ms"] = gameMs / n;
  state.counters["shown_ratio"] = gameMs / bareMs;
  state.counters["bare_MiB"] = bareKiB / n / 1024;
  state.counters["game_MiB"] = gameKiB / n / 1024;
  state.counters["rss_ratio"] = gameKiB / bareKiB;
}

#define TARVELLO_STARTUP(name, server, measured) \
  BENCHMARK_CAPTURE(StartUp, name, server, measured)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond)
TARVELLO_STARTUP(WithSoundServer, true, Measured::Game);
TARVELLO_STARTUP(WithoutSoundServer, false, Measured::Game);
TARVELLO_STARTUP(OtherGameWithSoundServer, true, Measured::OtherGame);
TARVELLO_STARTUP(OtherGameWithoutSoundServer, false, Measured::OtherGame);
TARVELLO_STARTUP(BareWindowWithSdlWithSoundServer, true, Measured::BareWindowWithSdl);
TARVELLO_STARTUP(BareWindowWithSdlWithoutSoundServer, false, Measured::BareWindowWithSdl);
TARVELLO_STARTUP(BareWindowWithOneLabelWithSoundServer, true, Measured::BareWindowWithOneLabel);
TARVELLO_STARTUP(BareWindowWithOneLabelWithoutSoundServer, false, Measured::BareWindowWithOneLabel);

}  // namespace

BENCHMARK_MAIN();
