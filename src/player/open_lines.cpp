#include "player/open_lines.hpp"

#include "board/windows.hpp"

namespace zantrix {
namespace {

std::array<WindowsThroughCell, kCells> make_windows_through_cells() {
  std::array<WindowsThroughCell, kCells> through{};
  // board_windows() is in ascending slot order, so every list comes out in slot order.
  for (const Window& w : board_windows()) {
    for (int p = 0; p < 4; ++p) {
      WindowsThroughCell& list = through[static_cast<std::size_t>(w.cells[static_cast<std::size_t>(p)])];
      list.window[static_cast<std::size_t>(list.count++)] = {w.slot, p};
    }
  }
  return through;
}

}  // namespace

const std::array<WindowsThroughCell, kCells>& windows_through_cells() {
  static const std::array<WindowsThroughCell, kCells> through = make_windows_through_cells();
  return through;
}

OpenLine open_line_at(std::string_view window_text, int position) {
  // An unbuilt slot ("") or a text of any other length matches no pattern.
  if (window_text.size() != 4) return {};
  const auto own = static_cast<std::size_t>(position);
  if (window_text[own] != ' ') return {};
  int xs = 0;
  int os = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (i == own) continue;
    if (window_text[i] == 'X') ++xs;
    else if (window_text[i] == 'O') ++os;
    else if (window_text[i] != ' ') return {};
  }
  if (xs >= 2 && os == 0) return {'X', xs};
  if (os >= 2 && xs == 0) return {'O', os};
  return {};
}

}  // namespace zantrix
