# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header of a higher layer, or of
# another folder of its own layer. Called by the layer_check target with
# LIST naming a file that lists the sources and SRC the source root.
#
# The layers, bottom up (the README's layout section says what each is for):
#   base, model, engine, results, materials, editors, files, run and
#   history, calibration, gui, the windows/ folder of each subsystem,
#   mainwindow.
# A file may include from its own folder and from any folder below it.
set(_ranks base=1 model=2 engine=3 results=4 materials=5 editors=6 files=7 run=8 history=8 calibration=9 gui=10
           mainwindow=12)

function(layer_rank folder out)
  if(folder MATCHES "/windows$")
    set(${out} 11 PARENT_SCOPE)
    return()
  endif()
  foreach(entry IN LISTS _ranks)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 name)
    list(GET pair 1 rank)
    if(folder STREQUAL name)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} 0 PARENT_SCOPE)
endfunction()

file(STRINGS "${LIST}" FILES)
set(errors "")
foreach(f IN LISTS FILES)
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  get_filename_component(own "${rel}" DIRECTORY)
  layer_rank("${own}" own_rank)
  if(own_rank EQUAL 0)
    string(APPEND errors "${rel}: its folder ${own} is in no layer\n")
    continue()
  endif()
  file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
    get_filename_component(target "${inc}" DIRECTORY)
    if(target STREQUAL own OR target STREQUAL "")
      continue()
    endif()
    layer_rank("${target}" target_rank)
    if(target_rank EQUAL 0 OR NOT target_rank LESS own_rank)
      string(APPEND errors "${rel} includes \"${inc}\", which is not below its layer\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Layer check failed:\n${errors}")
endif()
