// Verifies that every game of the committed list and every entry of the table it expands to
// keeps the invariants of the built-in table, whatever games the list holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board_text.hpp"
#include "board/lines.hpp"
#include "support/boards.hpp"
#include "support/builtin_game_list.hpp"

namespace zantrix {
namespace {

using testing_support::builtin_game_list;
using testing_support::builtin_won_games;
using Count = long long;

// Which position an entry holds: the one before X's move, that exchanged, the one two before
// (before the opponent's move before it), or that exchanged.
enum class Kind { before, before_exchanged, two_before, two_before_exchanged };

// One game's slice of the flat table: its entries run from first_entry for size places.
struct Record {
  WonGame moves;
  std::size_t first_entry;  // 0-based into the table
  int size;
};

// kind and on_top run parallel to table, one element per entry, so the three must grow together.
struct TableFacts {
  std::vector<Record> records;
  std::vector<PatternEntry> table;
  std::vector<Kind> kind;
  std::vector<bool> on_top;  // the entry's move of X lies directly on O's move before it
};

// The winner X makes the last move, so an odd number of moves means X also made the first.
bool x_first(const WonGame& g) { return g.size() % 2 == 1; }

// Cell `upper` lies directly on cell `lower`, in the same column.
bool directly_on(Cell upper, Cell lower) { return upper.index() == lower.index() + 1 && upper.row() != 1; }

// Cells count up each column from row 1, so index + 1 is the cell above and index - 1 the cell
// below.
std::size_t index_of(Cell c) { return static_cast<std::size_t>(c.index()); }

// Expands the whole list on the first call and hands the same result to every later caller.
const TableFacts& facts() {
  static const TableFacts f = [] {
    TableFacts t;
    for (WonGame& g : builtin_won_games()) {
      const std::vector<PatternEntry> rec = expand_game_record(g);
      // first_entry is the table's length before this game's entries are appended, so the insert
      // has to stay after this line.
      t.records.push_back({g, t.table.size(), static_cast<int>(rec.size())});
      for (std::size_t i = 0; i < rec.size(); ++i) {
        const std::size_t slot = i % 3;
        // Entries come in threes per move of X. When X began, an even number of pieces stands
        // before X's move, so that position has an exchanged twin and the odd one two before
        // appears only exchanged. When O began it is the other way round: the odd position stands
        // alone and the even one two before has the twin.
        t.kind.push_back(slot == 0    ? Kind::before
                         : slot == 2  ? Kind::two_before_exchanged
                         : x_first(g) ? Kind::before_exchanged
                                      : Kind::two_before);
        // The threes run back from the winning move: in a game of 7 moves, entries 0 to 2 belong
        // to move 7, 3 to 5 to move 5 and 6 to 8 to move 3.
        const int m = static_cast<int>(g.size()) - 2 * static_cast<int>(i / 3);  // the move of X, 1-based
        t.on_top.push_back(m >= 2 &&
                           directly_on(g[static_cast<std::size_t>(m - 1)], g[static_cast<std::size_t>(m - 2)]));
      }
      t.table.insert(t.table.end(), rec.begin(), rec.end());
    }
    return t;
  }();
  return f;
}

int pieces(const std::string& p) {
  return static_cast<int>(std::count_if(p.begin(), p.end(), [](char c) { return c != '#'; }));
}

bool four_in_a_row(const std::string& p) {
  for (const Line& line : kLines) {
    const char c = p[index_of(line.cells[0])];
    // Four blanks are equal too, so lines starting on a blank must be skipped.
    if (c == '#') continue;
    if (std::all_of(line.cells.begin(), line.cells.end(), [&](Cell k) { return p[index_of(k)] == c; })) return true;
  }
  return false;
}

// Cell k must already be filled; on a blank one, lines of four blanks would be counted.
int lines_through(const std::string& p, Cell k) {
  int n = 0;
  for (const Line& line : kLines) {
    if (std::find(line.cells.begin(), line.cells.end(), k) == line.cells.end()) continue;
    if (std::all_of(line.cells.begin(), line.cells.end(), [&](Cell j) { return p[index_of(j)] == p[index_of(k)]; }))
      ++n;
  }
  return n;
}

bool gravity(const std::string& p) {
  for (int c = 0; c < kColumns; ++c)
    for (int r = 2; r <= kRows; ++r)
      if (p[index_of(Cell::at(c, r))] != '#' && p[index_of(Cell::at(c, r - 1))] == '#') return false;
  return true;
}

// Tells only whether the cell has support, not whether it is empty. Row 1 is settled first because
// index - 1 would there leave the column.
bool playable_in(const std::string& p, Cell k) { return k.row() == 1 || p[index_of(k) - 1] != '#'; }

// ---- invariants: these hold for every list the program may carry ----

TEST(BuiltinGameList, EveryLineIsALegalGameWonByXAtItsLastMove) {
  const auto lines = builtin_game_list();
  ASSERT_EQ(facts().records.size(), lines.size()) << "a line of the list does not read as a legal game";
  for (const Record& r : facts().records) {
    std::string board(kCells, '#');
    const std::size_t n = r.moves.size();
    for (std::size_t t = 0; t < n; ++t) {
      const Cell k = r.moves[t];
      // With X first, moves 0, 2, 4 are X's; with O first, moves 1, 3, 5 are.
      board[index_of(k)] = ((t % 2 == 0) == x_first(r.moves)) ? 'X' : 'O';
      const bool completes = lines_through(board, k) > 0;
      // Both directions matter: the last move must complete a line, and no earlier move may.
      ASSERT_EQ(completes, t + 1 == n) << format_won_game(r.moves) << " at move " << t + 1;
    }
    ASSERT_EQ(board[index_of(r.moves.back())], 'X');
  }
}

TEST(BuiltinGameList, EveryEntryKeepsTheTableInvariants) {
  const TableFacts& f = facts();
  for (const Record& r : f.records) {
    // Starts afresh for each record, since different games may share a pair.
    std::set<std::pair<std::string, Cell>> pairs;
    for (int i = 0; i < r.size; ++i) {
      const std::size_t at = r.first_entry + static_cast<std::size_t>(i);
      const PatternEntry& e = f.table[at];
      const int n = pieces(e.pattern);
      const Count x = std::count(e.pattern.begin(), e.pattern.end(), 'X');
      const Count o = std::count(e.pattern.begin(), e.pattern.end(), 'O');
      SCOPED_TRACE(format_won_game(r.moves) + " entry " + std::to_string(i));
      ASSERT_EQ(e.pattern.size(), 42u);
      ASSERT_EQ(x + o, n);
      ASSERT_TRUE(gravity(e.pattern));
      ASSERT_FALSE(four_in_a_row(e.pattern));
      ASSERT_TRUE(n >= 1 && n <= 41);
      // X is always to move: the marks are level, or O is one ahead.
      ASSERT_TRUE(n % 2 == 0 ? x == o : o == x + 1);
      ASSERT_EQ(e.weight, r.size - i);
      ASSERT_EQ(e.pattern[index_of(e.target_cell)], '#');
      const bool as_played = f.kind[at] == Kind::before || f.kind[at] == Kind::two_before;
      // The weight follows from the piece count alone, apart from the twin's step down: 6 pieces
      // give 9 as played and 8 exchanged, 5 pieces give 7.
      ASSERT_EQ(e.weight, n % 2 == 1 ? (3 * n - 1) / 2 : as_played ? 3 * n / 2 : 3 * n / 2 - 1);
      const bool taken_back = f.kind[at] == Kind::two_before || f.kind[at] == Kind::two_before_exchanged;
      if (playable_in(e.pattern, e.target_cell)) {
        ASSERT_FALSE(taken_back && f.on_top[at]);
      } else {
        // Taking back O's move removes the piece X's move rested on, so the target hangs above a
        // blank.
        ASSERT_TRUE(taken_back && f.on_top[at]);
        ASSERT_TRUE(playable_in(e.pattern, Cell(e.target_cell.index() - 1)));  // exactly one cell too high
      }
      ASSERT_TRUE(pairs.insert({e.pattern, e.target_cell}).second) << "pair twice in one record";
    }
    const PatternEntry& last = f.table[r.first_entry + static_cast<std::size_t>(r.size) - 1];
    ASSERT_EQ(pieces(last.pattern), 1);
    // The lone piece is an O, and with six rows to a column a multiple of 6 is a bottom cell.
    ASSERT_EQ(last.pattern.find('O') % 6, 0u);
  }
}

// Even patterns stand with their exchange, cell for cell and entry for entry; odd ones never.
TEST(BuiltinGameList, EvenPatternsPairWithTheirExchange) {
  // Counts run over the whole table, because games with common positions repeat the same pair.
  std::map<std::pair<std::string, Cell>, Count> per_pair;
  for (const PatternEntry& e : facts().table) ++per_pair[{e.pattern, e.target_cell}];
  std::set<std::string> patterns;
  for (const auto& [pair, count] : per_pair) patterns.insert(pair.first);
  for (const auto& [pair, count] : per_pair) {
    const std::string swapped = testing_support::with_marks_swapped(pair.first);
    if (pieces(pair.first) % 2 == 0) {
      const auto it = per_pair.find({swapped, pair.second});
      ASSERT_TRUE(it != per_pair.end() && it->second == count) << pair.first;
    } else {
      // Looked up without the target cell, so the exchange may not occur with any target. It would
      // have X one ahead, which no entry has.
      ASSERT_EQ(patterns.count(swapped), 0u) << pair.first;
    }
  }
}

}  // namespace
}  // namespace zantrix
