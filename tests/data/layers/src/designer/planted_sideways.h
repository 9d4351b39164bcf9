// A designer header reaching across into the properties: the layer check must refuse it.
#include "base/log.h"
#include "properties/property_grid.h"
