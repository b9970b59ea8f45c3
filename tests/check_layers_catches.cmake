# cmake -DSOURCE_DIR=<the repository> -DWORK_DIR=<a scratch folder> -P tests/check_layers_catches.cmake
# Runs check_layers.cmake on a small tree holding an include that goes up, one sideways, one
# from the program's own tests into a folder that is no layer, one from a build-time tool
# into the tests' support, and allowed ones; it must fail and name exactly the four.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/src/board/reaches_up.hpp" "#pragma once\n#include \"game/game_state.hpp\"\n")
file(WRITE "${WORK_DIR}/src/player/reaches_aside.cpp" "#include \"player/x.hpp\"\n  #  include \"patterns/y.hpp\"\n")
file(WRITE "${WORK_DIR}/src/logs/allowed.hpp" "#include \"board/board.hpp\"\n#include \"platform/platform.hpp\"\n")
file(WRITE "${WORK_DIR}/tests/strays.cpp" "#include \"support/fake_platform.hpp\"\n#include \"tools/generator.hpp\"\n")
file(WRITE "${WORK_DIR}/src/main.cpp" "#include \"game/main_program.hpp\"\n")
file(WRITE "${WORK_DIR}/tools/table_tool.cpp" "#include \"patterns/rows.hpp\"\n#include \"support/boards.hpp\"\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK_DIR} -P "${SOURCE_DIR}/tests/check_layers.cmake"
                RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
file(REMOVE_RECURSE "${WORK_DIR}")

if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with includes across the layers")
endif()
foreach(expected "src/board/reaches_up.hpp: #include \"game/game_state.hpp\""
                 "src/player/reaches_aside.cpp: #  include \"patterns/y.hpp\""
                 "tests/strays.cpp: #include \"tools/generator.hpp\""
                 "tools/table_tool.cpp: #include \"support/boards.hpp\"")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not name ${expected}:\n${output}")
  endif()
endforeach()
foreach(allowed "allowed.hpp" "player/x.hpp" "main.cpp" "support/fake_platform" "patterns/rows.hpp")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layer check named an allowed include (${allowed}):\n${output}")
  endif()
endforeach()
