# Writes the manual page boltfall.6 (gzipped, as Debian installs manual pages) from the program's
# own --help, so the page lists exactly the options the program takes; the description is the
# package's. Run by the build: cmake -DPROGRAM=... -DDESCRIPTION=... -DCHANGELOG=... -DVERSION=...
#   -DOUTPUT=.../boltfall.6.gz -P manual.cmake
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()

# Text as roff reads it: a backslash is an escape, a minus is a hyphen unless escaped, and a line
# must not start with a control character.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(REPLACE "<semicolon>" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The page's date is the latest release's, so the page does not change from build to build.
file(STRINGS "${CHANGELOG}" trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+ [A-Z][a-z]+ [0-9]+" date "${trailer}")

file(READ "${DESCRIPTION}" description)
string(STRIP "${description}" description)
roff(description "${description}")
string(REPLACE "\n\n" "\n.PP\n" description "${description}")

set(options "")
set(statuses "")
# A list of lines: a semicolon in the text would split one, so it waits as a token till roff().
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
foreach(line IN LISTS lines)
  if(line MATCHES "^  (--[a-z-]+)( ([A-Za-z]+))? +(.+)$")
    set(name "${CMAKE_MATCH_1}")
    set(value "${CMAKE_MATCH_3}")
    roff(name "${name}")
    roff(text "${CMAKE_MATCH_4}")
    if(NOT value STREQUAL "")  # not if(value): "N" is false to CMake
      string(APPEND options ".TP\n.BI ${name} \" ${value}\"\n${text}\n")
    else()
      string(APPEND options ".TP\n.B ${name}\n${text}\n")
    endif()
  elseif(line MATCHES "^exit status: (.+)$")
    # "0 won, 1 an error, ...": one entry per status.
    string(REGEX REPLACE ", ([0-9]+) " ";\\1 " entries "${CMAKE_MATCH_1}")
    foreach(entry IN LISTS entries)
      string(REGEX MATCH "^([0-9]+) (.+)$" ignored "${entry}")
      roff(text "${CMAKE_MATCH_2}")
      string(APPEND statuses ".TP\n.B ${CMAKE_MATCH_1}\n${text}\n")
    endforeach()
  elseif(NOT line MATCHES "^usage: " AND NOT line STREQUAL "")
    message(FATAL_ERROR "--help has a line the manual page cannot place: \"${line}\"")
  endif()
endforeach()

get_filename_component(page "${OUTPUT}" NAME_WLE)
set(page_file "${CMAKE_CURRENT_BINARY_DIR}/${page}")
file(WRITE "${page_file}" ".TH BOLTFALL 6 \"${date}\" \"Boltfall ${VERSION}\" \"Games\"
.SH NAME
boltfall \\- puzzle game: move the bolts and let the wooden planks fall
.SH SYNOPSIS
.B boltfall
.RI [ options ]
.SH DESCRIPTION
${description}
.SH OPTIONS
${options}.SH EXIT STATUS
${statuses}.SH ENVIRONMENT
.TP
.B BOLTFALL_DATA_DIR
the folder of progress and the log, as \\fB\\-\\-data\\-dir\\fR
.TP
.B BOLTFALL_CONTENT_DIR
the folder of the game's content, as \\fB\\-\\-content\\fR
.SH FILES
.TP
.I $XDG_DATA_HOME/boltfall/
progress and the log, boltfall.log (usually \\fI~/.local/share/boltfall/\\fR)
.TP
.I /usr/share/boltfall/content/
the levels, proof scripts, sounds and fonts (the folder beside the program, or
\\fIshare/boltfall/content\\fR of its install prefix)
")
# -n: no name or time stamp in the gzip header, so the same page compresses to the same bytes.
execute_process(COMMAND gzip -9nf "${page_file}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed (${status})")
endif()
file(RENAME "${page_file}.gz" "${OUTPUT}")
