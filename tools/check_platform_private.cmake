# Fails when code outside the platform reaches into it: an include of a
# platform header that is not public (under src/platform/include/), or of
# SDL or OpenGL. The platform's own tests (tests/platform/), the fuzz
# harnesses of its readers (tests/fuzz/platform_*.cpp) and the benchmarks
# (bench/) may; they link hge_platform_internal for it.
#
#   cmake -DSOURCE_DIR=<repository> -P tools/check_platform_private.cmake

cmake_minimum_required(VERSION 3.20)

file(GLOB public RELATIVE ${SOURCE_DIR}/src/platform/include
     ${SOURCE_DIR}/src/platform/include/platform/*.h)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)
list(FILTER sources EXCLUDE REGEX "^(src|tests)/platform/|^tests/fuzz/platform_")

set(faults "")
foreach(source ${sources})
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
    if(header MATCHES "^platform/" AND NOT header IN_LIST public)
      list(APPEND faults "${source}: ${header} is private to the platform")
    elseif(header MATCHES "^(SDL2?/|SDL[_.]|epoxy/|GL/)")
      list(APPEND faults "${source}: ${header} belongs to the platform")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files outside the platform see only its public headers")
