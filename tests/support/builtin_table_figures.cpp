/*
 * Recounts the figures of the built-in pattern table from the committed game list and pairs each
 * with its required value. FigureCounts loads the games and their expanded entries, and its
 * constructor groups the entries by pattern, cell and weight; the section methods then read those
 * shared maps and append to one result. A figure goes either to the list that has to match exactly
 * or to the overlap list, where the held ones may be off by a tenth. Many required numbers add up
 * to one another, so a change to the list moves several of them together.
 */
#include "support/builtin_table_figures.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/lines.hpp"
#include "board/won_game_record.hpp"
#include "patterns/builtin_patterns.hpp"
#include "support/builtin_game_list.hpp"

namespace zantrix::testing_support {
namespace {

using Count = TableFigure::Count;

// Overlap counts the list comes within a tenth of; the others are only reported.
const std::set<std::string> kHeldOverlaps = {"distinct patterns",
                                             "distinct (pattern, cell) pairs",
                                             "distinct (pattern, cell, weight) triples",
                                             "distinct patterns with an even number of pieces",
                                             "distinct patterns with an odd number of pieces",
                                             "patterns whose mirror image is another pattern",
                                             "keys with 1 entry",
                                             "keys with 100 or more entries",
                                             "keys naming 1 cell",
                                             "(pattern, cell) pairs occurring once",
                                             "entries of pairs occurring more than once",
                                             "entries beyond the first copy of their triple"};

// A won game is a bare list of cells with X as the winner, so X played the last move. An odd
// length then means that X also played the first: in 7 moves X has moves 1, 3, 5 and 7, while in 8
// moves O begins and X has 2, 4, 6 and 8.
bool x_first(const WonGame& g) { return g.size() % 2 == 1; }
std::size_t at(int k) { return static_cast<std::size_t>(k); }
std::size_t at(Cell c) { return static_cast<std::size_t>(c.index()); }
// The parse is not checked, so the label has to be a valid one, as the literals in the tables
// below are.
Cell cell(const char* label) { return *Cell::parse(label); }
// Column counts from 0 and row from 1, as Cell::at takes them. A pattern holds the six cells of
// column A from the bottom up, then those of B, and so on, so D1 is index 3 * 6 = 18, the 19th
// character.
int cell_index(int column, int row) { return Cell::at(column, row).index(); }
// The cell directly below; the caller knows it is above row 1.
Cell below(Cell c) { return Cell(c.index() - 1); }
int pieces(const std::string& p) {
  return static_cast<int>(std::count_if(p.begin(), p.end(), [](char c) { return c != '#'; }));
}
// A stone could land on k if it is on row 1 or has a piece under it. Whether k itself is empty is
// not looked at. The row test has to come first, since below() has no meaning on row 1.
bool playable_in(const std::string& p, Cell k) { return k.row() == 1 || p[at(below(k))] != '#'; }

// The figures in the sum of a band of a histogram.
Count band_sum(std::map<int, Count>& m, int lo, int hi) {
  // Both ends of the band count. Indexing adds a zero for a number that did not occur, which is
  // why the map is not const.
  Count s = 0;
  for (int i = lo; i <= hi; ++i) s += m[i];
  return s;
}

// Lays the whole game out as text and counts the lines through the last move that hold X four
// times, so one move can count several.
int lines_won(const WonGame& g) {
  std::string board(kCells, '#');
  // Equal truth values mean a move of X. In a game of 7, turn 0 gives true == true, an X; in a
  // game of 8, turn 0 gives true == false, an O, and turn 7 gives false == false, an X.
  for (std::size_t t = 0; t < g.size(); ++t) board[at(g[t])] = ((t % 2 == 0) == x_first(g)) ? 'X' : 'O';
  int n = 0;
  for (const Line& line : kLines)
    if (std::find(line.cells.begin(), line.cells.end(), g.back()) != line.cells.end() &&
        std::all_of(line.cells.begin(), line.cells.end(), [&](Cell k) { return board[at(k)] == 'X'; }))
      ++n;
  return n;
}

// The figures, counted section by section from the list and the table laid out from it.
struct FigureCounts {
  // These initialisers run before the constructor body, which needs table already filled.
  const std::vector<WonGame> games = builtin_won_games();
  // Holds the records in the same order as games, which placed_records() relies on to work out
  // where a game's entries begin.
  const std::vector<PatternEntry> table = builtin_pattern_table();
  // The keys of the summed form, their (pattern, cell) pairs and (pattern, cell, weight)
  // triples with the entries behind each, and the cells each key names.
  std::map<std::string, Count> per_key;
  std::map<std::pair<std::string, Cell>, Count> per_pair;
  std::map<std::tuple<std::string, Cell, int>, Count> per_triple;
  std::map<std::string, Count> key_cells;
  // Figures stand here in the order they were added, and the report prints them in that order.
  TableFigures out;

  FigureCounts() {
    for (const PatternEntry& e : table) {
      ++per_key[e.pattern];
      ++per_pair[{e.pattern, e.target_cell}];
      ++per_triple[{e.pattern, e.target_cell, e.weight}];
    }
    // per_pair has one element for each distinct pair, so this counts the distinct cells of a key
    // and not its entries. It has to wait until the loop above has finished per_pair.
    for (const auto& [p, n] : per_pair) ++key_cells[p.first];
  }

  // The required value comes before the counted one. Both are Counts, so the compiler accepts them
  // exchanged. A yes-or-no check is passed as a required 1 and a bool.
  void add(const std::string& name, Count required, Count actual) { out.met.push_back({name, required, actual}); }
  // The name decides whether the figure is held: it must equal a string in kHeldOverlaps letter
  // for letter. A figure renamed in one place alone would become a reported one without any error.
  void overlap(const std::string& name, Count required, Count actual) {
    out.overlap.push_back({name, required, actual, kHeldOverlaps.count(name) > 0});
  }
  // A key's entries and the sums its cells carry in the summed form.
  void key_row(const std::string& key, Count entries, std::vector<std::pair<const char*, int>> sums) {
    // Starts at zero on all cells, so a cell that sums leaves out must carry no sum in the table
    // either.
    PatternSums expected{};
    for (const auto& [label, s] : sums) expected[cell(label)] = s;
    // Looks the key up before indexing, because operator[] would add an absent key to a map that
    // overlaps() walks later.
    add("key " + key + " entries", entries, per_key.count(key) ? per_key[key] : 0);
    add("key " + key + " sums as shown", 1, builtin_pattern_sums_for_text(Side::X, key) == expected);
  }

  // Records, their lengths and move groups.
  void records() {
    Count x_records = 0;
    for (const WonGame& g : games) x_records += x_first(g);
    add("records", 1492, static_cast<Count>(games.size()));
    add("records begun by X", 755, x_records);
    add("records begun by O", 737, static_cast<Count>(games.size()) - x_records);
    add("entries", 70139, static_cast<Count>(table.size()));
    // Lengths from lo to hi, both included; the bands join up from 7 to 42 moves. The last one
    // holds 31 games of 41 moves with 60 entries each and 32 of 42 moves with 61 each: 1860 + 1952
    // = 3812.
    struct Band {
      int lo, hi;
      Count records, x, o, entries;
    };
    for (const Band& b :
         {Band{7, 10, 9, 9, 0, 81}, Band{11, 15, 18, 18, 0, 372}, Band{16, 20, 97, 37, 60, 2457},
          Band{21, 25, 141, 95, 46, 4594}, Band{26, 30, 174, 70, 104, 6968}, Band{31, 35, 445, 261, 184, 21631},
          Band{36, 40, 545, 234, 311, 30224}, Band{41, 42, 63, 31, 32, 3812}}) {
      Count r = 0, x = 0, e = 0;
      for (const WonGame& g : games) {
        const int n = static_cast<int>(g.size());
        if (n < b.lo || n > b.hi) continue;
        ++r;
        x += x_first(g);
        e += won_game_record_size(n);
      }
      const std::string band = "moves " + std::to_string(b.lo) + "-" + std::to_string(b.hi) + ": ";
      add(band + "records", b.records, r);
      add(band + "begun by X", b.x, x);
      add(band + "begun by O", b.o, r - x);
      add(band + "entries", b.entries, e);
    }
    std::vector<int> lengths;
    for (const WonGame& g : games) lengths.push_back(static_cast<int>(g.size()));
    std::sort(lengths.begin(), lengths.end());
    // An empty list has no front or middle, and the mean would divide by zero, so these figures
    // are left out then. The record count above still shows 0 against 1492.
    if (!lengths.empty()) {
      add("shortest game (moves)", 7, lengths.front());
      add("longest game (moves)", 42, lengths.back());
      add("records of 7 moves", 9, std::count(lengths.begin(), lengths.end(), 7));
      add("records of 42 moves", 32, std::count(lengths.begin(), lengths.end(), 42));
      Count sum = 0;
      for (int n : lengths) sum += n;
      // Adding half the divisor rounds to the nearest whole number in integers. For three games
      // with 23 moves in total, (23 * 20 + 3) / 6 gives 77, for a mean of 7.67.
      add("mean length x 10, rounded", 325,
          (sum * 10 * 2 + static_cast<Count>(lengths.size())) / (2 * static_cast<Count>(lengths.size())));
      // The two middle lengths are added and not halved, so a median ending in .5 is not cut off.
      // With 1492 games they are at indices 745 and 746; with an odd number of games both indices
      // name the same element.
      add("median length x 2", 68, lengths[(lengths.size() - 1) / 2] + lengths[lengths.size() / 2]);
    }
    // With these lengths absent, the 11-15 band consists of games of 13 and 15 moves: 2 * 18 + 16
    // * 21 = 372 entries.
    Count excluded = 0;
    for (int n : lengths) excluded += (n >= 8 && n <= 12) || n == 14;
    add("records of 8 to 12 or 14 moves", 0, excluded);
    // A game of n moves begun by X gives (n - 1) / 2 groups of three entries; one begun by O gives
    // n / 2 - 1 groups and a single entry besides. So 7 moves make 3 groups, or 9 entries, and 16
    // moves make 7 groups and one, or 22 entries. Over the list, 3 * 23134 + 737 = 70139.
    Count groups3 = 0;
    for (const WonGame& g : games)
      groups3 += x_first(g) ? (static_cast<Count>(g.size()) - 1) / 2 : static_cast<Count>(g.size()) / 2 - 1;
    add("move groups of three entries", 23134, groups3);
    add("move groups of one entry", 737, static_cast<Count>(games.size()) - x_records);
  }

  // Games that occur more than once, and how their winning moves complete lines.
  void repeats() {
    // Indices are pushed in list order, so each vector ascends and the unsigned subtractions below
    // cannot wrap.
    std::map<WonGame, std::vector<std::size_t>> occurrences;
    for (std::size_t i = 0; i < games.size(); ++i) occurrences[games[i]].push_back(i);
    Count distinct_x = 0, repeated = 0, repeat_entries = 0, neighbours = 0, farthest = 0, pairs = 0;
    std::map<std::size_t, Count> by_times;
    for (const auto& [g, where] : occurrences) {
      distinct_x += x_first(g);
      if (where.size() < 2) continue;
      ++repeated;
      ++by_times[where.size()];
      // The first copy is no repeat, so n copies count n - 1 records. The game of 15 moves that
      // occurs 12 times adds 11 * 21 = 231 entries.
      repeat_entries += static_cast<Count>(where.size() - 1) * won_game_record_size(static_cast<int>(g.size()));
      for (std::size_t i = 1; i < where.size(); ++i) {
        // Counts the steps from one copy to the next, one fewer than the copies of a game. The
        // total therefore equals records less distinct games: 1492 - 1328 = 164.
        ++pairs;
        neighbours += where[i] - where[i - 1] == 1;
        farthest = std::max(farthest, static_cast<Count>(where[i] - where[i - 1]));
      }
    }
    add("distinct games", 1328, static_cast<Count>(occurrences.size()));
    add("distinct games begun by X", 677, distinct_x);
    add("distinct games begun by O", 651, static_cast<Count>(occurrences.size()) - distinct_x);
    add("games occurring more than once", 88, repeated);
    add("records repeating an earlier record", 164, pairs);
    for (const auto& [times, count] :
         std::map<std::size_t, Count>{{2, 54}, {3, 22}, {4, 3}, {5, 2}, {6, 2}, {7, 2}, {8, 1}, {10, 1}, {12, 1}})
      add("games occurring " + std::to_string(times) + " times", count, by_times[times]);
    add("consecutive copies that are neighbouring records", 11, neighbours);
    add("farthest consecutive copies (records apart)", 915, farthest);
    add("entries of repeating records", 6113, repeat_entries);
    add("entries of first occurrences", 64026, static_cast<Count>(table.size()) - repeat_entries);
    // Fifteen is odd, so the length alone shows that X began.
    Count twelve_ok = 0;
    for (const auto& [g, where] : occurrences) twelve_ok += where.size() == 12 && g.size() == 15;
    add("the game occurring 12 times has 15 moves, begun by X", 1, twelve_ok);
    Count seven_distinct = 0;
    for (const auto& [g, where] : occurrences) seven_distinct += g.size() == 7;
    add("distinct games of 7 moves", 2, seven_distinct);
    // No figure is given for 0 lines, yet such a game would still be noticed: 1276 + 169 + 40 + 6
    // + 1 = 1492, so one of the five would fall short.
    std::map<int, Count> by_lines;
    for (const WonGame& g : games) ++by_lines[lines_won(g)];
    add("winning move completes 1 line", 1276, by_lines[1]);
    add("winning move completes 2 lines", 169, by_lines[2]);
    add("winning move completes 3 lines", 40, by_lines[3]);
    add("winning move completes 4 lines", 6, by_lines[4]);
    add("winning move completes 5 lines", 1, by_lines[5]);
  }

  // Records and entries at known places.
  void placed_records() {
    // Index from 0 of the first entry of each game, found by adding up the sizes of the records
    // before it.
    std::vector<std::size_t> first_entry;
    std::size_t running = 0;
    for (const WonGame& g : games) {
      first_entry.push_back(running);
      running += static_cast<std::size_t>(won_game_record_size(static_cast<int>(g.size())));
    }
    // index counts games from 0 but entry counts entries from 1, hence the + 1. The bound is
    // tested first, before either vector is read, and a line that does not parse gives 0.
    auto record_is = [&](std::size_t index, const char* line, std::size_t entry) -> Count {
      const std::optional<WonGame> g = parse_won_game(line);
      return index < games.size() && g && games[index] == *g && first_entry[index] + 1 == entry;
    };
    // A record of 16 moves has 22 entries, which is how 323 leads to 344.
    add("D1 D2 F1 ... D3 D4 is the 8th game, at entries 323-344", 1,
        record_is(7, "D1 D2 F1 E1 C1 A1 F2 F3 B1 B2 C2 C3 E2 E3 D3 D4", 323));
    add("A1 F1 C1 F2 B1 F3 D1 is the 1428th game, at entries 67352-67360", 1,
        record_is(1427, "A1 F1 C1 F2 B1 F3 D1", 67352));
    // The place of this game in the list is not given, only its entries, so all games are tried.
    // No two records begin at the same entry, so the count is 0 or 1.
    Count b1_to_e1_placed = 0;
    for (std::size_t i = 0; i < games.size(); ++i) b1_to_e1_placed += record_is(i, "D1 D2 C1 D3 B1 D4 E1", 65575) != 0;
    add("D1 D2 C1 D3 B1 D4 E1 at entries 65575-65583", 1, b1_to_e1_placed);
    add("the first game has 40 moves", 40, games.empty() ? 0 : static_cast<Count>(games.front().size()));
    add("the last game has 32 moves", 32, games.empty() ? 0 : static_cast<Count>(games.back().size()));
    // entry counts from 1. The first three rows open the record of the first game, whose 40 moves
    // make 19 groups of three and a single entry, so its weights run down from 58. The last row is
    // the single entry that closes the last game, with weight 1.
    struct Row {
      std::size_t entry;
      const char* pattern;
      const char* target;
      int weight;
    };
    for (const Row& r : {Row{1, "OXXXOOXXOXOXOOXOXOXOXXOOOXO###OXOXOXOXOXOX", "E4", 58},
                         Row{2, "OXXXOOXXOXOXOOXOXOXOXXOOOX####OXOXOXOXOXOX", "E4", 57},
                         Row{3, "XOOOXXOOXOXOXXOXOXOXOOXXXO####XOXOXOXOXOXO", "E4", 56},
                         Row{70137, "##################O#####X#################", "G1", 3},
                         Row{70138, "##################X#####O#################", "G1", 2},
                         Row{70139, "##################O#######################", "E1", 1}})
      add("entry " + std::to_string(r.entry) + " as shown", 1,
          r.entry <= table.size() && table[r.entry - 1] == PatternEntry{r.pattern, cell(r.target), r.weight});
  }

  // The entries' characters, weights, pieces and targets.
  void entries() {
    Count hashes = 0, os = 0, xs = 0, even = 0, weight_sum = 0, playable = 0;
    std::map<int, Count> by_weight, by_pieces;
    std::array<Count, kCells> by_target{};
    for (const PatternEntry& e : table) {
      hashes += std::count(e.pattern.begin(), e.pattern.end(), '#');
      os += std::count(e.pattern.begin(), e.pattern.end(), 'O');
      xs += std::count(e.pattern.begin(), e.pattern.end(), 'X');
      even += pieces(e.pattern) % 2 == 0;
      weight_sum += e.weight;
      playable += playable_in(e.pattern, e.target_cell);
      ++by_weight[e.weight];
      ++by_pieces[pieces(e.pattern)];
      ++by_target[at(e.target_cell)];
    }
    // A pattern has 42 characters, so the figures for the three marks together make 42 * 70139 =
    // 2945838.
    add("characters #", 1744533, hashes);
    add("characters O", 612588, os);
    add("characters X", 588717, xs);
    // Each group of three is expected to hold two entries with an even number of pieces and one
    // with an odd number, and the single entries are odd: 2 * 23134 = 46268 and 23134 + 737 =
    // 23871.
    add("entries with an even number of pieces", 46268, even);
    add("entries with an odd number of pieces", 23871, static_cast<Count>(table.size()) - even);
    add("sum of all weights", 1766888, weight_sum);
    add("entries with a playable target", 56017, playable);
    add("entries with a target one cell too high", 14122, static_cast<Count>(table.size()) - playable);
    Count q_on_top = 0, qx_on_top_o = 0, qx_on_top_x = 0, o_first_second_on_top = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
      const WonGame& g = games[i];
      // m is the number, counted from 1, of a move of X, and move m - 1 is O's. Stopping at 3
      // visits the groups of three: moves 7, 5 and 3 in a game of 7, and 40 down to 4 in a game of
      // 40. X's reply at move 2 of a game begun by O is left to the check after the loop.
      for (int m = static_cast<int>(g.size()); m >= 3; m -= 2) {
        // Goes on only when X's stone lies directly on the stone O has just played. Before that
        // stone of O was there, X's cell had nothing under it, which is what makes a target too
        // high.
        if (g[at(m - 1)].row() == 1 || below(g[at(m - 1)]) != g[at(m - 2)]) continue;
        // A group is expected to give two too-high entries in a game begun by O and one in a game
        // begun by X: 2 * 4757 + 4608 = 14122, the figure above.
        if (x_first(g))
          ++qx_on_top_x;
        else
          ++q_on_top, ++qx_on_top_o;
      }
      // Move 2 makes the group of one entry. It counts among the groups, where 9541 - 4757 - 4608
      // leaves 176 for it, but not among the too-high entries.
      if (!x_first(g) && g[1].row() != 1 && below(g[1]) == g[0]) ++o_first_second_on_top;
    }
    add("too-high targets: entries two before, of games begun by O", 4757, q_on_top);
    add("too-high targets: entries two before exchanged, of games begun by O", 4757, qx_on_top_o);
    add("too-high targets: entries two before exchanged, of games begun by X", 4608, qx_on_top_x);
    add("groups whose move of X lies on O's move before it", 9541, q_on_top + qx_on_top_x + o_first_second_on_top);
    // A record has one entry of each weight from its size down to 1, so a weight occurs as often
    // as there are records at least that long. The 9 games of 7 moves stop at weight 9, hence 1492
    // up to there and 1483 from 10 on; weight 61 is reached by the 32 games of 42 moves.
    for (const auto& [lo, hi, count] : std::vector<std::tuple<int, int, Count>>{{1, 9, 1492},
                                                                                {10, 18, 1483},
                                                                                {19, 21, 1481},
                                                                                {22, 22, 1465},
                                                                                {30, 30, 1368},
                                                                                {40, 40, 1155},
                                                                                {50, 50, 726},
                                                                                {55, 55, 417},
                                                                                {58, 58, 181},
                                                                                {59, 60, 63},
                                                                                {61, 61, 32}})
      for (int w = lo; w <= hi; ++w) add("entries of weight " + std::to_string(w), count, by_weight[w]);
    // Here the count is the sum over the band, where the loop above wants the same count for each
    // weight in it. For 1-10 that is 9 * 1492 + 1483 = 14911.
    for (const auto& [lo, hi, count] : std::vector<std::tuple<int, int, Count>>{
             {1, 10, 14911}, {11, 20, 14826}, {21, 30, 14213}, {31, 40, 12472}, {41, 50, 9963}, {51, 61, 3754}})
      add("entries of weight " + std::to_string(lo) + "-" + std::to_string(hi), count, band_sum(by_weight, lo, hi));
    // One entry per game for a small odd number of pieces and two for a small even one, as 2 *
    // 1492 = 2984.
    for (int p : {1, 3, 5}) add("entries of " + std::to_string(p) + " pieces", 1492, by_pieces[p]);
    for (int p : {2, 4, 6}) add("entries of " + std::to_string(p) + " pieces", 2984, by_pieces[p]);
    // The 63 games of 41 or 42 moves give two entries each with 40 pieces; 41 pieces come once
    // from each of the 32 games of 42 moves.
    add("entries of 40 pieces", 126, by_pieces[40]);
    add("entries of 41 pieces", 32, by_pieces[41]);
    for (const auto& [lo, hi, count] : std::vector<std::tuple<int, int, Count>>{{1, 5, 10444},
                                                                                {6, 10, 11882},
                                                                                {11, 15, 10357},
                                                                                {16, 20, 11267},
                                                                                {21, 25, 8953},
                                                                                {26, 30, 8954},
                                                                                {31, 35, 5862},
                                                                                {36, 41, 2420}})
      add("entries of " + std::to_string(lo) + "-" + std::to_string(hi) + " pieces", count,
          band_sum(by_pieces, lo, hi));
    // The first line is row 1, the bottom of the board, and the columns run from A to G, so D1 is
    // 1266. The table is read as [row - 1][column], although the loop below goes column by column.
    const std::array<std::array<Count, kColumns>, kRows> target_rows{{{1608, 1850, 1367, 1266, 1380, 1496, 1494},
                                                                      {1879, 2018, 2104, 2241, 1896, 1877, 1856},
                                                                      {1503, 1833, 2283, 2304, 2010, 1683, 1377},
                                                                      {1779, 1836, 1971, 2298, 2058, 1809, 1728},
                                                                      {1056, 1236, 1629, 2031, 1452, 1149, 1053},
                                                                      {1482, 1290, 1326, 1575, 1323, 1344, 1389}}};
    for (int c = 0; c < kColumns; ++c)
      for (int r = 1; r <= kRows; ++r)
        add("entries targeting " + Cell::at(c, r).label(), target_rows[at(r - 1)][at(c)],
            by_target[at(cell_index(c, r))]);
  }

  // Keys of the summed form.
  void keys() {
    // The seven counts add up to 1492, the number of entries with one piece, so a lone piece in
    // the table is an O on row 1.
    for (const auto& [label, count] : std::vector<std::pair<const char*, Count>>{
             {"D1", 438}, {"E1", 305}, {"C1", 290}, {"F1", 127}, {"G1", 126}, {"A1", 108}, {"B1", 98}}) {
      std::string key(kCells, '#');
      key[at(cell(label))] = 'O';
      add("key O alone on " + std::string(label) + " entries", count, per_key[key]);
    }
    // The entries behind this key have weight 1, so the sums also count entries, and together they
    // make 438. Its 11 cells are the most that a key names in maxima().
    key_row("##################O#######################", 438,
            {{"A1", 9},
             {"B1", 67},
             {"C1", 118},
             {"C2", 42},
             {"D2", 113},
             {"D3", 6},
             {"E1", 54},
             {"E2", 3},
             {"F1", 10},
             {"F2", 11},
             {"G1", 5}});
    key_row("OXXXOOXXOXOXOOXOXOXOXXOOOXO###OXOXOXOXOXOX", 1, {{"E4", 58}});
    // The key after this one is the same position without O on D3, so D4 cannot be played there
    // yet still carries 432. These two keys supply several of the largest values in maxima(): 702
    // on one cell, 247 + 702 = 949 for one pattern, and 432 on a cell that is not playable.
    key_row("X#####O#####OOX###OXO###X#################", 73, {{"B2", 247}, {"D4", 702}});
    key_row("X#####O#####OOX###OX####X#################", 73, {{"B2", 156}, {"D3", 264}, {"D4", 432}});
    key_row("######X#####O#############################", 55, {{"B2", 48}, {"B3", 6}, {"C2", 35}, {"F1", 48}});
    key_row("X#####OOX###OX####XXO###############O#####", 4, {{"D5", 15}, {"E1", 15}, {"E2", 15}, {"G3", 15}});
    // This key and the next are one position with the marks exchanged. Both have 125 entries, but
    // the two sides carry different weights, so the sums differ.
    key_row("##################OX######################", 125,
            {{"C1", 115}, {"D3", 12}, {"D4", 24}, {"E1", 157}, {"F1", 2}});
    key_row("##################XO######################", 125,
            {{"C1", 165}, {"D3", 18}, {"D4", 16}, {"E1", 113}, {"F1", 3}});
    key_row(
        "##################O#####X#################", 229,
        {{"A1", 45}, {"B1", 303}, {"B2", 63}, {"D2", 110}, {"D3", 6}, {"E2", 6}, {"F1", 12}, {"G1", 18}, {"G2", 2}});
    // The arguments of key_row, kept as data so that the openings can be listed in one table.
    struct Opening {
      const char* key;
      Count entries;
      std::vector<std::pair<const char*, int>> sums;
    };
    // Two pieces each, with X on row 1 and O elsewhere on row 1 or on top of X. They belong to the
    // 49 openings that are counted together further down.
    for (const Opening& k : std::vector<Opening>{
             {"O###########X#############################", 43, {{"D1", 49}, {"D2", 24}, {"E1", 26}, {"F1", 3}}},
             {"######O#####X#############################", 55, {{"B2", 62}, {"B3", 9}, {"C2", 35}, {"F1", 32}}},
             {"############XO############################", 90, {{"B1", 44}, {"C3", 3}, {"D1", 126}, {"E1", 48}}},
             {"############X#####O#######################",
              141,
              {{"C2", 126}, {"C3", 163}, {"D2", 38}, {"D3", 15}, {"E1", 3}}},
             {"############X###########O#################",
              163,
              {{"A1", 6}, {"B1", 27}, {"C2", 186}, {"C3", 120}, {"D1", 39}}},
             {"############X#################O###########", 27, {{"A1", 6}, {"C2", 37}, {"C3", 16}, {"D1", 9}}},
             {"############X#######################O#####", 15, {{"B1", 26}, {"D1", 6}, {"F1", 3}}},
             {"O#################X#######################", 36, {{"D2", 44}, {"D3", 21}, {"E1", 27}, {"F1", 2}}},
             {"######O###########X#######################",
              18,
              {{"D2", 15}, {"D3", 16}, {"E1", 2}, {"F1", 2}, {"G1", 6}}},
             {"############O#####X#######################",
              141,
              {{"C2", 154}, {"C3", 137}, {"D2", 57}, {"D3", 10}, {"E1", 2}}},
             {"##################X#####O#################",
              229,
              {{"A1", 30},
               {"B1", 297},
               {"B2", 42},
               {"D2", 165},
               {"D3", 4},
               {"E2", 9},
               {"F1", 18},
               {"G1", 12},
               {"G2", 3}}},
             {"##################X###########O###########",
              48,
              {{"B1", 4}, {"C1", 3}, {"D2", 14}, {"F2", 61}, {"F3", 39}}},
             {"##################X#################O#####",
              51,
              {{"B1", 8}, {"C1", 67}, {"C2", 42}, {"D2", 15}, {"E1", 2}, {"F1", 3}}},
             {"O#######################X#################", 31, {{"D1", 18}, {"E2", 49}, {"E3", 10}}},
             {"######O#################X#################", 23, {{"A1", 6}, {"D1", 26}, {"F1", 25}}},
             {"############O###########X#################",
              163,
              {{"A1", 4}, {"B1", 18}, {"C2", 209}, {"C3", 180}, {"D1", 26}}},
             {"########################XO################", 62, {{"C1", 4}, {"D1", 48}, {"F1", 104}}},
             {"########################X#####O###########",
              55,
              {{"A1", 6}, {"C1", 12}, {"E2", 81}, {"E3", 27}, {"F2", 15}}},
             {"########################X###########O#####",
              39,
              {{"A1", 3}, {"B1", 6}, {"C1", 38}, {"C2", 15}, {"D1", 28}}}})
      key_row(k.key, k.entries, k.sums);
    // Boards the O side looks up, given here as the X side's keys (their exchange).
    key_row("##################OO################X#####", 1, {{"D4", 4}});
    key_row("############O#####OX######################", 100, {{"A1", 72}, {"B1", 92}, {"D3", 12}, {"E1", 224}});
    key_row("##################OXO#####################", 14, {{"D4", 36}, {"D5", 16}, {"E1", 4}});
    key_row("############O#####O#####X#################", 2, {{"B1", 8}});
    add("key O C1, X D1, O E1 entries", 0, per_key["############O#####X#####O#################"]);
    key_row("############X#####O#######################", 141,
            {{"C2", 126}, {"C3", 163}, {"D2", 38}, {"D3", 15}, {"E1", 3}});
    key_row("############O###########X#################", 163,
            {{"A1", 4}, {"B1", 18}, {"C2", 209}, {"C3", 180}, {"D1", 26}});
    // With the next figure this explains the sum of 209 on C2 shown above: 51 * 3 + 28 * 2 = 153 +
    // 56.
    add("C2 of X E1, O C1: entries of weight 3", 51,
        per_triple[{"############O###########X#################", cell("C2"), 3}]);
    add("C2 of X E1, O C1: entries of weight 2", 28,
        per_triple[{"############O###########X#################", cell("C2"), 2}]);
    // Tries the 7 * 7 pairs of columns for X's first piece and O's reply.
    Count opening_keys = 0, opening_in_range = 0;
    Count opening_min = 1 << 30, opening_max = 0;
    for (int x = 0; x < kColumns; ++x)
      for (int o = 0; o < kColumns; ++o) {
        std::string key(kCells, '#');
        key[at(cell_index(x, 1))] = 'X';
        // In X's own column the reply can only stand on row 2; in another column it stands on row
        // 1.
        key[at(o == x ? cell_index(x, 2) : cell_index(o, 1))] = 'O';
        const Count n = per_key.count(key) ? per_key[key] : 0;
        opening_keys += n > 0;
        opening_in_range += n >= 7 && n <= 229;
        opening_min = std::min(opening_min, n);
        opening_max = std::max(opening_max, n);
      }
    add("X-opening-in-row-1 keys present", 49, opening_keys);
    add("X-opening keys with 7 to 229 entries", 49, opening_in_range);
    // The opposite stack to the one met above when both pieces share a column: here O is below and
    // X on top.
    Count two_piece_on_top = 0;
    for (int c = 0; c < kColumns; ++c) {
      std::string key(kCells, '#');
      key[at(cell_index(c, 1))] = 'O';
      key[at(cell_index(c, 2))] = 'X';
      two_piece_on_top += per_key.count(key) > 0;
    }
    add("two-piece keys with X on top of O", 7, two_piece_on_top);
    // Entries the O side's table is known to hold, as the X side holds them.
    for (const auto& [pattern, target, weight] : std::vector<std::tuple<const char*, const char*, int>>{
             {"############OOX#########X#################", "D1", 5},
             {"O###########O#####X#####XO####X###########", "G1", 8},
             {"######OOX###X#####O#####X#####X#####OOX###", "C2", 14}})
      add(std::string("entry ") + pattern + " " + target + " " + std::to_string(weight) + " present", 1,
          per_triple.count({pattern, cell(target), weight}) > 0);
  }

  // The largest counts and sums.
  void maxima() {
    // Finds the largest values, first by entries and then by summed weight. The weight sums are
    // added up from the list's entries here and not taken from the summed table.
    Count max_key = 0, max_cells = 0, max_pair_entries = 0, max_triple = 0, max_pair_sum = 0, max_key_sum = 0;
    std::map<std::string, Count> key_sum;
    std::map<std::pair<std::string, Cell>, Count> pair_sum;
    for (const PatternEntry& e : table) {
      key_sum[e.pattern] += e.weight;
      pair_sum[{e.pattern, e.target_cell}] += e.weight;
    }
    for (const auto& [k, n] : per_key) max_key = std::max(max_key, n);
    for (const auto& [p, n] : per_pair) max_pair_entries = std::max(max_pair_entries, n);
    for (const auto& [k, n] : key_cells) max_cells = std::max(max_cells, n);
    for (const auto& [t, n] : per_triple) max_triple = std::max(max_triple, n);
    Count max_unplayable_sum = 0, max_sharing_top = 0;
    // Filled from pair_sum, so a key present here has at least one sum and max_element below does
    // not get an empty range.
    std::map<std::string, std::vector<Count>> sums_of_key;
    for (const auto& [p, s] : pair_sum) {
      max_pair_sum = std::max(max_pair_sum, s);
      if (!playable_in(p.first, p.second)) max_unplayable_sum = std::max(max_unplayable_sum, s);
      sums_of_key[p.first].push_back(s);
    }
    for (const auto& [k, s] : key_sum) max_key_sum = std::max(max_key_sum, s);
    // Counts how many cells of a key tie for its largest sum. The key with 15 on D5, E1, E2 and
    // G3, checked in keys(), gives 4.
    for (const auto& [k, sums] : sums_of_key)
      max_sharing_top = std::max(
          max_sharing_top,
          static_cast<Count>(std::count(sums.begin(), sums.end(), *std::max_element(sums.begin(), sums.end()))));
    // This is the key with O alone on D1, as is the 11 in the next figure.
    add("most entries behind one key", 438, max_key);
    add("most cells named by one key", 11, max_cells);
    add("most entries behind one (pattern, cell)", 120, max_pair_entries);
    // Exchanged positions have equally many entries behind B1, although keys() expects sums of 303
    // and 297 for them.
    add("entries behind B1 of O D1, X E1", 120, per_pair[{"##################O#####X#################", cell("B1")}]);
    add("entries behind B1 of X D1, O E1", 120, per_pair[{"##################X#####O#################", cell("B1")}]);
    add("most copies of one entry", 118, max_triple);
    add("copies of (O alone on D1, C1, 1)", 118,
        per_triple[{"##################O#######################", cell("C1"), 1}]);
    add("largest sum for one (pattern, cell)", 702, max_pair_sum);
    add("largest sum for one pattern", 949, max_key_sum);
    add("largest sum on a cell not playable in its pattern", 432, max_unplayable_sum);
    add("most cells sharing a pattern's largest sum", 4, max_sharing_top);
  }

  // Overlap counts: reported, the near ones held.
  void overlaps() {
    // Only the number of even keys is used; the odd ones are the rest of per_key.
    std::set<std::string> even_keys;
    Count mirrored = 0, own_mirror = 0;
    for (const auto& [k, n] : per_key) {
      if (pieces(k) % 2 == 0) even_keys.insert(k);
      // Turns the board left to right: column c goes to 6 - c and the row stays, so A1 becomes G1
      // and D1 stays. Unlike in cell_index, r counts from 0 here.
      std::string m(kCells, '#');
      for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) m[at(6 * (kColumns - 1 - c) + r)] = k[at(6 * c + r)];
      // A symmetric key is kept apart, since it would find itself in per_key. Of two different
      // keys that mirror each other both are counted, so that figure is even.
      if (m == k)
        ++own_mirror;
      else
        mirrored += per_key.count(m) > 0;
    }
    // The required counts of keys agree with one another: 26384 even and 13233 odd make 39617.
    overlap("distinct patterns", 39617, static_cast<Count>(per_key.size()));
    overlap("distinct (pattern, cell) pairs", 43280, static_cast<Count>(per_pair.size()));
    overlap("distinct (pattern, cell, weight) triples", 43956, static_cast<Count>(per_triple.size()));
    overlap("distinct patterns with an even number of pieces", 26384, static_cast<Count>(even_keys.size()));
    overlap("distinct patterns with an odd number of pieces", 13233,
            static_cast<Count>(per_key.size() - even_keys.size()));
    overlap("patterns whose mirror image is another pattern", 986, mirrored);
    overlap("patterns that are their own mirror image", 32, own_mirror);
    std::map<int, Count> entries_hist, cells_hist;
    // Each bucket is named by its smallest count: 1, 2, 3, 4 to 9, 10 to 99, and 100 or more. A
    // key with 73 entries goes to bucket 10 and one with 229 to bucket 100. The required counts of
    // the six add up to 39617, the distinct patterns.
    for (const auto& [k, n] : per_key) ++entries_hist[n >= 100 ? 100 : n >= 10 ? 10 : n >= 4 ? 4 : static_cast<int>(n)];
    overlap("keys with 1 entry", 33058, entries_hist[1]);
    overlap("keys with 2 entries", 2833, entries_hist[2]);
    overlap("keys with 3 entries", 1281, entries_hist[3]);
    overlap("keys with 4 to 9 entries", 1727, entries_hist[4]);
    overlap("keys with 10 to 99 entries", 702, entries_hist[10]);
    overlap("keys with 100 or more entries", 16, entries_hist[100]);
    // n is a number of cells here, not of entries, and is used as it is, so the 4 to 11 figure has
    // to sum a band.
    for (const auto& [k, n] : key_cells) ++cells_hist[static_cast<int>(n)];
    overlap("keys naming 1 cell", 36764, cells_hist[1]);
    overlap("keys naming 2 cells", 2276, cells_hist[2]);
    overlap("keys naming 3 cells", 439, cells_hist[3]);
    overlap("keys naming 4 to 11 cells", 138, band_sum(cells_hist, 4, 11));
    // The pair figures split the same entries in two: 35719 pairs with one entry each and 34420
    // entries of the other pairs make 70139.
    Count pairs_once = 0, pairs_more = 0, pairs_more_entries = 0, two_weights = 0, triples_more = 0, beyond_first = 0;
    std::map<std::pair<std::string, Cell>, std::set<int>> pair_weights;
    for (const auto& [t, n] : per_triple) {
      // per_triple has one element for each weight of a pair, so the set ends up with the pair's
      // distinct weights.
      pair_weights[{std::get<0>(t), std::get<1>(t)}].insert(std::get<2>(t));
      // A triple with n copies has n - 1 beyond its first, so the total is entries less distinct
      // triples: 70139 - 43956 = 26183.
      if (n > 1) ++triples_more, beyond_first += n - 1;
    }
    for (const auto& [p, n] : per_pair) {
      if (n == 1) {
        ++pairs_once;
      } else {
        ++pairs_more;
        pairs_more_entries += n;
      }
    }
    // Counts pairs with more than one weight. The required figures leave room for no more than
    // two, as 43956 triples less 43280 pairs is exactly 676.
    for (const auto& [p, w] : pair_weights) two_weights += w.size() > 1;
    overlap("(pattern, cell) pairs occurring once", 35719, pairs_once);
    overlap("(pattern, cell) pairs occurring more than once", 7561, pairs_more);
    overlap("entries of pairs occurring more than once", 34420, pairs_more_entries);
    overlap("pairs occurring with two weights", 676, two_weights);
    overlap("triples occurring more than once", 7689, triples_more);
    overlap("entries beyond the first copy of their triple", 26183, beyond_first);
  }
};

}  // namespace

// Builds the shared maps once and runs the sections over them; the order of the calls is the order
// of the figures in the result.
TableFigures builtin_table_figures() {
  FigureCounts counts;
  counts.records();
  counts.repeats();
  counts.placed_records();
  counts.entries();
  counts.keys();
  counts.maxima();
  counts.overlaps();
  return counts.out;
}

// Multiplying instead of dividing keeps the test in whole numbers, and exactly a tenth still
// passes. For a required 16 a difference of 1 passes (10 <= 16) and 2 does not (20 > 16); a
// required 0 accepts only 0.
bool within_a_tenth(const TableFigure& f) { return 10 * std::llabs(f.actual - f.required) <= f.required; }

}  // namespace zantrix::testing_support
