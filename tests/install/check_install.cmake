# Installs the build into a temporary DESTDIR and runs the installed game headless from another
# working folder: it must draw the title exactly as the build tree's game does, with no line about a
# missing asset; a copy of the tree moved elsewhere and the desktop entry's Exec line must run too.
# -DBUILD= -DWORK= -DPREFIX= -DBUILD_PROGRAM= -DCOMPARE= -DAPP_ID=
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere")
set(destdir "${WORK}/destdir")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir} ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}): ${out}${err}")
endif()
set(tree "${destdir}${PREFIX}")

set(kFrames 61)
set(kShotFrame 60)
# Runs the command (the game and anything before it) headless on a fresh data folder from the other
# working folder, taking the shot.
function(run_headless shot)
  file(REMOVE_RECURSE "${WORK}/data")
  execute_process(COMMAND ${ARGN} --headless --frames ${kFrames} --data-dir ${WORK}/data
      --screenshot ${shot}@${kShotFrame}
    WORKING_DIRECTORY "${WORK}/elsewhere" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} exited with ${status}: ${out}${err}")
  endif()
  if(err MATCHES "cannot|missing|no frame named|not an asset root")
    message(FATAL_ERROR "${ARGN} could not find all its assets:\n${err}")
  endif()
endfunction()
function(expect_same_picture expected actual)
  execute_process(COMMAND ${COMPARE} ${expected} ${actual} --channel 0 --share 0
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed game drew another title: ${out}${err}")
  endif()
endfunction()

run_headless(${WORK}/build-tree.png ${BUILD_PROGRAM})
run_headless(${WORK}/installed.png ${tree}/bin/parcel-rush)
expect_same_picture(${WORK}/build-tree.png ${WORK}/installed.png)

# Moved elsewhere, the tree still finds its share folder.
file(COPY "${tree}/" DESTINATION "${WORK}/moved")
run_headless(${WORK}/moved.png ${WORK}/moved/bin/parcel-rush)
expect_same_picture(${WORK}/build-tree.png ${WORK}/moved.png)

# The desktop entry's Exec line, with the install's bin folder on PATH.
file(STRINGS "${tree}/share/applications/${APP_ID}.desktop" exec_lines REGEX "^Exec=")
list(LENGTH exec_lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the desktop entry has ${count} Exec lines")
endif()
string(REGEX REPLACE "^Exec=" "" exec "${exec_lines}")
separate_arguments(exec UNIX_COMMAND "${exec}")
run_headless(${WORK}/exec.png ${CMAKE_COMMAND} -E env "PATH=${tree}/bin:$ENV{PATH}" ${exec})
expect_same_picture(${WORK}/build-tree.png ${WORK}/exec.png)
