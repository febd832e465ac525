# Runs the JNI harness in a real JVM and checks what the native side did.
# -DJAVA= -DCLASSES= -DLIB= -DASSETS= -DDATA= -DFRAMES= -DTOUCHES= (;-list) -DMIN_AD_REQUESTS=
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(
  COMMAND "${JAVA}" -Xcheck:jni -cp "${CLASSES}" com.parcelrush.game.JniHarness "${LIB}" "${ASSETS}" "${DATA}" ${FRAMES} ${TOUCHES}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the JVM exited with ${status}")
endif()

function(count_lines text pattern result)
  string(REGEX MATCHALL "${pattern}" hits "${text}")
  list(LENGTH hits n)
  set(${result} ${n} PARENT_SCOPE)
endfunction()

count_lines("${err}" "application started on a 960x640 surface" launches)
if(NOT launches EQUAL 1)
  message(FATAL_ERROR "the application was started ${launches} times; expected once")
endif()
count_lines("${err}" "renderer re-created: textures reloaded, event_come_to_foreground posted" rebuilds)
if(NOT rebuilds EQUAL 1)
  message(FATAL_ERROR "the second start-up rebuilt the device state ${rebuilds} times; expected once")
endif()
string(REGEX MATCH "adRequests=([0-9]+)" _ "${out}")
set(requests "${CMAKE_MATCH_1}")
if(requests STREQUAL "" OR requests LESS MIN_AD_REQUESTS)
  message(FATAL_ERROR "nativeShowGAD was reached ${requests} times; expected at least ${MIN_AD_REQUESTS}")
endif()
if(requests GREATER 0 AND NOT out MATCHES "lastArgument=a")
  message(FATAL_ERROR "nativeShowGAD got another argument than \"a\"")
endif()
