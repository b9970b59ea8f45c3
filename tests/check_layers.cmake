# cmake -DSOURCE_DIR=<the repository> -P tests/check_layers.cmake
# Fails, naming the file and the include, on every include of a folder that a file's layer
# may not use:
#   board, platform                  the ground: independent of each other
#   player, patterns                 on board
#   learning, logs                   on board and platform (the files they keep)
#   game                             on all of them; the program on game
# A layer includes its own folder and those below it, never one above or beside it; the
# program (src/main.cpp) and the build-time tools of tools/ any of src/; bench/, tests/ and
# fuzz/ the folders of src/ and support/ only.
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}/src")
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<repository> -P check_layers.cmake (no src/ in '${SOURCE_DIR}')")
endif()

set(below_platform "")
set(below_board "")
set(below_player board)
set(below_patterns board)
set(below_learning board platform)
set(below_logs board platform)
set(below_game player patterns learning logs board platform)
set(layers platform board player patterns learning logs game)

# Appends to `problems` every include in `files` of a folder not in `allowed`.
function(check_includes files allowed)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" folder "${line}")
      if(NOT folder IN_LIST allowed)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(STRIP "${line}" line)
        list(APPEND problems "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

set(problems "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${layer}/*.cpp" "${SOURCE_DIR}/src/${layer}/*.hpp")
  check_includes("${files}" "${layer};${below_${layer}}")
endforeach()
file(GLOB program "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.hpp")
check_includes("${program}" "${layers}")
file(GLOB_RECURSE tools "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tools/*.hpp")
check_includes("${tools}" "${layers}")
foreach(outside bench tests fuzz)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${outside}/*.cpp" "${SOURCE_DIR}/${outside}/*.hpp")
  check_includes("${files}" "${layers};support")
endforeach()

if(problems)
  list(JOIN problems "\n  " shown)
  message(FATAL_ERROR "includes across the layers:\n  ${shown}")
endif()
