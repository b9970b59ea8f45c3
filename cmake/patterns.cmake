# The built-in table is laid out when the program is built: a host tool reads the committed
# list of won games, expands and sums it with the patterns library's own code and writes the
# summed table as constant arrays, which the patterns library compiles in. Nothing of the
# list is read or built when the program runs.
set(ZANTRIX_GAME_LIST ${CMAKE_SOURCE_DIR}/src/patterns/builtin_game_list.txt)
set(ZANTRIX_SUMMED_PATTERNS_CPP ${CMAKE_BINARY_DIR}/generated/builtin_summed_patterns.cpp)

# The tool compiles the few patterns sources it runs itself, since the patterns library holds
# the table the tool makes; the record rule comes from the board library, so there is one.
add_executable(zantrix_pattern_table_generator
               ${CMAKE_SOURCE_DIR}/tools/pattern_table_generator.cpp ${CMAKE_SOURCE_DIR}/src/patterns/game_record.cpp
               ${CMAKE_SOURCE_DIR}/src/patterns/position_key.cpp ${CMAKE_SOURCE_DIR}/src/patterns/summed_pattern_table.cpp)
target_link_libraries(zantrix_pattern_table_generator PRIVATE zantrix_board)

add_custom_command(
  OUTPUT ${ZANTRIX_SUMMED_PATTERNS_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND zantrix_pattern_table_generator ${ZANTRIX_GAME_LIST} ${ZANTRIX_SUMMED_PATTERNS_CPP}
  DEPENDS zantrix_pattern_table_generator ${ZANTRIX_GAME_LIST}
  COMMENT "Laying out the built-in table"
  VERBATIM)
target_sources(zantrix_patterns PRIVATE ${ZANTRIX_SUMMED_PATTERNS_CPP})
