// A file of the program that reaches past the layer's include root to a header beside its sources.
#include "toolkit/Hidden.h"
