# The main dialog's initialisation data, the titles that fill the built-in
# map combo box, written as a resource script from the map catalogue that
# the lookup is compiled from, so that the titles offered and the titles
# looked up are one table.
#
# Included, this file gives the build one function:
#
#   quenthra_generate_dialog_init(<target> <output>)
#
# which generates <output> from core/BuiltInMapCatalogue.inc at build time
# and makes <target> generate it before it compiles. The script is meant to
# be #included by a resource script or read by a test, never compiled on its
# own. Run as a script, the same file does the generating:
#
#   cmake -DCATALOGUE=core/BuiltInMapCatalogue.inc -DOUTPUT=MainDialogInit.rc
#         -P cmake/DialogInit.cmake
#
# A catalogue row is one line {"title", "map file"},; any other line must be a
# // comment or blank, so that a row written some other way stops the build
# instead of silently going missing from the combo box.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  function(quenthra_generate_dialog_init target output)
    set(catalogue ${PROJECT_SOURCE_DIR}/core/BuiltInMapCatalogue.inc)
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${catalogue} -DOUTPUT=${output}
              -P ${script}
      DEPENDS ${catalogue} ${script}
      COMMENT "Generating the built-in map titles of the main dialog"
      VERBATIM)
    # Listed with the target's sources only so that the target generates it.
    set_source_files_properties(${output} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${output})
  endfunction()
  return()
endif()

cmake_minimum_required(VERSION 3.25)

foreach(required CATALOGUE OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "DialogInit.cmake needs -D${required}=<path>")
  endif()
endforeach()

# A failed run must not leave the data of an earlier catalogue behind for the
# resource compiler to pick up.
file(REMOVE "${OUTPUT}")

file(READ "${CATALOGUE}" remaining)
get_filename_component(catalogue_name "${CATALOGUE}" NAME)

set(entries "")
set(rows 0)
set(line_number 0)
# Walked line by line with string(FIND) rather than as a CMake list, which
# would split titles at semicolons and trip over brackets.
while(NOT remaining STREQUAL "")
  string(FIND "${remaining}" "\n" end)
  if(end EQUAL -1)
    set(line "${remaining}")
    set(remaining "")
  else()
    string(SUBSTRING "${remaining}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${remaining}" ${end} -1 remaining)
  endif()
  math(EXPR line_number "${line_number} + 1")
  string(REGEX REPLACE "\r$" "" line "${line}")

  if(line MATCHES "^[ \t]*(//.*)?$")
    continue()
  endif()
  if(NOT line MATCHES "^[ \t]*{\"(.*)\",[ \t]*\"[^\"]*\"},?[ \t]*$")
    message(FATAL_ERROR
      "${CATALOGUE}:${line_number}: neither a catalogue row {\"title\", \"map file\"}, "
      "nor a // comment: ${line}")
  endif()
  set(title "${CMAKE_MATCH_1}")

  # The title goes into the resource script as the bytes between the quotes.
  # A quote or a backslash would be read there as syntax, and a byte outside
  # printable ASCII would be recoded by the resource compiler, so the combo
  # box would show something other than what the lookup compares with.
  if(title MATCHES "[\"\\]")
    message(FATAL_ERROR
      "${CATALOGUE}:${line_number}: the title holds a double quote or a backslash, "
      "which a resource string cannot carry as is: ${title}")
  endif()
  if(title MATCHES "[^ -~]")
    message(FATAL_ERROR
      "${CATALOGUE}:${line_number}: the title holds a character outside printable ASCII, "
      "which the resource compiler would not keep byte for byte: ${title}")
  endif()

  # The length counts the terminating zero, which the data carries too.
  string(LENGTH "${title}" length)
  math(EXPR length "${length} + 1")
  string(APPEND entries
    "  IDC_BUILT_IN_MAP_TITLE, DIALOG_INIT_ADDSTRING, ${length}L, \"${title}\\0\",\n")
  math(EXPR rows "${rows} + 1")
endwhile()

if(rows EQUAL 0)
  message(FATAL_ERROR "${CATALOGUE}: no catalogue rows {\"title\", \"map file\"}, found")
endif()

file(WRITE "${OUTPUT}"
  "// Generated from ${catalogue_name} by DialogInit.cmake at build time:\n"
  "// change the catalogue, not this file.\n"
  "// Each entry: control, message, length with the terminating zero, title.\n"
  "IDD_MAIN RT_DIALOG_INIT\n"
  "BEGIN\n"
  "${entries}"
  "  0\n"
  "END\n")
