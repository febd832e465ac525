# Helpers of the install checks: the game run headless as a player's shell would start it, and its
# title compared with the build tree's. Needs WORK and COMPARE.
set(kFrames 61)
set(kShotFrame 60)
file(MAKE_DIRECTORY "${WORK}/elsewhere")

# Runs the command (the game and anything before it) headless on a fresh data folder from another
# working folder, taking the shot; it must end with 0 and name no missing or refused asset (what the
# sound device or a decoder says is not the install's business).
function(run_headless shot)
  file(REMOVE_RECURSE "${WORK}/data")
  execute_process(COMMAND ${ARGN} --headless --frames ${kFrames} --data-dir ${WORK}/data
      --screenshot ${shot}@${kShotFrame}
    WORKING_DIRECTORY "${WORK}/elsewhere" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} exited with ${status}: ${out}${err}")
  endif()
  if(err MATCHES "[Nn]o such file|missing|no frame named|not an asset root|broken asset root|leads out|leaves the asset root")
    message(FATAL_ERROR "${ARGN} could not find all its assets:\n${err}")
  endif()
endfunction()

function(expect_same_picture expected actual)
  execute_process(COMMAND ${COMPARE} ${expected} ${actual} --channel 0 --share 0
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed game drew another title than the build tree's: ${out}${err}")
  endif()
endfunction()

# The Exec line of the desktop entry `entry`, as a list of arguments.
function(desktop_exec entry out_var)
  file(STRINGS "${entry}" exec_lines REGEX "^Exec=")
  list(LENGTH exec_lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${entry} has ${count} Exec lines")
  endif()
  string(REGEX REPLACE "^Exec=" "" exec "${exec_lines}")
  separate_arguments(exec UNIX_COMMAND "${exec}")
  set(${out_var} ${exec} PARENT_SCOPE)
endfunction()
