#pragma once

#include "board/cell.hpp"

namespace zantrix {

// What the computer's scorers fill in for one side's move: a score per cell, the move
// going to a cell with one of the highest scores.
using CellScores = PerCell<double>;

// Per cell, whether it lies directly below the gap of a horizontal or diagonal three (the
// "N" of the threat marks): filling it would let the gap be played.
using AvoidFlags = PerCell<bool>;

}  // namespace zantrix
