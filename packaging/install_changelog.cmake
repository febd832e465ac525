# Installs the changelog, gzipped as Debian's, when the maintainer its entry names is known (see
# maintainer.cmake; cpack refuses a package without one). Set by the install code before this script:
# PR_MAINTAINER, PR_CHANGELOG_TEMPLATE, PR_CHANGELOG_WORK, PR_DOC_DESTINATION.
include(${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake)
pr_package_maintainer("${PR_MAINTAINER}" PR_MAINTAINER)
if(PR_MAINTAINER STREQUAL "")
  message(STATUS "No changelog: no maintainer (PR_MAINTAINER, or DEBFULLNAME and DEBEMAIL)")
  return()
endif()
configure_file("${PR_CHANGELOG_TEMPLATE}" "${PR_CHANGELOG_WORK}/changelog" @ONLY)
execute_process(COMMAND gzip -9 -n -f "${PR_CHANGELOG_WORK}/changelog" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${PR_CHANGELOG_WORK}/changelog.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${PR_DOC_DESTINATION}")
