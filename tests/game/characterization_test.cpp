// Whole sessions of the program on the in-memory platform, compared byte for byte with
// recorded expectations: every screen, the four files, the problems reported, the restarts
// and how the program ended. They pin today's behaviour so that a reshaping of the code
// shows at once where it changed anything.
//
// To re-record after a deliberate change of behaviour, run the test with ZANTRIX_RECORD=1:
//   ZANTRIX_RECORD=1 build/zantrix_tests --gtest_filter='Recording.*'
// (a filter such as 'Recording.*/two_humans' re-records one session),
// then read the change with `git diff tests/game/characterization/`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/series.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

const std::filesystem::path kFolder = std::filesystem::path(ZANTRIX_TESTS_DIR) / "game" / "characterization";

// The files the game keeps; each is shown in every expectation, present or not.
const char* const kGameFiles[]{"ZNTRXB7X6DATA1.TXT", "ZNTRXB7X6DATA2.TXT", "LASTGAMESSAVED.TXT", "LASTBOARDSSAVED.TXT"};

struct Session {
  std::string name;  // the expectation's file name, without ".txt"
  // The test's own name, short enough that ctest's line for it fits a terminal's width.
  std::string test_name;
  std::string about;  // what the session shows, for the reader of the expectation
  double clock;       // the time of day, frozen for the whole session
  std::vector<std::string> entries;
  // Files present before the start: store name -> seed file under characterization/seeds/.
  std::map<std::string, std::string> seeds;
  std::set<std::string> failing;
};

struct SessionResult {
  std::string transcript;
  std::map<std::string, std::string> files;
  std::vector<std::string> problems;
  int restarts = 0;
  std::optional<int> exit_code;  // none when the program returned, which it must not
  std::size_t entries_left = 0;
  bool script_ran_out = false;
};

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The one place that drives the program: a change of main_program's signature is made here.
SessionResult run_session(const Session& session) {
  FakePlatform platform;
  platform.clock = session.clock;
  for (const auto& [name, seed] : session.seeds) platform.file_store.files[name] = read_file(kFolder / "seeds" / seed);
  platform.file_store.failing = session.failing;
  platform.entries.assign(session.entries.begin(), session.entries.end());
  const auto game = std::make_unique<Game>();
  SessionResult result;
  try {
    main_program(*game, platform);
  } catch (const ProgramExit& exit) {
    result.exit_code = exit.exit_code;
  }
  result.transcript = platform.transcript;
  result.files = platform.file_store.files;
  result.problems = platform.problems;
  result.restarts = platform.restarts;
  result.entries_left = platform.entries.size();
  result.script_ran_out = platform.stopped;
  return result;
}

// Bytes as readable lines: "\n" ends a line, a backslash and every other control byte are
// escaped, and a form feed ("\f") also ends the shown line, so each screen starts on a line
// of its own. A last line without its line end is marked.
std::string shown(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += '\n';
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\f') {
      out += "\\f\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (u < 0x20 || u >= 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() != '\n') out += "\\ (no line end)\n";
  return out;
}

// The section header of every part of an expectation.
std::string section(const std::string& title) { return "=== " + title + "\n"; }

std::string expectation(const Session& session, const SessionResult& result) {
  std::ostringstream out;
  out << "# Recorded session " << session.name << ": " << session.about << "\n";
  out << "# Re-record with ZANTRIX_RECORD=1 (see tests/game/characterization_test.cpp).\n";
  out << section("clock") << std::setprecision(17) << session.clock << "\n";
  out << section("entries (" + std::to_string(session.entries.size()) + ", one a line)");
  for (const std::string& entry : session.entries) out << shown(entry + "\n");
  out << section("files at the start");
  for (const auto& [name, seed] : session.seeds) out << name << " from seeds/" << seed << "\n";
  for (const std::string& name : session.failing) out << name << " refuses every write\n";
  out << section("end");
  if (result.exit_code) {
    out << "program exit, code " << *result.exit_code << "\n";
  } else {
    out << "main_program returned\n";
  }
  // The label, like the sessions' descriptions, is written as the recordings hold it.
  out << "window closed (script ran out): " << (result.script_ran_out ? "yes" : "no") << "\n";
  out << "entries left unread: " << result.entries_left << "\n";
  out << "restarts: " << result.restarts << "\n";
  out << section("problems reported (" + std::to_string(result.problems.size()) + ")");
  for (const std::string& problem : result.problems) out << shown(problem + "\n");
  // No sizes in the headers: a changed file then differs first where its bytes do.
  for (const char* name : kGameFiles) {
    const auto file = result.files.find(name);
    if (file == result.files.end()) {
      out << section(std::string("file ") + name + ": none");
    } else {
      out << section(std::string("file ") + name + (file->second.empty() ? " (empty)" : "")) << shown(file->second);
    }
  }
  for (const auto& [name, bytes] : result.files)
    if (std::find(std::begin(kGameFiles), std::end(kGameFiles), name) == std::end(kGameFiles))
      out << section("other file " + name) << shown(bytes);
  out << section("transcript (a line ending in \\f is a clear)") << shown(result.transcript);
  return out.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first differing line with a few lines around it, the section it lies in and, inside
// the transcript, the screen number (counted by clears).
std::string first_difference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = lines_of(expected);
  const std::vector<std::string> got = lines_of(actual);
  std::size_t at = 0;
  while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
  std::string where = "(before the first section)";
  int screen = 0;
  for (std::size_t i = 0; i < at && i < got.size(); ++i) {
    if (got[i].rfind("=== ", 0) == 0) {
      where = got[i];
      screen = 0;
    }
    if (got[i].size() >= 2 && got[i].compare(got[i].size() - 2, 2, "\\f") == 0) ++screen;
  }
  std::ostringstream out;
  out << "first difference at line " << at + 1 << ", in " << where;
  if (where.rfind("=== transcript", 0) == 0) out << ", screen " << screen;
  out << " (expected " << want.size() << " lines, got " << got.size() << ")\n";
  const std::size_t from = at >= 3 ? at - 3 : 0;
  const auto show = [&](const char* title, const std::vector<std::string>& lines) {
    out << title << ":\n";
    for (std::size_t i = from; i < std::min(lines.size(), at + 4); ++i)
      out << (i == at ? ">> " : "   ") << std::setw(7) << i + 1 << " |" << lines[i] << "\n";
  };
  show("expected", want);
  show("actual", got);
  return out.str();
}

bool recording() {
  const char* record = std::getenv("ZANTRIX_RECORD");
  return record && std::string(record) == "1";
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// Script parts: the start-up answers of a series (start, games, speed, game type) and a
// draw of human vs human, X first, that fills the board without a four.
std::vector<std::string> series(const std::string& games, const std::string& type) { return {"", games, "1", type}; }
const std::vector<std::string> kFullBoardDraw = words(
    "D1 D2 D3 D4 D5 D6 C1 C2 C3 C4 C5 C6 E1 E2 E3 E4 E5 E6 A1 B1 B2 B3 B4 B5 B6 F1 F2 F3 F4 F5 F6 A2 A3 A4 A5 A6 "
    "G1 G2 G3 G4 G5 G6");

const std::vector<Session>& sessions() {
  static const std::vector<Session> all{
      {"startup_answers_refused",
       "refused_answers",
       "refused and corrected answers to every start-up question, then the window closes at the first move",
       1000.0,
       {"go", "0", "-3", "abc", "5\b2", "-1", "", "0", "5", "-1", "x", "", "1", "x", "m", "", "z", "", "o"},
       {},
       {}},
      {"human_o_vs_computer_match",
       "human_o_match",
       "human O against the computer, match openings, refused and accepted moves, two games",
       43200.0,
       joined({series("2", "1"),
               {"", "O"},
               // Game 1, O first: D1, then refused entries (occupied, not yet playable,
               // garbage, lower case beyond the board, empty), then lower-case moves.
               words("D1 D1 D3 zz 1D H1 h1 d7"),
               {""},
               words("d2 d3 D5 D6 A1 A2"),
               // Game 2, the computer first; C3, A4 and G5 are taken by then and refused.
               words("D1 F1 C1 C2 B4 C3 C4 D2 E3 F2 F3 G2 G4 A2 A3 A4 A5 G5 G6 E6 A6 B6 C6 D4"),
               {"Q"}}),
       {},
       {}},
      {"computer_vs_computer_match",
       "computers_match",
       "the computer against itself, match openings, three games",
       43200.0,
       joined({series("3", "2"), {"", "Q"}}),
       {},
       {}},
      {"computer_vs_computer_risky",
       "computers_risky",
       "the computer against itself, risky openings, three games",
       20000.0,
       joined({series("3", "2"), {"R", "Q"}}),
       {},
       {}},
      {"random_vs_computer_match",
       "random_o_match",
       "random O against the computer, match openings, three games",
       50000.0,
       joined({series("3", "3"), {"", "q"}}),
       {},
       {}},
      {"random_vs_computer_risky",
       "random_o_risky",
       "random O against the computer, risky openings, three games",
       70000.0,
       joined({series("3", "3"), {"r", "Q"}}),
       {},
       {}},
      {"human_vs_human",
       "two_humans",
       "two humans: a full-board draw with refused moves, then an O win; quit with q",
       10000.0,
       joined({series("2", "4"),
               {"X", "D1", "D2"},
               {"D2", "d9", "A2", " D3"},  // refused: taken, off the board, not yet playable, a blank first
               std::vector<std::string>(kFullBoardDraw.begin() + 2, kFullBoardDraw.end()),
               words("A1 B1 A2 B2 A3 B3 A4"),
               {"q"}}),
       {},
       {}},
      {"computer_long_series",
       "long_series",
       "the computer against itself for 24 games: later games read what earlier ones wrote",
       30000.0,
       joined({series("24", "2"), {"", "Q"}}),
       {},
       {}},
      // The seeds are the learned files computer_vs_computer_match left, played again at its
      // clock, so the recorded positions come up and the records change the moves.
      {"seeded_learned_files",
       "seeded_learned",
       "the computer against itself with both learned files holding three recorded games",
       43200.0,
       joined({series("3", "2"), {"", "Q"}}),
       {{"ZNTRXB7X6DATA1.TXT", "three_games_learned_x.txt"}, {"ZNTRXB7X6DATA2.TXT", "three_games_learned_o.txt"}},
       {}},
      // The seeds are random_vs_computer_match's learned files, with records written in every
      // line end, blanks around fields, cells and scores that are no cell or number, a huge
      // score that draws the computer's 8th move of game 1 to G1, an end-of-data byte before
      // the second game's records, and a torn last line.
      {"damaged_learned_files",
       "damaged_learned",
       "random O against the computer with learned files in odd and broken forms",
       50000.0,
       joined({series("2", "3"), {"", "Q"}}),
       {{"ZNTRXB7X6DATA1.TXT", "damaged_learned_x.txt"}, {"ZNTRXB7X6DATA2.TXT", "damaged_learned_o.txt"}},
       {}},
      {"restart_into_new_series",
       "restart",
       "a human series, Enter at the summary, a computer series, another answer but Q, then the window closes",
       15000.0,
       joined({series("1", "4"), words("X A1 B1 A2 B2 A3 B3 A4"), {""}, series("2", "2"), {"r", "no"}}),
       {},
       {}},
      {"failing_game_log",
       "failing_game_log",
       "random O against the computer while the move log refuses every write",
       25000.0,
       joined({series("2", "3"), {"", "Q"}}),
       {},
       {"LASTGAMESSAVED.TXT"}},
      {"failing_learned_x",
       "failing_learned_x",
       "the computer against itself while the X learned file refuses every write",
       35000.0,
       joined({series("2", "2"), {"", "Q"}}),
       {},
       {"ZNTRXB7X6DATA1.TXT"}},
      {"failing_board_log_and_learned_o",
       "failing_board_o",
       "random O against the computer while the board log and the O learned file refuse every write",
       45000.0,
       joined({series("2", "3"), {"R", "Q"}}),
       {},
       {"LASTBOARDSSAVED.TXT", "ZNTRXB7X6DATA2.TXT"}},
  };
  return all;
}

// gtest names a failing case by this instead of the struct's bytes.
void PrintTo(const Session& session, std::ostream* out) { *out << session.name; }

class Recording : public ::testing::TestWithParam<Session> {};

TEST_P(Recording, Replays) {
  const Session& session = GetParam();
  const std::string actual = expectation(session, run_session(session));
  const std::filesystem::path path = kFolder / (session.name + ".txt");
  if (recording()) {
    std::ofstream out(path, std::ios::binary);
    out << actual;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing; record it with ZANTRIX_RECORD=1";
  const std::string expected = read_file(path);
  if (expected != actual)
    ADD_FAILURE() << session.name << " changed (re-record with ZANTRIX_RECORD=1 if the change is meant); "
                  << first_difference(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(, Recording, ::testing::ValuesIn(sessions()),
                         [](const ::testing::TestParamInfo<Session>& session) { return session.param.test_name; });

// A session dropped from the table must take its recording along, or the folder would keep
// an expectation nothing checks.
TEST(CharacterizationFiles, EveryRecordingBelongsToASession) {
  std::set<std::string> names;
  for (const Session& session : sessions()) EXPECT_TRUE(names.insert(session.name).second) << session.name << " twice";
  for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
    if (entry.path().extension() != ".txt") continue;
    EXPECT_TRUE(names.count(entry.path().stem().string())) << entry.path() << " has no session";
  }
}

}  // namespace
}  // namespace zantrix
