# Compiles the committed list of won games into the program. Only the lines go in; the
# program expands them into the table and its summed form once, on first use.
set(ZANTRIX_GAME_LIST ${CMAKE_SOURCE_DIR}/src/patterns/builtin_game_list.txt)
set(ZANTRIX_GAME_LIST_CPP ${CMAKE_BINARY_DIR}/generated/builtin_game_list.cpp)
add_custom_command(
  OUTPUT ${ZANTRIX_GAME_LIST_CPP}
  COMMAND ${CMAKE_COMMAND} -DIN=${ZANTRIX_GAME_LIST} -DOUT=${ZANTRIX_GAME_LIST_CPP}
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_game_list.cmake
  DEPENDS ${ZANTRIX_GAME_LIST} ${CMAKE_CURRENT_LIST_DIR}/embed_game_list.cmake
  COMMENT "Compiling the built-in game list"
  VERBATIM)
target_sources(zantrix_patterns PRIVATE ${ZANTRIX_GAME_LIST_CPP})
