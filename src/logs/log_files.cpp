/*
 * Formats the final board and the dashed separators as text and passes them to the log writer,
 * which does the file work. Each entry is built whole first, so it reaches its log in a single
 * append.
 */
#include "logs/log_files.hpp"

#include <string>

#include "board/board_rows.hpp"
#include "board/number_text.hpp"

namespace zantrix {
namespace {

// Five blanks before column A.
constexpr std::size_t kColumnAIndent = 5;

std::string separator_line(std::size_t dashes) {
  std::string line(1, ' ');
  line.append(dashes, '-');
  line += kLineEnd;
  return line;
}

std::string board_log_entry(std::int64_t games_played, const Board& board) {
  std::string entry = " GAMEPLD =" + whole_number_text(games_played) + std::string(kLineEnd);
  // Rows run from kRows down to 1, so the highest row is printed first. The line end before each
  // row leaves a blank line above it, the first row included.
  for (int row = kRows; row >= 1; --row) {
    entry += kLineEnd;
    entry += board_row_text(board, row, kColumnAIndent);
    entry += kLineEnd;
  }
  return entry;
}

}  // namespace

void clear_game_log(GameFiles files) { empty_log(files, LogFile::game_log); }

void clear_board_log(GameFiles files) { empty_log(files, LogFile::board_log); }

void log_final_board(GameFiles files, std::int64_t games_played, const Board& board) {
  append_to_log(files, LogFile::board_log, board_log_entry(games_played, board));
}

void log_game_separator(GameFiles files) { append_to_log(files, LogFile::game_log, separator_line(105)); }

void log_board_separator(GameFiles files) { append_to_log(files, LogFile::board_log, separator_line(67)); }

}  // namespace zantrix
