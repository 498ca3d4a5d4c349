// The game library: its component types register themselves where they are defined.
