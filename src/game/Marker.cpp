// Returns the constant 3 and touches no state.
int GameMarker() { return 3; }
