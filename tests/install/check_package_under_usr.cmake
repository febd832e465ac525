# The Debian package's own files laid out as dpkg installs them, under a temporary root, with the fonts
# beside them where Debian's fonts-nanum puts them (copies of this machine's): the game in usr/games,
# started as a player starts it and through the desktop entry's Exec line, must draw the build tree's
# title. Its fonts are links into usr/share/fonts, out of the asset root.
# -DDEB_FOLDER= -DWORK= -DBUILD_PROGRAM= -DCOMPARE= -DAPP_ID= -DNANUM_DIR=
file(REMOVE_RECURSE "${WORK}")
file(GLOB debs "${DEB_FOLDER}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected the one package built by the package check in ${DEB_FOLDER}, found ${count}")
endif()
set(root "${WORK}/root")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND dpkg-deb -x ${debs} ${root} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x ${debs} failed (${status}): ${err}")
endif()

file(GLOB links RELATIVE "${root}/usr/share/parcel-rush/fonts" "${root}/usr/share/parcel-rush/fonts/*")
if(NOT links)
  message(FATAL_ERROR "the package has no fonts in usr/share/parcel-rush/fonts")
endif()
foreach(font ${links})
  if(NOT IS_SYMLINK "${root}/usr/share/parcel-rush/fonts/${font}")
    message(FATAL_ERROR "usr/share/parcel-rush/fonts/${font} is not a link to Debian's font")
  endif()
  file(COPY "${NANUM_DIR}/${font}" DESTINATION "${root}${NANUM_DIR}")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/headless_run.cmake)
run_headless(${WORK}/build-tree.png ${BUILD_PROGRAM})
run_headless(${WORK}/usr-games.png ${root}/usr/games/parcel-rush)
expect_same_picture(${WORK}/build-tree.png ${WORK}/usr-games.png)

desktop_exec("${root}/usr/share/applications/${APP_ID}.desktop" exec)
run_headless(${WORK}/exec.png ${CMAKE_COMMAND} -E env "PATH=${root}/usr/games:$ENV{PATH}" ${exec})
expect_same_picture(${WORK}/build-tree.png ${WORK}/exec.png)
