# Runs the Java bridge tests with a JVM that cannot start (an option it refuses) and checks the
# outcome: skipped and passed for a developer, failed under CI. Called by ctest with
#   -DTESTS=<test executable> -DUNDER_CI=ON|OFF
set(ENV{JAVA_TOOL_OPTIONS} "-XX:+NoSuchFlagHere")
if(UNDER_CI)
  set(ENV{CI} "true")
else()
  unset(ENV{CI})
endif()
execute_process(COMMAND "${TESTS}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT out MATCHES "no JVM could be started")
  message(FATAL_ERROR "the JVM started after all, or the run did not say why it did not:\n${out}${err}")
endif()
if(UNDER_CI AND rc EQUAL 0)
  message(FATAL_ERROR "under CI a JVM that cannot start must fail the run, but it passed:\n${out}")
endif()
if(NOT UNDER_CI AND NOT (rc EQUAL 0 AND out MATCHES "SKIPPED"))
  message(FATAL_ERROR "without a JVM the tests must be skipped and the run pass (exit ${rc}):\n${out}${err}")
endif()
