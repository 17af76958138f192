# Writes the source of BoltfallVersion() (app/version.h) from the project's version and, when the
# source tree is a git checkout, its commit. Runs on every build; the file is only rewritten when
# its text changes, so an unchanged commit rebuilds nothing.
#   cmake -DVERSION=1.0.0 -DSOURCE_DIR=... -DOUTPUT=.../version.cpp -P version.cmake
set(text "${VERSION}")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE no_commit ERROR_QUIET)
  if(NOT no_commit AND commit)
    # Uncommitted edits to tracked files make a build that the commit alone does not describe.
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" diff-index --quiet HEAD --
      RESULT_VARIABLE changed OUTPUT_QUIET ERROR_QUIET)
    if(changed)
      set(text "${text} (commit ${commit}, with changes)")
    else()
      set(text "${text} (commit ${commit})")
    endif()
  endif()
endif()
set(source "#include \"app/version.h\"\n\nconst char* BoltfallVersion() { return \"${text}\"; }\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL source)
  file(WRITE "${OUTPUT}" "${source}")
endif()
