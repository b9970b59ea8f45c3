#pragma once

#include "board/board_state.hpp"
#include "game/flow_state.hpp"
#include "learning/learn_state.hpp"
#include "logs/log_state.hpp"
#include "platform/file_problem_reports.hpp"
#include "player/turn_tables.hpp"

namespace zantrix {

// Every variable of the game, owned in one place. A default-constructed Game is the state
// at program start; clear_all_variables is `game = Game{}`.
struct Game {
  BoardState board;
  FlowState flow;
  TurnTables tables;
  FinderFlags finder;
  LearnState learn;
  LogState logs;
  // Kept apart from the per-game parts: the per-game reset leaves it, a new series clears it.
  FileProblemReports file_problem_reports;

  friend bool operator==(const Game&, const Game&) = default;
};

inline void clear_all_variables(Game& game) { game = Game{}; }

}  // namespace zantrix
