# Pictures and fonts of the game, built into ${FRUVELLE_ASSETS_DIR} (default
# ${CMAKE_BINARY_DIR}/assets):
#
#   art/<path>.svg      -> <assets>/<path>.png        (rsvg-convert, one command per picture)
#                       -> <assets>/<path>.meta.json
#                          {"pivot":[x,y],"ppu":n,"pixelsPerUnit":n,"border":[l,b,r,t]}
#   art/manifest.json   -> <assets>/<list>.list.json  {"sprites":["Img/...", ...]}
#   font files          -> <assets>/Fonts/<file name>
#
# Target `fruvelle_art` (part of ALL) stands for every output. The manifest format is
# described in art/README.md. Optional inputs: FRUVELLE_ART_DIR, FRUVELLE_ASSETS_DIR,
# FRUVELLE_FONT_FILES.

include_guard(GLOBAL)

if(NOT FRUVELLE_ART_DIR)
  get_filename_component(FRUVELLE_ART_DIR "${CMAKE_CURRENT_LIST_DIR}/../art" ABSOLUTE)
endif()
if(NOT FRUVELLE_ASSETS_DIR)
  set(FRUVELLE_ASSETS_DIR "${CMAKE_BINARY_DIR}/assets")
endif()
if(NOT FRUVELLE_FONT_FILES)
  set(FRUVELLE_FONT_FILES
    /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
endif()
set(_art_stage "${CMAKE_BINARY_DIR}/art_stage")
set(_art_manifest "${FRUVELLE_ART_DIR}/manifest.json")

find_program(FRUVELLE_RSVG_CONVERT rsvg-convert)
if(NOT FRUVELLE_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install the Debian package librsvg2-bin "
                      "(scripts/setup does)")
endif()

# ---- manifest helpers --------------------------------------------------------------------

function(_art_fail what)
  message(FATAL_ERROR "${_art_manifest}: ${what}")
endfunction()

# _art_number_list(<out> <json> <count> <regex> <where>): a JSON array of <count> numbers,
# each matching <regex>, as "a,b,..." text; fails naming <where>.
function(_art_number_list out json count regex where)
  string(JSON type ERROR_VARIABLE err TYPE "${json}")
  if(err OR NOT type STREQUAL "ARRAY")
    _art_fail("${where} must be an array of ${count} numbers")
  endif()
  string(JSON len LENGTH "${json}")
  if(NOT len EQUAL count)
    _art_fail("${where} must be an array of ${count} numbers")
  endif()
  set(items)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON t TYPE "${json}" ${i})
    string(JSON v GET "${json}" ${i})
    if(NOT t STREQUAL "NUMBER" OR NOT v MATCHES "${regex}")
      _art_fail("${where} must be an array of ${count} numbers (bad value '${v}')")
    endif()
    list(APPEND items "${v}")
  endforeach()
  list(JOIN items "," joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# _art_apply(<prefix> <json> <where>): reads a metadata object into <prefix>_pivot, _ppu,
# _border, _size (only the members it has).
macro(_art_apply prefix json where)
  string(JSON _t ERROR_VARIABLE _err TYPE "${json}")
  if(_err OR NOT _t STREQUAL "OBJECT")
    _art_fail("${where} must be an object")
  endif()
  string(JSON _n LENGTH "${json}")
  if(_n GREATER 0)
    math(EXPR _last "${_n} - 1")
    foreach(_i RANGE ${_last})
      string(JSON _key MEMBER "${json}" ${_i})
      string(JSON _val GET "${json}" "${_key}")
      if(_key STREQUAL "pivot")
        _art_number_list(${prefix}_pivot "${_val}" 2 "^-?[0-9]+(\\.[0-9]+)?$" "${where}.pivot")
      elseif(_key STREQUAL "ppu")
        string(JSON _t TYPE "${json}" ppu)
        if(NOT _t STREQUAL "NUMBER" OR NOT _val MATCHES "^[0-9]+(\\.[0-9]+)?$" OR
           NOT _val GREATER 0)
          _art_fail("${where}.ppu must be a number above 0 (got '${_val}')")
        endif()
        set(${prefix}_ppu "${_val}")
      elseif(_key STREQUAL "border")
        _art_number_list(${prefix}_border "${_val}" 4 "^[0-9]+$" "${where}.border")
      elseif(_key STREQUAL "size")
        _art_number_list(${prefix}_size "${_val}" 2 "^[1-9][0-9]*$" "${where}.size")
      else()
        _art_fail("${where}: unknown member '${_key}' (known: pivot, ppu, border, size)")
      endif()
    endforeach()
  endif()
endmacro()

# ---- read the manifest -------------------------------------------------------------------

if(NOT EXISTS "${_art_manifest}")
  message(FATAL_ERROR "${_art_manifest} is missing")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_art_manifest}")
file(READ "${_art_manifest}" _art_json)
string(JSON _t ERROR_VARIABLE _err TYPE "${_art_json}")
if(_err OR NOT _t STREQUAL "OBJECT")
  _art_fail("not a JSON object (${_err})")
endif()
foreach(_section defaults folders sprites lists)
  string(JSON _art_${_section} ERROR_VARIABLE _err GET "${_art_json}" ${_section})
  if(_err)
    set(_art_${_section} "{}")
  endif()
endforeach()
string(JSON _n LENGTH "${_art_json}")
math(EXPR _last "${_n} - 1")
foreach(_i RANGE ${_last})
  string(JSON _key MEMBER "${_art_json}" ${_i})
  if(NOT _key MATCHES "^(defaults|folders|sprites|lists)$")
    _art_fail("unknown section '${_key}' (known: defaults, folders, sprites, lists)")
  endif()
endforeach()

set(_art_def_pivot "0.5,0.5")
set(_art_def_ppu 100)
set(_art_def_border "0,0,0,0")
set(_art_def_size "")
_art_apply(_art_def "${_art_defaults}" "defaults")

# Pictures: every SVG under art/, by resource path.
file(GLOB_RECURSE _art_svgs CONFIGURE_DEPENDS RELATIVE "${FRUVELLE_ART_DIR}"
     "${FRUVELLE_ART_DIR}/*.svg")
list(SORT _art_svgs)
set(_art_paths)
foreach(_svg IN LISTS _art_svgs)
  string(REGEX REPLACE "\\.svg$" "" _path "${_svg}")
  list(APPEND _art_paths "${_path}")
endforeach()

# Folder rules, shortest prefix first so that deeper folders override.
set(_art_folder_keys)
string(JSON _n LENGTH "${_art_folders}")
if(_n GREATER 0)
  math(EXPR _last "${_n} - 1")
  foreach(_i RANGE ${_last})
    string(JSON _key MEMBER "${_art_folders}" ${_i})
    string(LENGTH "${_key}" _len)
    string(LENGTH "0000${_len}" _padlen)
    math(EXPR _cut "${_padlen} - 4")
    string(SUBSTRING "0000${_len}" ${_cut} 4 _pad)
    list(APPEND _art_folder_keys "${_pad}|${_key}")
  endforeach()
  list(SORT _art_folder_keys)
endif()

# Sprite entries must name existing pictures.
string(JSON _n LENGTH "${_art_sprites}")
if(_n GREATER 0)
  math(EXPR _last "${_n} - 1")
  foreach(_i RANGE ${_last})
    string(JSON _key MEMBER "${_art_sprites}" ${_i})
    if(NOT _key IN_LIST _art_paths)
      _art_fail("sprite '${_key}' has no picture ${FRUVELLE_ART_DIR}/${_key}.svg")
    endif()
  endforeach()
endif()

# ---- pictures ----------------------------------------------------------------------------

set(FRUVELLE_ART_OUTPUTS)
foreach(_path IN LISTS _art_paths)
  set(_svg "${FRUVELLE_ART_DIR}/${_path}.svg")
  foreach(_f pivot ppu border size)
    set(_m_${_f} "${_art_def_${_f}}")
  endforeach()
  foreach(_entry IN LISTS _art_folder_keys)
    string(REGEX REPLACE "^[0-9]+\\|" "" _prefix "${_entry}")
    string(LENGTH "${_prefix}" _len)
    string(SUBSTRING "${_path}" 0 ${_len} _head)
    if(_head STREQUAL _prefix)
      string(JSON _obj GET "${_art_folders}" "${_prefix}")
      _art_apply(_m "${_obj}" "folders.${_prefix}")
    endif()
  endforeach()
  string(JSON _obj ERROR_VARIABLE _err GET "${_art_sprites}" "${_path}")
  if(NOT _err)
    _art_apply(_m "${_obj}" "sprites.${_path}")
  endif()

  # Size: the manifest's, else the SVG's own width and height in pixels.
  set(_size_args)
  if(_m_size)
    string(REPLACE "," ";" _wh "${_m_size}")
    list(GET _wh 0 _w)
    list(GET _wh 1 _h)
    set(_size_args -w ${_w} -h ${_h})
  else()
    file(READ "${_svg}" _head LIMIT 2048)
    string(REGEX MATCH "<svg[^>]*>" _root "${_head}")
    if(_root MATCHES "[ \t\r\n]width=\"([0-9]+)(px)?\"" )
      set(_w "${CMAKE_MATCH_1}")
    else()
      set(_w "")
    endif()
    if(_root MATCHES "[ \t\r\n]height=\"([0-9]+)(px)?\"")
      set(_h "${CMAKE_MATCH_1}")
    else()
      set(_h "")
    endif()
    if(NOT _w OR NOT _h)
      message(FATAL_ERROR "${_svg}: the <svg> element needs a width and height in whole "
                          "pixels, or the manifest a \"size\" for \"${_path}\"")
    endif()
  endif()
  string(REPLACE "," ";" _b "${_m_border}")
  list(GET _b 0 _bl)
  list(GET _b 1 _bb)
  list(GET _b 2 _br)
  list(GET _b 3 _bt)
  math(EXPR _bw "${_bl} + ${_br}")
  math(EXPR _bh "${_bb} + ${_bt}")
  if(_bw GREATER _w OR _bh GREATER _h)
    _art_fail("border [${_m_border}] of '${_path}' does not fit its ${_w}x${_h} picture")
  endif()

  set(_png "${FRUVELLE_ASSETS_DIR}/${_path}.png")
  get_filename_component(_dir "${_png}" DIRECTORY)
  add_custom_command(OUTPUT "${_png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_dir}"
    COMMAND ${FRUVELLE_RSVG_CONVERT} ${_size_args} -o "${_png}" "${_svg}"
    DEPENDS "${_svg}"
    COMMENT "Rendering ${_path}.png"
    VERBATIM)

  set(_meta_stage "${_art_stage}/${_path}.meta.json")
  set(_meta "${FRUVELLE_ASSETS_DIR}/${_path}.meta.json")
  # "ppu" and "pixelsPerUnit" carry the same value (the engine reads "pixelsPerUnit").
  set(_json "{\"pivot\":[${_m_pivot}],\"ppu\":${_m_ppu},\"pixelsPerUnit\":${_m_ppu},")
  string(APPEND _json "\"border\":[${_m_border}]}\n")
  file(CONFIGURE OUTPUT "${_meta_stage}" CONTENT "${_json}" @ONLY)
  add_custom_command(OUTPUT "${_meta}"
    COMMAND ${CMAKE_COMMAND} -E copy "${_meta_stage}" "${_meta}"
    DEPENDS "${_meta_stage}"
    VERBATIM)
  list(APPEND FRUVELLE_ART_OUTPUTS "${_png}" "${_meta}")
endforeach()

# ---- sprite lists ------------------------------------------------------------------------

string(JSON _n LENGTH "${_art_lists}")
if(_n GREATER 0)
  math(EXPR _last "${_n} - 1")
  foreach(_i RANGE ${_last})
    string(JSON _name MEMBER "${_art_lists}" ${_i})
    string(JSON _arr GET "${_art_lists}" "${_name}")
    string(JSON _t TYPE "${_art_lists}" "${_name}")
    if(NOT _t STREQUAL "ARRAY")
      _art_fail("list '${_name}' must be an array of sprite paths")
    endif()
    string(JSON _len LENGTH "${_arr}")
    set(_items)
    if(_len GREATER 0)
      math(EXPR _lastj "${_len} - 1")
      foreach(_j RANGE ${_lastj})
        string(JSON _t TYPE "${_arr}" ${_j})
        string(JSON _entry GET "${_arr}" ${_j})
        if(NOT _t STREQUAL "STRING" OR NOT _entry IN_LIST _art_paths)
          _art_fail("list '${_name}' entry ${_j} ('${_entry}') is no picture under "
                    "${FRUVELLE_ART_DIR}")
        endif()
        list(APPEND _items "\"${_entry}\"")
      endforeach()
    endif()
    list(JOIN _items "," _joined)
    set(_list_stage "${_art_stage}/${_name}.list.json")
    set(_list "${FRUVELLE_ASSETS_DIR}/${_name}.list.json")
    file(CONFIGURE OUTPUT "${_list_stage}" CONTENT "{\"sprites\":[${_joined}]}\n" @ONLY)
    add_custom_command(OUTPUT "${_list}"
      COMMAND ${CMAKE_COMMAND} -E copy "${_list_stage}" "${_list}"
      DEPENDS "${_list_stage}"
      VERBATIM)
    list(APPEND FRUVELLE_ART_OUTPUTS "${_list}")
  endforeach()
endif()

# ---- fonts -------------------------------------------------------------------------------

foreach(_font IN LISTS FRUVELLE_FONT_FILES)
  if(NOT EXISTS "${_font}")
    message(FATAL_ERROR "font ${_font} is missing: install fonts-wqy-microhei and "
                        "fonts-dejavu-core (scripts/setup does)")
  endif()
  get_filename_component(_name "${_font}" NAME)
  set(_out "${FRUVELLE_ASSETS_DIR}/Fonts/${_name}")
  add_custom_command(OUTPUT "${_out}"
    COMMAND ${CMAKE_COMMAND} -E copy "${_font}" "${_out}"
    DEPENDS "${_font}"
    COMMENT "Copying font ${_name}"
    VERBATIM)
  list(APPEND FRUVELLE_ART_OUTPUTS "${_out}")
endforeach()

add_custom_target(fruvelle_art ALL DEPENDS ${FRUVELLE_ART_OUTPUTS})
# When the build has an umbrella target for generated assets, the art is part of it.
if(TARGET fruvelle_assets)
  add_dependencies(fruvelle_assets fruvelle_art)
endif()
