/*
 * Turns lines of moves into pattern entries. Text is split at newlines, each line is replayed on a
 * scratch board to check it, and accepted games are replayed with their proper sides to draw out
 * X's record. A bad line is dropped and reading goes on; expansion checks no move itself, so its
 * input should have passed the parser.
 */
#include "patterns/game_record.hpp"

#include <iterator>

#include "board/board.hpp"
#include "board/won_game_record.hpp"

namespace zantrix {
namespace {

// When X starts, its fourth stone falls on move 7, so no win can come sooner.
constexpr std::size_t kShortestGame = 7;

// The game on a board, X making the last move.
Board board_of(std::span<const Cell> moves) {
  Board board;
  // Worked back from X's last move: of 7 moves X plays the first and the seventh, of 8 moves O
  // starts and X plays the eighth.
  Side side = moves.size() % 2 == 1 ? Side::X : Side::O;
  for (const Cell cell : moves) {
    board.play(cell, side);
    side = other(side);
  }
  return board;
}

}  // namespace

std::optional<WonGame> parse_won_game(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  WonGame moves;
  Board board;  // only the legality of each move matters here
  std::size_t at = 0;
  while (at < line.size()) {
    if (!moves.empty()) {
      if (line[at] != ' ') return std::nullopt;
      ++at;
    }
    const std::optional<Cell> cell = Cell::parse(line.substr(at, 2));
    // Legal means the lowest empty cell of its column; that also rules out a repeated cell.
    if (!cell || board.is_full() || !board.is_legal(*cell)) return std::nullopt;
    at += 2;
    board.play(*cell, Side::X);
    moves.push_back(*cell);
  }
  if (moves.size() < kShortestGame) return std::nullopt;
  return moves;
}

std::string format_won_game(std::span<const Cell> moves) {
  std::string out;
  for (const Cell cell : moves) {
    if (!out.empty()) out += ' ';
    out += cell.label();
  }
  return out;
}

std::vector<PatternEntry> expand_game_record(std::span<const Cell> moves) {
  std::vector<PatternEntry> entries;
  for (const RecordEntry& record : won_game_record(board_of(moves), Marks::as_played))
    entries.push_back({record.board.str(), record.cell, record.score});
  return entries;
}

std::vector<WonGame> parse_game_list(std::string_view text) {
  std::vector<WonGame> games;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (std::optional<WonGame> game = parse_won_game(text.substr(0, end))) games.push_back(std::move(*game));
    // Text without a final newline is used up whole; npos + 1 would wrap to 0, remove nothing and
    // loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return games;
}

std::vector<PatternEntry> expand_game_list(std::span<const WonGame> games) {
  std::vector<PatternEntry> table;
  for (const WonGame& game : games) {
    std::vector<PatternEntry> record = expand_game_record(game);
    // Entries repeated across games stay in, since their weights are meant to add up.
    table.insert(table.end(), std::make_move_iterator(record.begin()), std::make_move_iterator(record.end()));
  }
  return table;
}

}  // namespace zantrix
