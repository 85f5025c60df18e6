#pragma once
// The value half of composite formatting: one argument through one format specifier. Used by Format.cpp.
#include <string>
#include <string_view>

#include "src/util/FormatArg.h"

// Appends the text of value formatted with specifier (empty specifier: the default text) to out. On a bad specifier
// returns false with error set and out unchanged.
bool AppendFormattedValue(std::string& out, const FormatArg& value, std::string_view specifier,
                          std::string& error);
