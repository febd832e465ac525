/*
 * Which of the two addresses is given is settled at compile time.
 */
#include "data/SharePage.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"
#endif

std::string sharePageAddress() {
#ifdef __EMSCRIPTEN__
    return engine::WebPage::addressWithoutFragment();
#else
    return PR_SHARE_PAGE;
#endif
}
