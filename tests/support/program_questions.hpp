#pragma once
// The program's questions as a player at a terminal sees them, for the tests that drive it
// there: enough of each to tell it from the others, up to its question mark.

#include <string>

namespace zantrix::testing_support {

inline const std::string kStartQuestion = "PRESS (ENTER) TO START PROGRAM! ?";
inline const std::string kGamesQuestion = "ENTER HOW MANY GAMES TO PLAY ?";
inline const std::string kSpeedQuestion = "ENTER THE PLAY SPEED (ENTER) = DEFAULT";
// Under the summary at the end of a series.
inline const std::string kNewSeriesQuestion = "PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ?";

}  // namespace zantrix::testing_support
