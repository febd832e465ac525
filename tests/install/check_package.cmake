# Builds the Debian package with CPack and checks it: lintian finds no error, the runtime libraries
# and Debian's fonts are declared, the files are where Debian wants a game's, and every link in the
# package points at a file of this machine (the fonts of fonts-nanum).
# -DBUILD= -DWORK= -DAPP_ID=
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND cpack -G DEB -B ${WORK} --config ${BUILD}/CPackConfig.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs "${WORK}/*.deb")
list(LENGTH debs count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack failed (${status}, ${count} packages): ${out}${err}")
endif()

execute_process(COMMAND lintian --fail-on error ${debs} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("lintian: ${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian found errors in ${debs}:\n${out}${err}")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
foreach(package libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d fonts-nanum
                fonts-nanum-extra)
  if(NOT depends MATCHES "(^|, )${package}")
    message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
  endif()
endforeach()

# No placeholder ships: no made-up home page or maintainer address (a home page only when configured).
execute_process(COMMAND dpkg-deb -f ${debs} OUTPUT_VARIABLE control)
if(control MATCHES "[.]example[/>\n]")
  message(FATAL_ERROR "the package names a placeholder:\n${control}")
endif()
# The copyright file is machine-readable (Debian's copyright format) and names the three licences.
execute_process(COMMAND dpkg-deb --fsys-tarfile ${debs} COMMAND tar -xO ./usr/share/doc/parcel-rush/copyright
  OUTPUT_VARIABLE copyright)
foreach(expected "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
                 "\nLicense: Expat\n" "\nLicense: CC-BY-4.0\n" "\nLicense: OFL-1.1\n")
  if(NOT copyright MATCHES "${expected}")
    message(FATAL_ERROR "the package's copyright file lacks ${expected}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing)
foreach(file ./usr/games/parcel-rush ./usr/share/parcel-rush/anim/pc.plist ./usr/share/applications/${APP_ID}.desktop
             ./usr/share/metainfo/${APP_ID}.metainfo.xml ./usr/share/man/man6/parcel-rush.6.gz
             ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg ./usr/share/icons/hicolor/16x16/apps/${APP_ID}.png
             ./usr/share/icons/hicolor/512x512/apps/${APP_ID}.png ./usr/share/doc/parcel-rush/copyright
             ./usr/share/doc/parcel-rush/changelog.gz)
  string(FIND "${listing}" " ${file}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()

# Every link, resolved from its place in the installed system, must reach an existing file.
string(REGEX MATCHALL "\\./[^\n]* -> [^\n]*" links "${listing}")
foreach(link ${links})
  string(REGEX REPLACE "^\\.(.*) -> (.*)$" "\\1;\\2" parts "${link}")
  list(GET parts 0 place)
  list(GET parts 1 target)
  get_filename_component(folder "${place}" DIRECTORY)
  get_filename_component(resolved "${target}" ABSOLUTE BASE_DIR "${folder}")
  if(NOT EXISTS "${resolved}")
    message(FATAL_ERROR "${place} links to ${resolved}, which this machine does not have")
  endif()
endforeach()
