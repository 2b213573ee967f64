// A file of the layer that climbs out of it to the program.
#include "../Unit1.h"
