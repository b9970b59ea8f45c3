// Speed of long computer-against-computer series through the built program, as a player
// would run them: the program plays in a fresh folder of its own through its plain
// transcript front end, its learned-data files growing with every won game, so the figures
// show how the reading of those files weighs on later games.
//
//   zantrix_series_bench <zantrix executable> [--games N] [--chunk C] [--seed-dir DIR]
//                        [--timeout SECONDS]
//
// N games are played as N/C series of C games each; one line is printed per series.
// --help prints the options.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kLearnedFiles[] = {"ZNTRXB7X6DATA1.TXT", "ZNTRXB7X6DATA2.TXT"};
// The last words of the summary's question: when they arrive, the series is over and the
// program waits for the answer.
constexpr std::string_view kSummaryPrompt = "FOR A NEW GAME OR (Q) TO QUIT! ? ";
// The summary line with the series' counts, which ends with "  GAMES = <n>".
constexpr std::string_view kCountsLine = "WINS(O) =";
constexpr std::string_view kGamesCount = "GAMES =";

constexpr const char* kUsage =
    "usage: zantrix_series_bench <zantrix executable> [--games N] [--chunk C] [--seed-dir DIR]\n"
    "                            [--timeout SECONDS]\n"
    "Plays N games of the computer against itself through the program, in a temporary folder\n"
    "of its own, as series of C games each; prints a line per series, then the totals.\n"
    "  --games N          the games in all (2000)\n"
    "  --chunk C          the games of each series (500, or N when N is smaller); N must be a\n"
    "                     multiple of C\n"
    "  --seed-dir DIR     start from copies of the learned-data files in DIR\n"
    "  --timeout SECONDS  the longest a series may take (600)\n"
    "  --help             print this and stop\n";
constexpr long long kDefaultChunk = 500;

struct Options {
  std::string executable;
  long long games = 2000;
  long long chunk = 0;  // 0: not given
  std::string seed_dir;
  double timeout_seconds = 600;
  bool help = false;
};

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

long long parse_count(std::string_view name, std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value <= 0)
    fail(std::string(name) + " needs a whole number above 0, not '" + std::string(text) + "'");
  return value;
}

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    }
    if (!arg.starts_with("--")) {
      if (!options.executable.empty()) fail("more than one executable given: " + std::string(arg));
      options.executable = arg;
      continue;
    }
    if (i + 1 == argc) fail(std::string(arg) + " needs a value");
    const std::string_view value = argv[++i];
    if (arg == "--games")
      options.games = parse_count(arg, value);
    else if (arg == "--chunk")
      options.chunk = parse_count(arg, value);
    else if (arg == "--timeout")
      options.timeout_seconds = static_cast<double>(parse_count(arg, value));
    else if (arg == "--seed-dir")
      options.seed_dir = value;
    else
      fail("unknown option " + std::string(arg));
  }
  if (options.executable.empty()) {
    const std::string usage = kUsage;
    fail("no executable given\n" + usage.substr(0, usage.size() - 1));
  }
  if (options.chunk == 0) options.chunk = std::min(options.games, kDefaultChunk);
  if (options.games % options.chunk != 0)
    fail("--games (" + std::to_string(options.games) + ") must be a multiple of --chunk (" +
         std::to_string(options.chunk) + ")");
  return options;
}

volatile sig_atomic_t interrupted = 0;
extern "C" void on_interrupt(int) { interrupted = 1; }

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = "/tmp/zantrix_series_bench.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      fail("cannot make a temporary folder: " + std::string(std::strerror(errno)));
    path_ = pattern;
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The child and its folder go away however the run ends, so no half-run is left behind.
class Run {
 public:
  explicit Run(const Options& options) {
    if (!options.seed_dir.empty()) copy_seed_files(options.seed_dir);
    const fs::path program = temporary_.path() / "zantrix";
    fs::copy_file(options.executable, program);
    fs::permissions(program, fs::perms::owner_all);
    start(program);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run() {
    if (to_child_ >= 0) close(to_child_);
    if (from_child_ >= 0) close(from_child_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Sends answers; the program reads them when it asks.
  void send(std::string_view keys) {
    while (!keys.empty()) {
      const ssize_t n = write(to_child_, keys.data(), keys.size());
      if (interrupted) fail("interrupted");
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) fail("the program stopped taking input: " + std::string(std::strerror(errno)));
      keys.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  void close_input() {
    close(to_child_);
    to_child_ = -1;
  }

  // Reads the transcript up to the next summary question and returns the series' game count
  // the summary showed. The transcript is dropped as it comes; only the current line is kept.
  long long read_to_summary(Clock::time_point deadline) {
    long long games_shown = -1;
    for (;;) {
      const std::string_view bytes = read_some(deadline);
      if (bytes.empty()) fail("the program ended before the series' summary" + exit_description());
      for (char byte : bytes) {
        if (byte == '\n' || byte == '\f') {
          if (line_.find(kCountsLine) != std::string::npos) games_shown = games_count(line_);
          line_.clear();
        } else if (line_.size() < kMaxLine) {
          line_ += byte;
        }
      }
      if (line_.ends_with(kSummaryPrompt)) {
        line_.clear();
        if (games_shown < 0) fail("the summary showed no game count");
        return games_shown;
      }
    }
  }

  // Reads to the end of the transcript, then collects the program's exit.
  rusage finish(Clock::time_point deadline) {
    while (!read_some(deadline).empty()) {
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, 0, &usage) < 0) fail("cannot wait for the program: " + std::string(std::strerror(errno)));
    pid_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("the program ended badly" + describe(status));
    return usage;
  }

  std::uintmax_t file_size(const char* name) const {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(temporary_.path() / name, error);
    return error ? 0 : size;
  }

 private:
  static constexpr std::size_t kMaxLine = 512;

  static long long games_count(std::string_view line) {
    const std::size_t at = line.find(kGamesCount);
    if (at == std::string_view::npos) fail("the summary's counts show no game count");
    std::string_view count = line.substr(at + kGamesCount.size());
    while (count.starts_with(' ')) count.remove_prefix(1);
    while (count.ends_with(' ')) count.remove_suffix(1);
    return parse_count("the summary's game count", count);
  }

  void copy_seed_files(const fs::path& seed_dir) {
    bool copied = false;
    for (const char* name : kLearnedFiles) {
      if (!fs::exists(seed_dir / name)) continue;
      fs::copy_file(seed_dir / name, temporary_.path() / name);
      copied = true;
    }
    if (!copied) fail("--seed-dir " + seed_dir.string() + " holds no learned-data file");
  }

  void start(const fs::path& program) {
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
      fail("cannot make pipes: " + std::string(std::strerror(errno)));
    pid_ = fork();
    if (pid_ < 0) fail("cannot start the program: " + std::string(std::strerror(errno)));
    if (pid_ == 0) {
      if (dup2(input[0], STDIN_FILENO) < 0 || dup2(output[1], STDOUT_FILENO) < 0 ||
          chdir(temporary_.path().c_str()) != 0)
        _exit(127);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(input[0]);
    close(output[1]);
    to_child_ = input[1];
    from_child_ = output[0];
  }

  // Returns the next bytes of the transcript, or nothing at its end.
  std::string_view read_some(Clock::time_point deadline) {
    for (;;) {
      if (interrupted) fail("interrupted");
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) fail("a series took longer than the timeout");
      pollfd ready{from_child_, POLLIN, 0};
      const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left, 1000)));
      if (polled < 0 && errno != EINTR) fail("cannot wait for the transcript: " + std::string(std::strerror(errno)));
      if (polled <= 0) continue;
      const ssize_t n = read(from_child_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail("cannot read the transcript: " + std::string(std::strerror(errno)));
      return {buffer_.data(), static_cast<std::size_t>(n)};
    }
  }

  std::string exit_description() {
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return "";
    pid_ = -1;
    return describe(status);
  }

  static std::string describe(int status) {
    if (WIFEXITED(status)) return " (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
    if (WIFSIGNALED(status)) return " (killed by signal " + std::to_string(WTERMSIG(status)) + ")";
    return "";
  }

  // First, so it is made before and removed after everything else.
  TemporaryFolder temporary_;
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::array<char, 64 * 1024> buffer_{};
  std::string line_;
};

double seconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

double cpu_seconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void run(const Options& options) {
  // Without restarts, so an interrupt wakes the wait for the transcript and the run cleans up.
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);

  Run child(options);
  const auto timeout =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.timeout_seconds));
  const long long chunks = options.games / options.chunk;
  const std::string series_answers = "\n" + std::to_string(options.chunk) + "\n1\n2\n\n";

  std::printf("%5s %7s %9s %9s %18s %18s\n", "chunk", "games", "seconds", "games/s", kLearnedFiles[0],
              kLearnedFiles[1]);
  const Clock::time_point start = Clock::now();
  Clock::time_point chunk_start = start;
  for (long long chunk = 1; chunk <= chunks; ++chunk) {
    // Start prompt, games, play speed, computer against itself, match openings.
    child.send(series_answers);
    const long long shown = child.read_to_summary(chunk_start + timeout);
    const Clock::time_point chunk_end = Clock::now();
    if (shown != options.chunk)
      fail("the summary shows " + std::to_string(shown) + " games, not " + std::to_string(options.chunk));
    const double seconds = seconds_between(chunk_start, chunk_end);
    std::printf("%5lld %7lld %9.3f %9.2f %18ju %18ju\n", chunk, options.chunk, seconds,
                static_cast<double>(options.chunk) / seconds, child.file_size(kLearnedFiles[0]),
                child.file_size(kLearnedFiles[1]));
    std::fflush(stdout);
    // Enter starts the next series; after the last, Q and a key for the end prompt.
    child.send(chunk < chunks ? "\n" : "q\nx");
    chunk_start = chunk_end;
  }
  const double total = seconds_between(start, chunk_start);
  child.close_input();
  const rusage usage = child.finish(Clock::now() + timeout);
  std::printf("total: %lld games in %.3f s = %.2f games/s; program CPU %.3f s; program peak resident memory %ld KiB\n",
              options.games, total, static_cast<double>(options.games) / total, cpu_seconds(usage), usage.ru_maxrss);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = parse_options(argc, argv);
    if (options.help) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    run(options);
    return 0;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "zantrix_series_bench: %s\n", error.what());
    return 1;
  }
}
