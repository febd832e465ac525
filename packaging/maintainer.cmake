# The package's maintainer, "Name <address>": the one configured (PR_MAINTAINER), else Debian's own way
# to name whoever builds a package, DEBFULLNAME and DEBEMAIL in the environment; empty when neither
# says. Nothing is made up: a package needs a real maintainer, and the changelog's entry names it.
function(pr_package_maintainer configured out_var)
  set(maintainer "${configured}")
  if(maintainer STREQUAL "" AND NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  endif()
  set(${out_var} "${maintainer}" PARENT_SCOPE)
endfunction()
