# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the manual page cragwend-run(1) from the runner's own --help texts,
# so that the page can never fall behind the options.
#   cmake -DRUN=... -DVERSION=... -DOUT=... -P HelpToMan.cmake
foreach(part main merge rerun calibrate)
  if(part STREQUAL main)
    set(args --help)
  else()
    set(args ${part} --help)
  endif()
  execute_process(COMMAND ${RUN} ${args} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${RUN} ${args} failed")
  endif()
  # roff: backslashes escaped, a line starting with a dot or quote guarded.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(help_${part} "${text}")
endforeach()
file(WRITE ${OUT} ".TH CRAGWEND-RUN 1 \"December 2026\" \"Cragwend ${VERSION}\" \"User Commands\"
.SH NAME
cragwend-run \\- run the Cragwend rockfall simulation from the command line
.SH SYNOPSIS
.B cragwend-run
.RI [ options ] \" PROJECT.rox\"
.br
.B cragwend-run merge \\-\\-out
.I DIR SHARD_DIR...
.br
.B cragwend-run rerun
.I DIR
.br
.B cragwend-run calibrate
.I PROJECT.rox... \\-\\-observed OBS.csv \\-\\-space SPACE.json \\-\\-rocks N \\-\\-out DIR
.SH DESCRIPTION
The text of
.BR \"cragwend-run \\-\\-help\" :
.PP
.nf
${help_main}.fi
.SH MERGE
The text of
.BR \"cragwend-run merge \\-\\-help\" :
.PP
.nf
${help_merge}.fi
.SH RERUN
The text of
.BR \"cragwend-run rerun \\-\\-help\" :
.PP
.nf
${help_rerun}.fi
.SH CALIBRATE
The text of
.BR \"cragwend-run calibrate \\-\\-help\" :
.PP
.nf
${help_calibrate}.fi
.SH FILES
The files of an output folder are described in
.IR /usr/share/doc/cragwend/docs/outputs.md ,
large studies (shards, GNU parallel, Slurm) in
.IR /usr/share/doc/cragwend/docs/large-studies.md ,
calibration in
.IR /usr/share/doc/cragwend/docs/calibration.md .
.SH SEE ALSO
.BR cragwend (1)
")
