#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_text.hpp"
#include "patterns/builtin_patterns.hpp"
#include "patterns/position_key.hpp"
#include "support/boards.hpp"
#include "support/builtin_game_list.hpp"

namespace zantrix {
namespace {

constexpr const char* kLargestSum = "X#####O#####OOX###OXO###X#################";
constexpr const char* kLargestSumExchanged = "O#####X#####XXO###XOX###O#################";

PatternSums sums_of(std::initializer_list<std::pair<const char*, int>> cells) {
  PatternSums s{};
  for (const auto& [label, sum] : cells) s[*Cell::parse(label)] = sum;
  return s;
}

// Adding the entries one by one in table order, as the plain scan does.
PatternSums scan(std::span<const PatternEntry> table, Side side, const std::string& board) {
  PatternSums s{};
  for (const PatternEntry& e : table) {
    const std::string pattern = side == Side::X ? e.pattern : testing_support::with_marks_swapped(e.pattern);
    if (pattern == board) s[e.target_cell] += e.weight;
  }
  return s;
}

TEST(PositionKey, OnlyGravityPositionsOfTheThreeMarksHaveKeys) {
  EXPECT_TRUE(position_key(std::string(42, '#')).has_value());
  EXPECT_TRUE(position_key(kLargestSum).has_value());
  EXPECT_FALSE(position_key("").has_value());
  EXPECT_FALSE(position_key(std::string(41, '#')).has_value());
  EXPECT_FALSE(position_key(std::string(43, '#')).has_value());
  EXPECT_FALSE(position_key("##################o#######################").has_value());
  EXPECT_FALSE(position_key("##################.#######################").has_value());
  EXPECT_FALSE(position_key("###################X######################").has_value());  // D2 over empty D1
  EXPECT_EQ(position_key(kLargestSum, Marks::exchanged), position_key(kLargestSumExchanged));
  EXPECT_NE(position_key(kLargestSum), position_key(kLargestSumExchanged));
}

// The key taken from a board's stones is the key of its text, in both readings, at every
// length of game and with fours of either side on the board.
TEST(PositionKey, ABoardsKeyIsThatOfItsText) {
  for (unsigned game = 0; game < 100; ++game)
    for (int moves = 0; moves <= kCells; ++moves) {
      std::mt19937 random(game);
      const Board board = testing_support::random_game(random, moves);
      for (Marks marks : {Marks::as_played, Marks::exchanged})
        ASSERT_EQ(position_key(board, marks), position_key(board.text().view(), marks)) << board.text().str();
    }
}

// A small table where one pattern has repeated pairs, two cells and two weights; the summed
// table must give what the scan gives on every side and board.
TEST(SummedPatternTable, SumsEqualTheInOrderScan) {
  const std::string a = "##################O#######################";
  const std::string b = "############X#####O#######################";
  const std::vector<PatternEntry> table{
      {a, Cell(6), 1},
      {a, Cell(12), 1},
      {a, Cell(12), 1},
      {b, Cell(13), 3},
      {testing_support::with_marks_swapped(b), Cell(13), 2},
      {b, Cell(13), 2},
      {a, Cell(19), 1},
  };
  const SummedPatternRows rows = sum_pattern_entries(table);
  EXPECT_EQ(rows.keys.size(), 5u);  // one per distinct pattern and cell
  for (const std::string& board :
       {a, b, testing_support::with_marks_swapped(a), testing_support::with_marks_swapped(b), std::string(42, '#')})
    for (Side side : {Side::X, Side::O}) {
      const PatternSums got =
          lookup_pattern_sums(rows.view(), *position_key(board, side == Side::X ? Marks::as_played : Marks::exchanged));
      EXPECT_EQ(got, scan(table, side, board)) << board << " side " << mark_of(side);
    }
  EXPECT_EQ(lookup_pattern_sums(rows.view(), *position_key(b)), sums_of({{"C2", 5}}));
}

// A sum too large for a row stops the build rather than wrapping round to a small one.
TEST(SummedPatternTable, ASumBeyondARowIsRefused) {
  const std::string a = "##################O#######################";
  std::vector<PatternEntry> table(1092, PatternEntry{a, Cell(12), 60});
  EXPECT_EQ(lookup_pattern_sums(sum_pattern_entries(table).view(), *position_key(a)), sums_of({{"C1", 65520}}));
  table.push_back({a, Cell(12), 16});
  EXPECT_THROW(sum_pattern_entries(table), std::overflow_error);
}

TEST(BuiltinPatternSums, LargestSumBoardOnEachSide) {
  const PatternSums expected = sums_of({{"D4", 702}, {"B2", 247}});
  EXPECT_EQ(testing_support::builtin_pattern_sums_for_text(Side::X, kLargestSum), expected);
  EXPECT_EQ(testing_support::builtin_pattern_sums_for_text(Side::O, kLargestSumExchanged), expected);
  EXPECT_EQ(testing_support::builtin_pattern_sums_for_text(Side::O, kLargestSum), PatternSums{});
  EXPECT_EQ(testing_support::builtin_pattern_sums_for_text(Side::X, kLargestSumExchanged), PatternSums{});
}

TEST(BuiltinPatternSums, BoardsThatMatchNothing) {
  for (const std::string& board : {
           std::string(42, '#'),                                       // every pattern holds a piece
           std::string{},                                              // before the first game
           std::string(41, '#'),                                       // too short
           std::string(kLargestSum) + "#",                             // too long
           std::string("X#####o#####OOX###OXO###X#################"),  // lower case
           std::string("############X###########X#################"),  // more X than O
       })
    for (Side side : {Side::X, Side::O})
      EXPECT_EQ(testing_support::builtin_pattern_sums_for_text(side, board), PatternSums{}) << board;
}

// The table laid out at build time answers what the plain scan of the committed list's
// entries answers, for every pattern of the table, read by each side, and holds no other row.
// (The scan over all patterns would be slow, so the scan's answer comes from a map that adds
// the entries in table order.)
TEST(BuiltinPatternSums, CompiledTableAgreesWithTheListForEveryPattern) {
  const std::vector<PatternEntry> table = testing_support::builtin_pattern_table();
  std::map<std::string, PatternSums> by_pattern;
  std::size_t pattern_cells = 0;
  for (const PatternEntry& e : table) {
    int& sum = by_pattern[e.pattern][e.target_cell];
    pattern_cells += sum == 0;
    sum += e.weight;
  }
  EXPECT_EQ(builtin_summed_patterns().keys.size(), pattern_cells);
  for (const auto& [pattern, sums] : by_pattern) {
    ASSERT_EQ(testing_support::builtin_pattern_sums_for_text(Side::X, pattern), sums) << pattern;
    ASSERT_EQ(testing_support::builtin_pattern_sums_for_text(Side::O, testing_support::with_marks_swapped(pattern)),
              sums)
        << pattern;
  }
}

TEST(ScoreBuiltinPatterns, AddsTheSumsOfTheBoardAsTheSideReadsIt) {
  // The largest-sum position and its exchange, played out; the same moves with the sides
  // exchanged give the exchanged text.
  const Board board = testing_support::played("C1 A1 C2 C3 D1 D2 D3 E1 B1", Side::O);
  ASSERT_EQ(board.text().str(), kLargestSum);
  const Board exchanged = testing_support::swapped(board);
  ASSERT_EQ(exchanged.text().str(), kLargestSumExchanged);

  CellScores x;
  x.fill(1.0);
  x[Cell(0)] = -1999.0;  // earlier scorers' additions stay
  add_builtin_pattern_scores(board, Side::X, x);
  CellScores expected;
  expected.fill(1.0);
  expected[Cell(0)] = -1999.0;
  expected[*Cell::parse("D4")] += 702;
  expected[*Cell::parse("B2")] += 247;
  EXPECT_EQ(x, expected);

  CellScores o;
  o.fill(1.0);
  CellScores ones = o;
  add_builtin_pattern_scores(board, Side::O, o);  // O reads the board with X and O exchanged
  EXPECT_EQ(o, ones);
  add_builtin_pattern_scores(exchanged, Side::O, o);
  ones[*Cell::parse("D4")] += 702;
  ones[*Cell::parse("B2")] += 247;
  EXPECT_EQ(o, ones);
}

}  // namespace
}  // namespace zantrix
