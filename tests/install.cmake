# The install as a packager and a player get it: `cmake --install` into a DESTDIR runs from anywhere,
# its desktop entry, metainfo and man page pass Debian's validators, and the Debian package passes
# lintian. The normal build only (the sanitizer build reuses another build's assets and installs nothing).
if(PR_SANITIZE OR NOT TARGET parcel-rush OR NOT TARGET assets OR NOT TARGET image-compare)
  return()
endif()
set(install_work ${CMAKE_CURRENT_BINARY_DIR}/install-check)
set(installed ${install_work}/destdir/opt/parcel-rush)  # the prefix the check installs under

add_test(NAME Install.RunsFromAnywhere
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${install_work} -DPREFIX=/opt/parcel-rush
    -DBUILD_PROGRAM=$<TARGET_FILE:parcel-rush> -DCOMPARE=$<TARGET_FILE:image-compare>
    -DAPP_ID=${PR_APP_ID} -P ${CMAKE_CURRENT_SOURCE_DIR}/install/check_install.cmake)
set_tests_properties(Install.RunsFromAnywhere PROPERTIES FIXTURES_SETUP installed_tree
  ENVIRONMENT "${PR_TEST_ENV}" TIMEOUT 300 LABELS install)

# Each validator, or a test that fails naming the Debian package to install (scripts/setup.sh does).
function(pr_validator_test name program package)
  find_program(${program}_PATH ${program})
  if(${program}_PATH)
    add_test(NAME ${name} COMMAND ${${program}_PATH} ${ARGN})
  else()
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "${program} is missing: install ${package}")
    set_tests_properties(${name} PROPERTIES WILL_FAIL ON)
  endif()
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED installed_tree TIMEOUT 120 LABELS install)
endfunction()
pr_validator_test(Install.DesktopEntryValid desktop-file-validate desktop-file-utils
  ${installed}/share/applications/${PR_APP_ID}.desktop)
pr_validator_test(Install.MetainfoValid appstreamcli appstream
  validate --no-net ${installed}/share/metainfo/${PR_APP_ID}.metainfo.xml)

add_test(NAME Install.ManPageRenders
  COMMAND ${CMAKE_COMMAND} -DPAGE=${installed}/share/man/man6/parcel-rush.6.gz
    -P ${CMAKE_CURRENT_SOURCE_DIR}/install/check_man_page.cmake)
set_tests_properties(Install.ManPageRenders PROPERTIES FIXTURES_REQUIRED installed_tree TIMEOUT 120 LABELS install)

set(package_work ${CMAKE_CURRENT_BINARY_DIR}/package-check)
add_test(NAME Install.DebianPackageLintianClean
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${package_work}
    -DAPP_ID=${PR_APP_ID} -P ${CMAKE_CURRENT_SOURCE_DIR}/install/check_package.cmake)
# The test's package names a maintainer of its own (a reserved .invalid address), unless the build was
# configured with one: the package stays in the build tree.
set_tests_properties(Install.DebianPackageLintianClean PROPERTIES FIXTURES_SETUP debian_package
  ENVIRONMENT "DEBFULLNAME=Parcel Rush install test;DEBEMAIL=install-test@parcel-rush.invalid"
  TIMEOUT 600 LABELS install)

add_test(NAME Install.DebianPackageStartsUnderUsr
  COMMAND ${CMAKE_COMMAND} -DDEB_FOLDER=${package_work} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/package-under-usr
    -DBUILD_PROGRAM=$<TARGET_FILE:parcel-rush> -DCOMPARE=$<TARGET_FILE:image-compare> -DAPP_ID=${PR_APP_ID}
    -DNANUM_DIR=${PR_NANUM_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/install/check_package_under_usr.cmake)
set_tests_properties(Install.DebianPackageStartsUnderUsr PROPERTIES FIXTURES_REQUIRED debian_package
  ENVIRONMENT "${PR_TEST_ENV}" TIMEOUT 300 LABELS install)
