// Gives the constant 2 and uses no input or state.
int FrameworkMarker() { return 2; }
