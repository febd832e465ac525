# One case of the program tests (CASE), on a data folder of its own under WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(game ${GAME} --assets ${ASSETS} --data-dir ${WORK}/data)

# Runs the command. A run that never ends is caught by the test's own time limit, which is far beyond
# any run's time on a busy machine: a fixed minute here failed runs that were only slow.
macro(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endmacro()

# The number of lines of `text`, each ended by a newline.
function(count_lines text out_var)
  string(REGEX MATCHALL "\n" ends "${text}")
  list(LENGTH ends count)
  set(${out_var} ${count} PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "NoDisplay")
  # No display and no --headless: one line saying so, a failure status, and an end even with --frames;
  # with a runtime folder (where Wayland's socket would be) and without one (a bare console or a cron
  # job), where SDL's Wayland probe would complain on its own line.
  foreach(runtime "XDG_RUNTIME_DIR=${WORK}" "--unset=XDG_RUNTIME_DIR")
    run(${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=WAYLAND_SOCKET
        --unset=SDL_VIDEODRIVER ${runtime} ${game} --frames 5)
    count_lines("${err}" count)
    if(status EQUAL 0 OR NOT count EQUAL 1 OR NOT err MATCHES "no display" OR NOT err MATCHES "--headless")
      message(FATAL_ERROR "${runtime}: status ${status}, standard error:\n${err}")
    endif()
  endforeach()
elseif(CASE STREQUAL "ResetSettingsNoteOnStandardError")
  # The note that the settings were reset is a note like the others: standard output stays empty.
  file(WRITE ${WORK}/data/settings.json "{\"musicVolume\": 10}\n")
  run(${game} --reset-settings --frames 5)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err MATCHES "settings reset")
    message(FATAL_ERROR "status ${status}, standard output:\n${out}\nstandard error:\n${err}")
  endif()
elseif(CASE STREQUAL "FramesEndAWindowRun")
  # A window run (here on SDL's offscreen driver, which never gives the window the focus) ends after
  # its frames.
  run(${game} --frames 30)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "status ${status}: ${err}")
  endif()
elseif(CASE STREQUAL "DumpStateIsOnlyJson")
  # A stage cleared while recording: standard output is the state and nothing else, the recording's
  # note goes to standard error. The picture is not the point, so the stage is a short one (the finish
  # line 400 units on, cleared within 300 frames): stage 1 of a copy of the asset root, hard-linked.
  execute_process(COMMAND cp -al ${ASSETS} ${WORK}/assets RESULT_VARIABLE linked)
  if(NOT linked EQUAL 0)
    file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
  endif()
  file(REMOVE ${WORK}/assets/txt/stg1.txt)
  file(WRITE ${WORK}/assets/txt/stg1.txt "-1,200,0,400,0;-2,400,0,0,0;987,400,231,0,0\n-1,325,0,650,0\n")
  file(WRITE ${WORK}/start.script "2 began 240 320 1\n3 ended 240 320 1\n")
  run(${GAME} --assets ${WORK}/assets --data-dir ${WORK}/data --headless --stage 1 --frames 360
      --script ${WORK}/start.script --record ${WORK}/clear.sol --dump-state)
  if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/clear.sol)
    message(FATAL_ERROR "stage 1 was not cleared and recorded (status ${status}): ${err}")
  endif()
  string(JSON stage ERROR_VARIABLE notJson GET "${out}" stage)
  string(STRIP "${out}" stripped)
  if(notJson OR NOT stage EQUAL 1 OR NOT stripped MATCHES "^{.*}$")
    message(FATAL_ERROR "standard output is not the state alone (${notJson}):\n${out}")
  endif()
  if(NOT err MATCHES "stage 1 cleared")
    message(FATAL_ERROR "the recording's note is not on standard error:\n${err}")
  endif()
elseif(CASE STREQUAL "SeveralScreenshots")
  run(${game} --headless --frames 40 --screenshot ${WORK}/a.png@10 --screenshot ${WORK}/b.png@30
      --screenshot ${WORK}/c.png@10)
  foreach(shot a b c)
    if(NOT EXISTS ${WORK}/${shot}.png)
      message(FATAL_ERROR "${shot}.png not written (status ${status}): ${err}")
    endif()
  endforeach()
  file(SHA256 ${WORK}/a.png titleA)
  file(SHA256 ${WORK}/c.png titleC)
  if(NOT status EQUAL 0 OR NOT titleA STREQUAL titleC)
    message(FATAL_ERROR "status ${status}, or two pictures of frame 10 differ: ${err}")
  endif()
  # A frame never reached is named.
  run(${game} --headless --frames 20 --screenshot ${WORK}/d.png@10 --screenshot ${WORK}/e.png@50)
  if(status EQUAL 0 OR NOT err MATCHES "e.png: not written")
    message(FATAL_ERROR "a screenshot past the last frame passed unnoticed (status ${status}): ${err}")
  endif()
elseif(CASE STREQUAL "CheckerAnswersOnly")
  # Standard output holds the answer alone: one line for a replay, the table for a report.
  run(${CHECKER} --assets ${ASSETS} --replay 1 ${ASSETS}/txt/stg1.sol)
  count_lines("${out}" count)
  if(NOT status EQUAL 0 OR NOT count EQUAL 1 OR NOT out MATCHES "^stage 1: cleared")
    message(FATAL_ERROR "status ${status}, standard output:\n${out}")
  endif()
  run(${CHECKER} --assets ${ASSETS} --report --stages 1-1 --goal 6 --jobs 2)
  count_lines("${out}" count)
  string(REGEX MATCHALL "\\|[^\n]*\\|\n" rows "${out}")
  list(LENGTH rows rowCount)
  if(count LESS 3 OR NOT rowCount EQUAL count)
    message(FATAL_ERROR "lines other than the table's in the report:\n${out}")
  endif()
  if(NOT err MATCHES "frames per second")
    message(FATAL_ERROR "the speed line is not on standard error:\n${err}")
  endif()
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
file(REMOVE_RECURSE ${WORK})
