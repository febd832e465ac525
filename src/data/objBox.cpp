/*
 * Defines the record's destructor out of line; it leaves the borrowed body and sprites alone.
 */
#include "data/objBox.h"

objBox::~objBox() = default;
