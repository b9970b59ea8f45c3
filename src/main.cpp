#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "game/game_state.hpp"
#include "game/series.hpp"
#include "platform/front_end.hpp"
#include "platform/program_folder.hpp"
#include "platform/standard_streams.hpp"
#include "platform/stop_signals.hpp"

int main() {
  using namespace zantrix;
  stand_in_for_closed_standard_streams();
  const std::string folder_problem = enter_program_folder();
  // Before any other thread exists, so every thread leaves the close signals to it.
  StopSignals signals;
  // A close request ends the game between two moves, which takes far less than this; only
  // a program held in a wait it cannot leave (an error output that nobody reads, a paused
  // terminal, a long first reading of a learned-data file) is ended from outside, once the
  // request insists (a second one, or a hang-up).
  signals.exit_when_stuck(std::chrono::milliseconds(500));
  int exit_code = 0;
  std::string failure;
  {
    std::unique_ptr<Platform> platform = open_front_end(signals);
    if (!folder_problem.empty()) platform->report_problem(folder_problem);
    try {
      auto game = std::make_unique<Game>();
      main_program(*game, *platform);
    } catch (const ProgramExit& exit) {
      exit_code = exit.exit_code;
    } catch (const std::exception& error) {
      failure = error.what();
      exit_code = 1;
    } catch (...) {
      failure = "stopped by an unknown failure";
      exit_code = 1;
    }
    // Leaving this block restores the terminal.
  }
  if (!failure.empty()) std::fprintf(stderr, "zantrix: %s\n", failure.c_str());
  return exit_code;
}
