# cmake -DSTATE=<package database> -DOUT=<stamp header> -P write_package_stamp.cmake
# The stamp holds the database's hash and is written only when that changes, so an unchanged
# database rebuilds nothing.
if(EXISTS "${STATE}")
  file(SHA256 "${STATE}" hash)
  set(text "// The system's packages at the last build (${STATE}): ${hash}\n")
else()
  set(text "// No package database at ${STATE}\n")
endif()
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
