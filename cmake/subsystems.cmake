# Build steps that belong to single subsystems.
include(${CMAKE_CURRENT_LIST_DIR}/patterns.cmake)
