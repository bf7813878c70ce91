#pragma once

#include "figures/Fields.h"

#include <QString>

// The layout name of the window's field for Entry of the core's fields table ("SpinEdit2" for
// the tree's Age), by which the window, its tests and tools find the field.
QString LayoutNameOf(const figures::TField& Entry);
