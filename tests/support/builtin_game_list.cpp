/*
 * Reads the game list from disk and offers it as raw lines, parsed games and expanded pattern
 * entries. The text is loaded once and kept, while the games and entries are built anew on each
 * call. The lookup for boards written as text goes to the built-in summed table instead, which
 * lets the list be compared with that table.
 */
#include "support/builtin_game_list.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "patterns/builtin_patterns.hpp"
#include "patterns/position_key.hpp"

namespace zantrix::testing_support {

namespace {

const std::string& list_text() {
  static const std::string text = [] {
    std::ifstream in(ZANTRIX_GAME_LIST, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the game list " ZANTRIX_GAME_LIST);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }();
  return text;
}

bool holds_labels_only(const std::string& line) {
  return !line.empty() && line.find_first_not_of("ABCDEFG123456 ") == std::string::npos;
}

}  // namespace

const std::vector<std::string>& builtin_game_list() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    const std::string& text = list_text();
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      // The binary read keeps the '\r' of a CRLF line end, and holds_labels_only would reject a
      // line that still had it.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (holds_labels_only(line)) out.push_back(std::move(line));
      at = end + 1;
    }
    return out;
  }();
  return lines;
}

std::vector<WonGame> builtin_won_games() { return parse_game_list(list_text()); }

std::vector<PatternEntry> builtin_pattern_table() { return expand_game_list(builtin_won_games()); }

PatternSums builtin_pattern_sums_for_text(Side side, std::string_view board) {
  // The table is held from X's point of view, so a board for O is looked up with its marks
  // exchanged.
  const std::optional<std::uint64_t> key = position_key(board, side == Side::X ? Marks::as_played : Marks::exchanged);
  if (!key) return PatternSums{};
  return lookup_pattern_sums(builtin_summed_patterns(), *key);
}

}  // namespace zantrix::testing_support
