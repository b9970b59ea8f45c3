#include "learning/learned_scores.hpp"

namespace zantrix {

void apply_learned_scores(Game&, Platform&, Side) {}
void sum_learn_file(Game& game, Platform&, Side) { game.learn.learn_total = 0; }
void learn_won_game(Game&, Platform&, Side) {}

}  // namespace zantrix
