#include "figures/Random.h"
