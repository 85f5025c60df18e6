#pragma once

#include <iosfwd>
#include <string>

// The `--ntp-check HOST[:PORT]` diagnostic: one query with the game's own NTP client (one attempt, the
// game's 5 s answer time-out), printing the server's time (UTC, ISO 8601), its offset from the device
// clock in seconds and the status to `out`. Returns 0 on success; on failure says why on `err` and returns
// 1 (2 for an argument that is not HOST or HOST:PORT).
int RunNtpCheck(const std::string& hostPort, std::ostream& out, std::ostream& err);
