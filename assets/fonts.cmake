# The Korean fonts, copied from Debian's fonts-nanum (regular, bold) and fonts-nanum-extra (extra bold).
set(PR_NANUM_DIR /usr/share/fonts/truetype/nanum CACHE PATH "Folder holding the Nanum Gothic fonts")
set(PR_FONTS NanumGothic.ttf NanumGothicBold.ttf NanumGothicExtraBold.ttf)

set(font_outputs "")
foreach(font ${PR_FONTS})
  set(source ${PR_NANUM_DIR}/${font})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "Font ${source} is missing: install the Debian packages fonts-nanum and "
                        "fonts-nanum-extra (scripts/setup.sh does), or set PR_NANUM_DIR.")
  endif()
  set(copy ${PR_ASSET_ROOT}/fonts/${font})
  add_custom_command(
    OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    DEPENDS ${source}
    COMMENT "Copying fonts/${font}"
    VERBATIM)
  list(APPEND font_outputs ${copy})
endforeach()

add_custom_target(asset_fonts DEPENDS ${font_outputs})
add_dependencies(assets asset_fonts)
