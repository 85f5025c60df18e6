#pragma once
// Reads the values back out of a text made with a composite format: "Level 12 of 40" with "Level {0} of
// {1}" gives {"12", "40"}. Each placeholder matches one or more characters, greedily; the rest of the
// format is literal except "]", "{", "}" and "\", which keep their regular-expression meaning. The whole
// input must match.
//
// The list follows the placeholder numbers from {0} upwards and ends at the first number that is missing;
// no match gives an empty list. A format that is still not a valid expression throws std::invalid_argument;
// a match that runs past the backtracking limit throws std::runtime_error instead of hanging.
#include <string>
#include <string_view>
#include <vector>

class StringUnformat {
public:
    static std::vector<std::string> Unformat(std::string_view input, std::string_view formatString);
    // The expression built from a format (without the anchors).
    static std::string ToPattern(std::string_view formatString);
};
