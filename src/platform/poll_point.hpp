#pragma once

namespace zantrix {

// Where the game can wait without harm outside a question: between two steps, and about
// every millisecond of the pause before a computer move. The front end acts there on what
// came meanwhile (a stop key suspends the game, a new terminal size is drawn, a terminal
// too small for the screen holds the game until it is large enough), and a halt request
// ends the program there. The platform is one; a test can hand in its own.
class PollPoint {
 public:
  virtual ~PollPoint() = default;

  // Returns once the game may go on; ends the program (ProgramExit) on a halt request.
  virtual void poll() = 0;
};

}  // namespace zantrix
