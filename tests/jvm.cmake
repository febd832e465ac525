# The JNI entry points in a real JVM (the normal build only: the JVM and the sanitizers do not mix).
if(PR_SANITIZE OR NOT TARGET parcelrush)
  return()
endif()
find_package(Java REQUIRED COMPONENTS Runtime Development)

set(JVM_TEST_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/jvm/com/parcelrush/game/ParcelRushActivity.java
  ${CMAKE_CURRENT_SOURCE_DIR}/jvm/com/parcelrush/game/ParcelRushRenderer.java
  ${CMAKE_CURRENT_SOURCE_DIR}/jvm/com/parcelrush/game/JniHarness.java)
set(JVM_TEST_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/jvm-classes)
add_custom_command(
  OUTPUT ${JVM_TEST_CLASSES}/com/parcelrush/game/JniHarness.class
  COMMAND ${Java_JAVAC_EXECUTABLE} -d ${JVM_TEST_CLASSES} ${JVM_TEST_SOURCES}
  DEPENDS ${JVM_TEST_SOURCES})
add_custom_target(jvm_test_classes ALL DEPENDS ${JVM_TEST_CLASSES}/com/parcelrush/game/JniHarness.class)
add_dependencies(jvm_test_classes parcelrush)

# The player's way into a run and through its deaths: start on the title, stage 2 on stage select,
# then a kick-side tap every second, which starts the run, and after each death restarts it; some
# restarts ask for an advertisement.
set(JVM_TOUCHES 30:0:480:60 32:2:480:60 60:0:332.5:517.5 62:2:332.5:517.5)
foreach(frame RANGE 120 3600 60)
  math(EXPR up "${frame} + 2")
  list(APPEND JVM_TOUCHES ${frame}:0:720:320 ${up}:2:720:320)
endforeach()
string(REPLACE ";" "\\;" JVM_TOUCHES_ARG "${JVM_TOUCHES}")

add_test(NAME jvm_entry_points
  COMMAND ${CMAKE_COMMAND}
    -DJAVA=${Java_JAVA_EXECUTABLE} -DCLASSES=${JVM_TEST_CLASSES} -DLIB=$<TARGET_FILE:parcelrush>
    -DASSETS=${PR_ASSET_ROOT} -DDATA=${CMAKE_CURRENT_BINARY_DIR}/jvm-data -DFRAMES=3700
    -DTOUCHES=${JVM_TOUCHES_ARG} -DMIN_AD_REQUESTS=1
    -P ${CMAKE_CURRENT_SOURCE_DIR}/jvm/check_jvm_run.cmake)
# Its 3,700 frames are drawn in one thread (the test environment): the limit of the other suites.
set_tests_properties(jvm_entry_points PROPERTIES ENVIRONMENT "${PR_TEST_ENV}" TIMEOUT 600)
