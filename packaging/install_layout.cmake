# Installs the program and the game's fonts (run by `cmake --install` and by CPack). Under the prefix
# /usr (the Debian package) they are laid out as Debian wants a game: the program in /usr/games, the
# fonts as links to the files of Debian's fonts-nanum packages, which the package depends on. Under any
# other prefix the program goes to bin/ and the fonts are copies of the build's, so the tree runs
# wherever it is moved. The program finds the asset root from either folder (../share/parcel-rush).
# Set by the install code before this script: PR_PROGRAM, PR_BIN_DESTINATION, PR_STRIP, PR_NANUM_DIR,
# PR_BUILT_FONTS_DIR, PR_FONTS_DESTINATION.
set(debian_layout FALSE)
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(debian_layout TRUE)
endif()

if(debian_layout)
  set(program_dir "${CMAKE_INSTALL_PREFIX}/games")
else()
  set(program_dir "${CMAKE_INSTALL_PREFIX}/${PR_BIN_DESTINATION}")
endif()
file(INSTALL "${PR_PROGRAM}" DESTINATION "${program_dir}" USE_SOURCE_PERMISSIONS)
get_filename_component(program_name "${PR_PROGRAM}" NAME)
if(CMAKE_INSTALL_DO_STRIP)  # cmake --install --strip, and CPack's package
  execute_process(COMMAND "${PR_STRIP}" --strip-unneeded "$ENV{DESTDIR}${program_dir}/${program_name}"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

set(fonts_dir "${CMAKE_INSTALL_PREFIX}/${PR_FONTS_DESTINATION}")
file(GLOB fonts RELATIVE "${PR_BUILT_FONTS_DIR}" "${PR_BUILT_FONTS_DIR}/*.ttf")
foreach(font ${fonts})
  if(debian_layout)
    set(link "$ENV{DESTDIR}${fonts_dir}/${font}")
    file(RELATIVE_PATH target "${fonts_dir}" "${PR_NANUM_DIR}/${font}")
    message(STATUS "Linking: ${link} -> ${target}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${fonts_dir}")
    file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
  else()
    file(INSTALL "${PR_BUILT_FONTS_DIR}/${font}" DESTINATION "${fonts_dir}")
  endif()
endforeach()
