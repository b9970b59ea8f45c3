# cmake -DSOURCE_DIR=<the repository> -DWORK_DIR=<a scratch folder> -P tests/check_layers_catches.cmake
# Runs check_layers.cmake on a small tree holding an include that goes up, one sideways, two
# across the ground (the model into the platform and back), one from a player into the
# platform, one from the program's own tests into a folder that is no layer, one from a
# build-time tool into the tests' support, and allowed ones; it must fail and name exactly
# the seven.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/src/board/reaches_up.hpp" "#pragma once\n#include \"game/game_state.hpp\"\n")
file(WRITE "${WORK_DIR}/src/player/reaches_aside.cpp" "#include \"player/x.hpp\"\n  #  include \"patterns/y.hpp\"\n")
file(WRITE "${WORK_DIR}/src/board/draws.cpp" "#include \"board/board.hpp\"\n#include \"platform/platform.hpp\"\n")
file(WRITE "${WORK_DIR}/src/platform/counts.cpp" "#include \"board/number_text.hpp\"\n")
file(WRITE "${WORK_DIR}/src/player/asks.cpp" "#include \"board/cell.hpp\"\n#include \"platform/platform.hpp\"\n")
file(WRITE "${WORK_DIR}/src/logs/allowed.hpp" "#include \"board/board.hpp\"\n#include \"platform/platform.hpp\"\n")
file(WRITE "${WORK_DIR}/tests/strays.cpp" "#include \"support/fake_platform.hpp\"\n#include \"tools/generator.hpp\"\n")
file(WRITE "${WORK_DIR}/src/main.cpp" "#include \"game/series.hpp\"\n")
file(WRITE "${WORK_DIR}/tools/table_tool.cpp" "#include \"patterns/rows.hpp\"\n#include \"support/boards.hpp\"\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK_DIR} -P "${SOURCE_DIR}/tests/check_layers.cmake"
                RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
file(REMOVE_RECURSE "${WORK_DIR}")

if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with includes across the layers")
endif()
foreach(expected "src/board/reaches_up.hpp: #include \"game/game_state.hpp\""
                 "src/player/reaches_aside.cpp: #  include \"patterns/y.hpp\""
                 "src/board/draws.cpp: #include \"platform/platform.hpp\""
                 "src/platform/counts.cpp: #include \"board/number_text.hpp\""
                 "src/player/asks.cpp: #include \"platform/platform.hpp\""
                 "tests/strays.cpp: #include \"tools/generator.hpp\""
                 "tools/table_tool.cpp: #include \"support/boards.hpp\"")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not name ${expected}:\n${output}")
  endif()
endforeach()
foreach(allowed "allowed.hpp" "board/board.hpp" "board/cell.hpp" "player/x.hpp" "main.cpp" "support/fake_platform" "patterns/rows.hpp")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layer check named an allowed include (${allowed}):\n${output}")
  endif()
endforeach()
