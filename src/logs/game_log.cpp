#include "logs/game_log.hpp"

#include <string>

#include "logs/log_writer.hpp"
#include "logs/position_evaluation.hpp"
#include "logs/whole_number_text.hpp"
#include "platform/number_picture.hpp"

namespace zantrix {
namespace {

// One MoveLogLine. Each number is followed by its own blank before the " : ".
std::string move_log_line(const Game& game) {
  const BoardState& board = game.board;
  const LogState& logs = game.logs;
  std::string line = " GAMEPLD =";
  line += whole_number_text(game.flow.games_played + 1) + " ";
  line += " : ";
  line += " MOVENUM = ";
  line += whole_number_text(board.move_count) + " ";
  line += " : ";
  line += " MOVTYPN = ";
  line += board.side;
  line += " : ";
  line += " MOVMADE = ";
  line += board.move_cell;
  line += " : ";
  line += "(O)SCORE = ";
  line += number_picture(logs.position_share[Side::O]);
  line += " : ";
  line += "(X)SCORE = ";
  line += number_picture(logs.position_share[Side::X]);
  line += kLineEnd;
  return line;
}

}  // namespace

void log_move(Game& game, Platform& platform) {
  LogState& logs = game.logs;
  logs.position_total[Side::X] = 1.0;
  logs.position_total[Side::O] = 1.0;
  logs.position_share[Side::X] = 0.0;
  logs.position_share[Side::O] = 0.0;
  logs.position_total_sum = 0.0;

  evaluate_position(game, Side::X);
  evaluate_position(game, Side::O);

  // Divided first and multiplied by 100 afterwards: the order decides the last bit, and so
  // which shares land exactly on a rounding tie.
  logs.position_total_sum = logs.position_total[Side::O] + logs.position_total[Side::X];
  logs.position_share[Side::X] = logs.position_total[Side::X] / logs.position_total_sum;
  logs.position_share[Side::O] = logs.position_total[Side::O] / logs.position_total_sum;
  logs.position_share[Side::X] = 100.0 * logs.position_share[Side::X];
  logs.position_share[Side::O] = 100.0 * logs.position_share[Side::O];

  append_to_log(game, platform, LogFile::game_log, move_log_line(game));
}

}  // namespace zantrix
