# The Korean fonts, copied from Debian's fonts-nanum (regular, bold) and fonts-nanum-extra (extra bold).
set(PR_NANUM_DIR /usr/share/fonts/truetype/nanum CACHE PATH "Folder holding the Nanum Gothic fonts")
set(PR_FONTS NanumGothic.ttf NanumGothicBold.ttf NanumGothicExtraBold.ttf)

set(font_sources "")
foreach(font ${PR_FONTS})
  set(source ${PR_NANUM_DIR}/${font})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "Font ${source} is missing: install the Debian packages fonts-nanum and "
                        "fonts-nanum-extra (scripts/setup.sh does), or set PR_NANUM_DIR.")
  endif()
  list(APPEND font_sources ${source})
endforeach()
pr_copy_into_asset_root(asset_fonts fonts ${font_sources})
