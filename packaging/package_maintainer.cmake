# Read by cpack before it makes the package: the Debian package's maintainer (see maintainer.cmake),
# or a stop naming the ways to give one.
include(${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake)
pr_package_maintainer("${CPACK_PACKAGE_CONTACT}" maintainer)
if(maintainer STREQUAL "")
  message(FATAL_ERROR "The Debian package needs its maintainer: configure with "
                      "-DPR_MAINTAINER=\"Name <address>\", or set DEBFULLNAME and DEBEMAIL.")
endif()
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
