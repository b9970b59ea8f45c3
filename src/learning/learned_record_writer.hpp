#pragma once

#include <optional>
#include <string>

#include "board/board.hpp"
#include "board/side.hpp"
#include "learning/learned_index.hpp"
#include "platform/game_files.hpp"

namespace zantrix {

// The game's own whole append to a side's learned-data file, which that side's index may
// take without reading the file (see LearnedIndex::take_own_append).
struct LearnedAppend {
  std::string name;  // the file appended to
  std::string bytes;
  AppendedStatus status;
};

// Appends the record of the game just won by `winner` to both learned-data files, the X
// file first, each showing the winner with the file's mark. Before each append the file's
// end is mended so that the records are read as written (see learned_file_ending); each
// mend, and a file whose readings stop before its end, is told to the operator. When the
// first file cannot be written the second is left alone and the game goes on; every such
// loss is reported, and the operator is told of a file's loss, or of a link under its
// name, once per series. Returns each side's append when it was whole and the store told
// its statuses.
PerSide<std::optional<LearnedAppend>> learn_won_game(GameFiles files, const Board& game, Side winner);

// The same, with the sides' indexes, which spare reading a file to mend its end when they
// read it at the status the append finds.
PerSide<std::optional<LearnedAppend>> learn_won_game(GameFiles files, const Board& game, Side winner,
                                                     const PerSide<LearnedIndex>& known);

}  // namespace zantrix
