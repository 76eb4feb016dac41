# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the version header: the project's version and, when the sources are a
# git clone, the commit built (with "+" when tracked files differ from it).
# Run at every build so that a new commit shows without configuring again;
# configure_file leaves the header untouched while nothing changed.
#   cmake -DSOURCE_DIR=... -DVERSION=... -DTEMPLATE=... -DOUTPUT=... -P BuildVersion.cmake
set(RK40_VERSION_TEXT "${VERSION}")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  # Only the sources' own clone: an unpacked tarball inside another repository has no commit.
  if(NOT failed)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
  endif()
  if(NOT failed AND top STREQUAL source)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" diff --quiet HEAD -- RESULT_VARIABLE modified ERROR_QUIET)
    if(NOT failed AND commit)
      if(modified EQUAL 1)
        string(APPEND commit "+")
      endif()
      set(RK40_VERSION_TEXT "${VERSION} (git ${commit})")
    endif()
  endif()
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
