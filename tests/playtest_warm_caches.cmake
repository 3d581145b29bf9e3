# Plays the same games with the resources read before the fork and from cold caches, and fails
# unless every game ends the same (won, moves, goals, cascades, frames).
# cmake -DPLAYTEST=<fruvelle-playtest> -DOUT=<folder> -P playtest_warm_caches.cmake
set(args --no-progress --jobs 4 --seeds 2 --levels 3,57,95,150,402)
foreach(mode warm cold)
  if(mode STREQUAL "cold")
    set(ENV{FRUVELLE_PLAYTEST_COLD} 1)
  endif()
  execute_process(COMMAND ${PLAYTEST} ${args} --json ${OUT}/playtest-${mode}.json
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "fruvelle-playtest (${mode} caches) ended with ${rc}")
  endif()
  file(READ ${OUT}/playtest-${mode}.json text)
  string(JSON games_${mode} GET "${text}" games)
endforeach()
if(NOT games_warm STREQUAL games_cold)
  message(FATAL_ERROR "games differ with warm caches:\n${games_warm}\nfrom cold caches:\n${games_cold}")
endif()
