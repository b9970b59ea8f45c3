#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patterns/game_record.hpp"

#include "board/board_text.hpp"
#include "board/won_game_record.hpp"
#include "support/boards.hpp"

namespace zantrix {
namespace {

WonGame game(std::string_view line) {
  const std::optional<WonGame> g = parse_won_game(line);
  EXPECT_TRUE(g.has_value()) << line;
  return g.value_or(WonGame{});
}

struct Row {
  std::string pattern;
  const char* target;
  int weight;
};

PatternEntry entry(const Row& r) { return {r.pattern, *Cell::parse(r.target), r.weight}; }

WonGame cells_of(std::initializer_list<int> indexes) {
  WonGame moves;
  for (int k : indexes) moves.push_back(Cell(k));
  return moves;
}

TEST(GameRecord, SevenMoveGameBegunByXExpandsToNineEntries) {
  const std::vector<Row> expected{
      {"X#####X#####X#################OOO#########", "D1", 9}, {"O#####O#####O#################XXX#########", "D1", 8},
      {"O#####O#####O#################XX##########", "D1", 7}, {"X###########X#################OO##########", "B1", 6},
      {"O###########O#################XX##########", "B1", 5}, {"O###########O#################X###########", "B1", 4},
      {"X#############################O###########", "C1", 3}, {"O#############################X###########", "C1", 2},
      {"O#########################################", "C1", 1},
  };
  const std::vector<PatternEntry> record = expand_game_record(game("A1 F1 C1 F2 B1 F3 D1"));
  ASSERT_EQ(record.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(record[i], entry(expected[i])) << "entry " << i;
}

TEST(GameRecord, SixteenMoveGameBegunByOUsesTheTakenBackPosition) {
  const std::vector<PatternEntry> record = expand_game_record(game("D1 D2 F1 E1 C1 A1 F2 F3 B1 B2 C2 C3 E2 E3 D3 D4"));
  ASSERT_EQ(record.size(), 22u);
  const std::vector<Row> head{
      {"X#####OX####OOX###OXO###XOX###OOX#########", "D4", 22},
      {"X#####OX####OOX###OX####XOX###OOX#########", "D4", 21},
      {"O#####XO####XXO###XO####OXO###XXO#########", "D4", 20},
  };
  const std::vector<Row> tail{
      {"############O#####OX####X#####O###########", "A1", 7}, {"##################OX####X#####O###########", "A1", 6},
      {"##################XO####O#####X###########", "A1", 5}, {"##################OX##########O###########", "E1", 4},
      {"##################OX######################", "E1", 3}, {"##################XO######################", "E1", 2},
      {"##################O#######################", "D2", 1},
  };
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(record[i], entry(head[i])) << "entry " << i;
  for (std::size_t i = 0; i < tail.size(); ++i) EXPECT_EQ(record[15 + i], entry(tail[i])) << "entry " << 15 + i;
  // The middle groups keep counting down by one, three entries per move of X.
  for (std::size_t i = 0; i < record.size(); ++i) EXPECT_EQ(record[i].weight, 22 - static_cast<int>(i));
}

// The O side's record of a game is the X side's with the marks exchanged: X's record of
// D1 D2 C1 D3 B1 D4 E1 read with X and O exchanged gives O's record of the same moves.
TEST(GameRecord, OSideRecordIsTheExactExchange) {
  const std::vector<Row> o_side{
      {"######O#####O#####OXXX####################", "E1", 9}, {"######X#####X#####XOOO####################", "E1", 8},
      {"######X#####X#####XOO#####################", "E1", 7}, {"############O#####OXX#####################", "B1", 6},
      {"############X#####XOO#####################", "B1", 5}, {"############X#####XO######################", "B1", 4},
      {"##################OX######################", "C1", 3}, {"##################XO######################", "C1", 2},
      {"##################X#######################", "C1", 1},
  };
  const std::vector<PatternEntry> record = expand_game_record(game("D1 D2 C1 D3 B1 D4 E1"));
  ASSERT_EQ(record.size(), o_side.size());
  for (std::size_t i = 0; i < o_side.size(); ++i) {
    PatternEntry exchanged = record[i];
    exchanged.pattern = testing_support::with_marks_swapped(exchanged.pattern);
    EXPECT_EQ(exchanged, entry(o_side[i])) << "entry " << i;
  }
}

TEST(GameRecord, RecordSizeAndTopWeightFollowTheLength) {
  struct Case {
    int moves;
    int entries;
  };
  for (const Case c : {Case{7, 9}, Case{13, 18}, Case{15, 21}, Case{16, 22}, Case{41, 60}, Case{42, 61}})
    EXPECT_EQ(won_game_record_size(c.moves), c.entries) << c.moves;
  // A 42-move game begun by O: 61 entries, the last holding X's first piece as O.
  const WonGame full = game(
      "A1 A2 A3 A4 A5 A6 C1 C2 C3 C4 C5 C6 E1 E2 E3 E4 E5 E6 G1 G2 G3 G4 G5 G6 B1 B2 B3 B4 B5 B6 D1 D2 D3 D4 D5 D6 "
      "F1 F2 F3 F4 F5 F6");
  const std::vector<PatternEntry> record = expand_game_record(full);
  ASSERT_EQ(record.size(), 61u);
  EXPECT_EQ(record.front().weight, 61);
  EXPECT_EQ(record.back(), (PatternEntry{"O#########################################", *Cell::parse("A2"), 1}));
}

TEST(GameRecord, ParseRejectsAnythingButALegalSequence) {
  for (std::string_view bad : {
           "",                       // no moves
           "A1 F1 C1 F2 B1 F3",      // six moves
           "A1 F1 C1 F2 B1 F3 D2",   // D2 above an empty D1
           "A1 A1 C1 F2 B1 F3 D1",   // a cell taken twice
           "A1 F1 C1 F2 B1 F3 d1",   // lower case
           "A1 F1 C1 F2 B1 F3 H1",   // no such column
           "A1  F1 C1 F2 B1 F3 D1",  // two spaces
           "A1 F1 C1 F2 B1 F3 D1 ",  // trailing space
           "A1,F1,C1,F2,B1,F3,D1",   // other separator
           "A1 A2 A3 A4 A5 A6 B1 B2 B3 B4 B5 B6 C1 C2 C3 C4 C5 C6 D1 D2 D3 D4 D5 D6 E1 E2 E3 E4 E5 E6 F1 F2 F3 F4 "
           "F5 F6 G1 G2 G3 G4 G5 G6 A1",  // a 43rd move
       })
    EXPECT_FALSE(parse_won_game(bad).has_value()) << '"' << bad << '"';
  EXPECT_EQ(parse_won_game("A1 F1 C1 F2 B1 F3 D1\r"), cells_of({0, 30, 12, 31, 6, 32, 18}));
  EXPECT_EQ(format_won_game(cells_of({0, 30, 12, 31, 6, 32, 18})), "A1 F1 C1 F2 B1 F3 D1");
}

// The list keeps its games in order, with either line end and without a last one; blank,
// damaged and note lines fall out without taking a neighbour with them.
TEST(GameRecord, ListKeepsItsLegalGamesInOrder) {
  const WonGame first = game("A1 F1 C1 F2 B1 F3 D1");
  const WonGame second = game("D1 D2 C1 D3 B1 D4 E1");
  EXPECT_EQ(parse_game_list("A1 F1 C1 F2 B1 F3 D1\r\n\n# a note\nA1 F1 C1 F2 B1 F3 D2\r\nD1 D2 C1 D3 B1 D4 E1"),
            (std::vector<WonGame>{first, second}));
  EXPECT_EQ(parse_game_list("D1 D2 C1 D3 B1 D4 E1\nA1 F1 C1 F2 B1 F3 D1\n"), (std::vector<WonGame>{second, first}));
  EXPECT_TRUE(parse_game_list("").empty());

  std::vector<PatternEntry> joined = expand_game_record(second);
  const std::vector<PatternEntry> then = expand_game_record(first);
  joined.insert(joined.end(), then.begin(), then.end());
  EXPECT_EQ(expand_game_list(std::vector<WonGame>{second, first}), joined);
}

}  // namespace
}  // namespace zantrix
