// A program window beside the layer, which a file of the layer must not reach.
