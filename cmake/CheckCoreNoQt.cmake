# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a core source or header includes a Qt header. Called by the
# core_no_qt_check target with LIST naming a file that lists the core's files.
file(STRINGS "${LIST}" FILES)
foreach(f IN LISTS FILES)
  file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]*|Qt[A-Za-z]*/)")
  if(hits)
    message(FATAL_ERROR "Core file ${f} includes a Qt header: ${hits}\n"
                        "Only src/gui, the windows/ folders and src/mainwindow may use Qt.")
  endif()
endforeach()
