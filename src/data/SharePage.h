#pragma once

#include <string>

// The address of the browser game's page that shared stages' links open: in the browser the page's
// own (without its fragment), elsewhere the build's PR_SHARE_PAGE; empty when the build names none,
// and links are then written as their fragment ("#stage=…") alone.
std::string sharePageAddress();
