#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/MenuCommand.h"

namespace engine {

class MenuItemSprite;

// Where the arrow keys move a menu's focus.
namespace menuFocus {

// The candidate nearest to `from` in the direction of `command` (Up, Down, Left or Right): those
// whose centre lies within 45° of that direction first, then any ahead of it; nullptr when none lies
// that way. Distance across the direction counts double, so a button in line wins over a closer one
// off to the side.
MenuItemSprite* neighbour(const std::vector<MenuItemSprite*>& candidates, const MenuItemSprite& from,
                          MenuCommand command);

}  // namespace menuFocus

}  // namespace engine
