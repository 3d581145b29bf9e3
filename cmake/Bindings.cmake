# Node bindings of the stack panels, generated at build time from the panel templates, so the
# template is the one source of the node paths (tools/bindings/gen_bindings.py).
#
# Game panels: every assets/Prefabs/UI/<X>Panel.json gives <X>PanelDetail.h, <X>PanelBase.h and
# <X>PanelBase.cpp in the game library, and RegisterGeneratedPanels() (GeneratedPanels.h, called
# by RegisterPanelComponents) registers the class its root names: <X>Panel, found as
# src/**/<X>Panel.h, or <X>PanelBase itself. A new panel is a template and a <X>Panel class;
# nothing here changes.
#
# Test panels: tests/ui/data/Prefabs/UI/<X>Panel.json likewise into ui_tests, registered by
# RegisterGeneratedTestPanels() (GeneratedTestPanels.h); their classes live in tests/ui.
#
# Include this file from the root CMakeLists.txt (anywhere after project()); it does its work at
# the end of the root directory, when the game library and the test programs exist.

include_guard(GLOBAL)

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(FRUVELLE_BINDINGS_TOOL ${CMAKE_SOURCE_DIR}/tools/bindings/gen_bindings.py)

# fruvelle_panel_bindings(<target> REGISTER <Name> OUT_DIR <dir>
#                         TEMPLATES <files...> ASSET_ROOTS <dirs...> CLASS_ROOTS <dirs...>)
# Generates the bindings of TEMPLATES into OUT_DIR and compiles them into <target>, with
# OUT_DIR as a public include directory.
function(fruvelle_panel_bindings target)
  cmake_parse_arguments(PB "" "REGISTER;OUT_DIR" "TEMPLATES;ASSET_ROOTS;CLASS_ROOTS" ${ARGN})
  # The registration source first: the depfile names it.
  set(outputs ${PB_OUT_DIR}/${PB_REGISTER}.cpp ${PB_OUT_DIR}/${PB_REGISTER}.h)
  foreach(t ${PB_TEMPLATES})
    get_filename_component(stem ${t} NAME_WE)
    string(REGEX REPLACE "Panel$" "" x ${stem})
    list(APPEND outputs ${PB_OUT_DIR}/${x}PanelDetail.h ${PB_OUT_DIR}/${x}PanelBase.h
         ${PB_OUT_DIR}/${x}PanelBase.cpp)
  endforeach()
  set(args)
  foreach(r ${PB_ASSET_ROOTS})
    list(APPEND args --asset-root ${r})
  endforeach()
  foreach(r ${PB_CLASS_ROOTS})
    list(APPEND args --class-root ${r})
  endforeach()
  file(MAKE_DIRECTORY ${PB_OUT_DIR})
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${FRUVELLE_BINDINGS_TOOL} --out-dir ${PB_OUT_DIR}
            --register ${PB_REGISTER} ${args} --depfile ${PB_OUT_DIR}/${PB_REGISTER}.d
            ${PB_TEMPLATES}
    DEPENDS ${FRUVELLE_BINDINGS_TOOL} ${PB_TEMPLATES}
    DEPFILE ${PB_OUT_DIR}/${PB_REGISTER}.d
    COMMENT "Generating the panel bindings ${PB_REGISTER}"
    VERBATIM)
  add_custom_target(${target}_panel_bindings DEPENDS ${outputs})
  target_sources(${target} PRIVATE ${outputs})
  target_include_directories(${target} PUBLIC ${PB_OUT_DIR})
  add_dependencies(${target} ${target}_panel_bindings)
endfunction()

function(_fruvelle_bindings_setup)
  if(NOT TARGET fruvelle_game)
    message(FATAL_ERROR "cmake/Bindings.cmake: the target fruvelle_game does not exist")
  endif()
  get_target_property(game_type fruvelle_game TYPE)
  if(game_type STREQUAL "INTERFACE_LIBRARY")
    message(WARNING "cmake/Bindings.cmake: fruvelle_game has no sources; no panel bindings")
  else()
    file(GLOB game_templates CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Prefabs/UI/*Panel.json)
    fruvelle_panel_bindings(fruvelle_game
      REGISTER GeneratedPanels
      OUT_DIR ${CMAKE_BINARY_DIR}/generated/panels
      TEMPLATES ${game_templates}
      ASSET_ROOTS ${CMAKE_SOURCE_DIR}/assets
      CLASS_ROOTS ${CMAKE_SOURCE_DIR}/src)
  endif()

  if(TARGET ui_tests)
    file(GLOB test_templates CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/tests/ui/data/Prefabs/UI/*Panel.json)
    fruvelle_panel_bindings(ui_tests
      REGISTER GeneratedTestPanels
      OUT_DIR ${CMAKE_BINARY_DIR}/generated/test_panels
      TEMPLATES ${test_templates}
      ASSET_ROOTS ${CMAKE_SOURCE_DIR}/tests/ui/data ${CMAKE_SOURCE_DIR}/assets
      CLASS_ROOTS ${CMAKE_SOURCE_DIR}/tests/ui ${CMAKE_SOURCE_DIR}/src)
    target_include_directories(ui_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/ui)
    # The generator's own rules: names, order, kinds and its errors.
    add_test(NAME PanelBindings.Generator
             COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tests/ui
                     -p "test_gen_bindings.py"
             WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _fruvelle_bindings_setup)
