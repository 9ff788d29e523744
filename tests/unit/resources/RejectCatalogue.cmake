# Runs the generator, cmake/DialogInit.cmake, on a catalogue that it must
# refuse, and fails unless the generator failed, said why, and left no output
# behind: not even the data of an earlier good run, which the resource
# compiler would take.
#
#   cmake -DGENERATOR=cmake/DialogInit.cmake -DCATALOGUE=bad.inc -DOUTPUT=out.rc
#         -DEXPECTED=<regular expression> -P RejectCatalogue.cmake
cmake_minimum_required(VERSION 3.25)

file(WRITE "${OUTPUT}" "// data of an earlier run\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${CATALOGUE} -DOUTPUT=${OUTPUT} -P ${GENERATOR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE error)

if(result EQUAL 0)
  message(FATAL_ERROR "${CATALOGUE} was accepted:\n${output}${error}")
endif()
# CMake wraps its messages to the terminal's width.
string(REGEX REPLACE "[ \t\r\n]+" " " said "${error}")
if(NOT said MATCHES "${EXPECTED}")
  message(FATAL_ERROR "${CATALOGUE} was refused, but not with \"${EXPECTED}\":\n${error}")
endif()
if(EXISTS "${OUTPUT}")
  message(FATAL_ERROR "${CATALOGUE} was refused, but ${OUTPUT} is still there")
endif()
