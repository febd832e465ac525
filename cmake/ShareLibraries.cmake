# The shared stages' libraries: zlib compresses their links, libqrencode draws those as QR codes. The
# desktop finds Debian's packages; the browser build those scripts/web-deps.sh built (CMAKE_PREFIX_PATH).
find_package(ZLIB REQUIRED)
find_path(QRENCODE_INCLUDE_DIR qrencode.h REQUIRED)
find_library(QRENCODE_LIBRARY qrencode REQUIRED)
if(NOT TARGET qrencode::qrencode)
  add_library(qrencode::qrencode UNKNOWN IMPORTED)
  set_target_properties(qrencode::qrencode PROPERTIES
    IMPORTED_LOCATION ${QRENCODE_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${QRENCODE_INCLUDE_DIR})
endif()
