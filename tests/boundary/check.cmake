# Fails when a source or header of the game side sees a window, GL or audio
# header, directly or through anything it includes. Run as
#   cmake -DCXX=<compiler> -DINCLUDES=<dir|dir...> -DDEFINES=<d|d...>
#         -DFILES=<file|file...> -P check.cmake
# Each file is put through the preprocessor's dependency listing (-M, which
# names system headers too) with the game's own include path, so a header
# that is merely reachable on the path does not count, only one that is
# actually read.
foreach(var CXX FILES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "boundary: ${var} not given")
  endif()
endforeach()
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" defines "${DEFINES}")
set(args -std=c++17 -M)
foreach(dir ${includes})
  list(APPEND args "-I${dir}")
endforeach()
foreach(def ${defines})
  list(APPEND args "-D${def}")
endforeach()

set(leaks 0)
foreach(file ${files})
  # Headers are checked alone, as a game source that includes only them.
  set(lang)
  if(file MATCHES "\\.h$")
    set(lang -x c++)
  endif()
  execute_process(COMMAND ${CXX} ${args} ${lang} ${file}
                  OUTPUT_VARIABLE deps ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message("boundary: ${file} does not preprocess:\n${err}")
    math(EXPR leaks "${leaks} + 1")
    continue()
  endif()
  string(REGEX MATCHALL "[^ \t\r\n\\\\]*/(GLFW|GL|AL)/[^ \t\r\n\\\\]+" hits "${deps}")
  list(REMOVE_DUPLICATES hits)
  foreach(hit ${hits})
    message("boundary: ${file} includes ${hit}")
    math(EXPR leaks "${leaks} + 1")
  endforeach()
endforeach()
list(LENGTH files count)
if(leaks GREATER 0)
  message(FATAL_ERROR "boundary: ${leaks} platform header(s) seen from the game side")
endif()
message(STATUS "boundary: ${count} files, no platform header")
