/*
 * Builds one text line from the board's last move and both sides' shares, then appends it to the
 * game log. The board must already hold the move, since number, side and cell are all read from
 * it.
 */
#include "logs/game_log.hpp"

#include "board/number_text.hpp"
#include "logs/number_picture.hpp"

namespace zantrix {

std::string move_log_line(std::int64_t game_number, const Board& board, const PerSide<double>& shares) {
  std::string line = " GAMEPLD =";
  line += whole_number_text(game_number);
  line += " : ";
  line += " MOVENUM = ";
  line += whole_number_text(board.move_count());
  line += " : ";
  line += " MOVTYPN = ";
  // With no last mover the field stays empty but its label and separator remain, as for the cell
  // below.
  if (const std::optional<Side> side = board.last_mover()) line += mark_of(*side);
  line += " : ";
  line += " MOVMADE = ";
  if (const std::optional<Cell> cell = board.last_move()) line += cell->label();
  line += " : ";
  line += "(O)SCORE = ";
  line += number_picture(shares[Side::O]);
  line += " : ";
  line += "(X)SCORE = ";
  line += number_picture(shares[Side::X]);
  line += kLineEnd;
  return line;
}

void log_move(GameFiles files, std::int64_t game_number, const Board& board, const PerSide<double>& shares) {
  append_to_log(files, LogFile::game_log, move_log_line(game_number, board, shares));
}

}  // namespace zantrix
