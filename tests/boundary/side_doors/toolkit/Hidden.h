#pragma once
// A header of the layer's own, beside its sources: not for the program.
