# The game's sounds: tools/sfx synthesises every effect (Audio/<key>.wav) and the music loops
# (Audio/music/<name>.ogg) into the build's asset folder. The files are made again only when
# the synthesiser (its sources) or the key list changes.

find_package(PkgConfig REQUIRED)
pkg_check_modules(FRUVELLE_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

file(GLOB FRUVELLE_SFX_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sfx/*.cpp)
add_executable(fruvelle_sfx ${FRUVELLE_SFX_SOURCES})
target_link_libraries(fruvelle_sfx PRIVATE PkgConfig::FRUVELLE_VORBISENC)
# Optimised in every build type: it renders a few minutes of audio at build time.
target_compile_options(fruvelle_sfx PRIVATE ${FRUVELLE_WARNINGS} -O2)

set(FRUVELLE_SOUNDS_DIR ${CMAKE_BINARY_DIR}/assets/Audio)
set(FRUVELLE_SOUNDS_STAMP ${CMAKE_BINARY_DIR}/assets/.sounds.stamp)
add_custom_command(
  OUTPUT ${FRUVELLE_SOUNDS_STAMP}
  COMMAND fruvelle_sfx ${FRUVELLE_SOUNDS_DIR} --keys ${CMAKE_SOURCE_DIR}/tools/sfx/sounds.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${FRUVELLE_SOUNDS_STAMP}
  DEPENDS fruvelle_sfx ${CMAKE_SOURCE_DIR}/tools/sfx/sounds.txt
  COMMENT "Synthesising sounds and music into assets/Audio"
  VERBATIM)
add_custom_target(fruvelle_sounds ALL DEPENDS ${FRUVELLE_SOUNDS_STAMP})

if(TARGET fruvelle_assets)
  add_dependencies(fruvelle_assets fruvelle_sounds)
endif()
