# The installed man page renders with man -l, without a warning from groff, and shows its sections.
# -DPAGE=
execute_process(COMMAND man --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} failed (${status}) or warned:\n${warnings}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 man -l -P cat ${PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE err)
message("${page}")
foreach(expected "NAME" "SYNOPSIS" "OPTIONS" "--assets DIR" "--open-shared FILE" "--make-shared STAGE" "--data-dir DIR" "--reset-settings" "settings.json"
                 "CONTROLS" "Escape; gamepad B or Start" "gamepad Start" "Return; gamepad Y" "EXIT STATUS"
                 "130" "143")
  string(FIND "${page}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the rendered page lacks \"${expected}\"")
  endif()
endforeach()
