// Returns the constant 1 and neither reads nor changes state.
int EngineMarker() { return 1; }
