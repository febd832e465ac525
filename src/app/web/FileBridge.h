#pragma once

// The page's side of handing files over (engine/service/FileHandOver.h): a file offered is saved by the
// page as a download, a file asked for is picked in the page's file input, and a picked stage file is
// read into the game (a picked .prstage the page opens as its link, so it is proven as a link is).
void installPageFileHandOver();
