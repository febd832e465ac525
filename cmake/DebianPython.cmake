# The Python that has Debian's python3-polib: the system's own, before any other python3 on PATH
# (a per-user Python would not see Debian's packages).
find_program(PR_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PR_DEBIAN_PYTHON python3)
if(PR_DEBIAN_PYTHON)
  execute_process(COMMAND ${PR_DEBIAN_PYTHON} -c "import polib" RESULT_VARIABLE polib_missing
    OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT PR_DEBIAN_PYTHON OR polib_missing)
  message(FATAL_ERROR "The translation catalogues need python3 with polib: install the Debian package "
                      "python3-polib (scripts/setup.sh does), or set PR_DEBIAN_PYTHON.")
endif()
find_program(PR_MSGFMT msgfmt)
if(NOT PR_MSGFMT)
  message(FATAL_ERROR "The translation catalogues need msgfmt: install the Debian package gettext "
                      "(scripts/setup.sh does).")
endif()
