#include "logs/log_files.hpp"

#include <string>

#include "logs/log_writer.hpp"
#include "logs/whole_number_text.hpp"

namespace zantrix {
namespace {

std::string separator_line(std::size_t dashes) {
  std::string line(1, ' ');
  line.append(dashes, '-');
  line += kLineEnd;
  return line;
}

// A row line: per column the prefix ("     A6= " for column A, "  B6= " for the others),
// then the cell's mark and move number, trailing blanks of empty cells kept.
std::string row_line(const BoardState& board, int row) {
  std::string line;
  for (int column = 0; column < kColumns; ++column) {
    const auto k = static_cast<std::size_t>(cell_index(column, row));
    line += column == 0 ? "     " : "  ";
    line += cell_label(static_cast<int>(k));
    line += "= ";
    line += board.board_cell[k];
    line += board.cell_move_number[k];
  }
  return line;
}

std::string board_log_entry(const Game& game) {
  std::string entry = " GAMEPLD =" + whole_number_text(game.flow.games_played) + " " + std::string(kLineEnd);
  for (int row = kRows; row >= 1; --row) {
    entry += kLineEnd;
    entry += row_line(game.board, row);
    entry += kLineEnd;
  }
  return entry;
}

}  // namespace

void clear_game_log(Game& game, Platform& platform) { empty_log(game, platform, LogFile::game_log); }

void clear_board_log(Game& game, Platform& platform) { empty_log(game, platform, LogFile::board_log); }

void log_final_board(Game& game, Platform& platform) {
  append_to_log(game, platform, LogFile::board_log, board_log_entry(game));
}

void log_game_separator(Game& game, Platform& platform) {
  append_to_log(game, platform, LogFile::game_log, separator_line(105));
}

void log_board_separator(Game& game, Platform& platform) {
  append_to_log(game, platform, LogFile::board_log, separator_line(67));
}

}  // namespace zantrix
