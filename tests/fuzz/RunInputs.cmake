# Runs a fuzz target once over every file in its seeds/ and regressions/ folders (no
# fuzzing) and writes the outcome as a one-test result file that tools/test counts.
#   cmake -DPROGRAM=<target> -DINPUTS=<folder> -DRESULT=<xml> -P RunInputs.cmake
file(GLOB inputs LIST_DIRECTORIES false ${INPUTS}/seeds/* ${INPUTS}/regressions/*)
list(LENGTH inputs count)
get_filename_component(name ${PROGRAM} NAME)
if(count EQUAL 0)
    set(status "no inputs")
else()
    # Single files, not folders: libFuzzer runs each once and writes nothing.
    execute_process(COMMAND ${PROGRAM} -timeout=30 -rss_limit_mb=2560 ${inputs}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
endif()
if(status STREQUAL "0")
    set(failures 0)
else()
    set(failures 1)
endif()
file(WRITE ${RESULT} "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<testsuites tests=\"1\" failures=\"${failures}\" disabled=\"0\" errors=\"0\" name=\"${name}\">\n"
    "  <testsuite name=\"${name}\" tests=\"1\" failures=\"${failures}\" disabled=\"0\" errors=\"0\">\n"
    "    <testcase name=\"RunsOverItsInputs\" classname=\"${name}\" />\n"
    "  </testsuite>\n</testsuites>\n")
if(NOT failures EQUAL 0)
    message("${output}")
    message(FATAL_ERROR "${name} failed over its ${count} inputs: ${status}")
endif()
message("${name}: ${count} inputs")
