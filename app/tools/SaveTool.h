#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The save inspector: `decode` turns a blob (standard input) into its XML map (standard output, UTF-8
// without the byte order mark), `encode` does the reverse, `keygen` prints a new key1 and key2.
// Returns the process exit code: 0 on success, 1 for input that does not decode or encode, 2 for a usage
// error. Messages go to err and never contain key material.
int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
