# cmake -DOBJDUMP=<objdump> -DLIBRARY=<dll> -DEXPECTED=<name;name...> -P CheckExports.cmake
# Fails unless the DLL exports exactly the expected names (none for an empty list),
# undecorated (no stdcall "@n" suffix or leading underscore), so that GetProcAddress finds
# them at both word sizes.
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${LIBRARY}")
endif()
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)*" table "${dump}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" rows "${table}")
set(names)
foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${row}")
    list(APPEND names ${name})
endforeach()
list(SORT names)
list(SORT EXPECTED)
if(NOT "${names}" STREQUAL "${EXPECTED}")
    message(FATAL_ERROR "exports of ${LIBRARY}: '${names}', expected '${EXPECTED}'")
endif()
message(STATUS "exports: ${names}")
