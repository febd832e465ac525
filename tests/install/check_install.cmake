# Installs the build into a temporary DESTDIR and runs the installed game headless from another
# working folder: it must draw the title exactly as the build tree's game does, with no line about a
# missing asset; a copy of the tree moved elsewhere and the desktop entry's Exec line must run too.
# -DBUILD= -DWORK= -DPREFIX= -DBUILD_PROGRAM= -DCOMPARE= -DAPP_ID=
file(REMOVE_RECURSE "${WORK}")
set(destdir "${WORK}/destdir")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir} ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}): ${out}${err}")
endif()
set(tree "${destdir}${PREFIX}")

include(${CMAKE_CURRENT_LIST_DIR}/headless_run.cmake)

run_headless(${WORK}/build-tree.png ${BUILD_PROGRAM})
run_headless(${WORK}/installed.png ${tree}/bin/parcel-rush)
expect_same_picture(${WORK}/build-tree.png ${WORK}/installed.png)

# Moved elsewhere, the tree still finds its share folder.
file(COPY "${tree}/" DESTINATION "${WORK}/moved")
run_headless(${WORK}/moved.png ${WORK}/moved/bin/parcel-rush)
expect_same_picture(${WORK}/build-tree.png ${WORK}/moved.png)

# The desktop entry's Exec line, with the install's bin folder on PATH.
desktop_exec("${tree}/share/applications/${APP_ID}.desktop" exec)
run_headless(${WORK}/exec.png ${CMAKE_COMMAND} -E env "PATH=${tree}/bin:$ENV{PATH}" ${exec})
expect_same_picture(${WORK}/build-tree.png ${WORK}/exec.png)
