# Refuses, as a step of the build, every include of a layer's file that
# points out of the layers it may use: a layer path ("form/...") or a path
# relative to the including file ("../form/...", "window_table.h") that lands
# in a higher or a sibling layer, and a toolkit header outside its front-end.
# scripts/check_layers.sh checks the same on the sources as a test.
#   cmake -DSRC=SRC_DIR -DLAYER=NAME [-DSTAMP=FILE] -P check_layer_includes.cmake
#
cmake_minimum_required(VERSION 3.25)

# The layers, lowest first; each may include its own folder and those below.
set(allowed_engine engine)
set(allowed_form engine form)
set(allowed_plain engine form plain)
set(allowed_qt engine form qt)
set(allowed_web engine form web)

if(NOT DEFINED SRC OR NOT DEFINED LAYER)
  message(FATAL_ERROR "usage: cmake -DSRC=SRC_DIR -DLAYER=NAME [-DSTAMP=FILE] -P check_layer_includes.cmake")
endif()
if(NOT DEFINED allowed_${LAYER})
  message(FATAL_ERROR "${LAYER}: a folder that is no known layer (add it to ${CMAKE_CURRENT_LIST_FILE})")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

# The layer a path under SRC lies in (its first folder), or "" outside SRC.
function(layer_of path out)
  file(RELATIVE_PATH relative "${SRC}" "${path}")
  if(relative MATCHES "^\\.\\./" OR NOT relative MATCHES "/")
    set(${out} "" PARENT_SCOPE)
  else()
    string(REGEX REPLACE "/.*" "" first "${relative}")
    set(${out} "${first}" PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
file(GLOB_RECURSE files "${SRC}/${LAYER}/*.h" "${SRC}/${LAYER}/*.cpp" "${SRC}/${LAYER}/*.in")
list(SORT files)
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  file(RELATIVE_PATH shown "${SRC}" "${file}")
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name "${CMAKE_MATCH_1}")
      # A quoted include is looked for beside the including file first, then
      # on the include path, where each layer is a folder of its own name.
      get_filename_component(beside "${name}" ABSOLUTE BASE_DIR "${folder}")
      if(EXISTS "${beside}" OR name MATCHES "^\\.\\./")
        layer_of("${beside}" target)
        if(target STREQUAL "")
          list(APPEND problems "${shown}: \"${name}\" lies outside the layers")
          continue()
        endif()
      elseif(name MATCHES "^([^/]+)/")
        set(target "${CMAKE_MATCH_1}")
      else()
        continue()  # a generated header (program_facts.h) or one of a library
      endif()
      if(DEFINED allowed_${target} AND NOT target IN_LIST allowed_${LAYER})
        list(APPEND problems "${shown}: the ${LAYER} layer includes ${target} (\"${name}\")")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(name "${CMAKE_MATCH_1}")
      set(owner "")
      if(name MATCHES "^Q[A-Za-z]")
        set(owner qt)
      elseif(name MATCHES "^emscripten")
        set(owner web)
      endif()
      if(NOT owner STREQUAL "" AND NOT owner STREQUAL LAYER)
        list(APPEND problems "${shown}: ${name} belongs to the ${owner} front-end, not to ${LAYER}")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "the ${LAYER} layer: ${count} include(s) against the layering")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
