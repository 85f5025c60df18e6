#pragma once

#include <exception>
#include <string_view>

// The log lines of the persistence layer, in one place so that each goes out at the right level and
// category. No line ever carries key material.
class SaveLog {
public:
    static void Error(std::string_view category, std::string_view message);
    static void Warning(std::string_view category, std::string_view message);
    static void Info(std::string_view category, std::string_view message);
    static void Exception(std::string_view category, const std::exception& error);
    // Lines without a category, written to the platform log directly.
    static void PlatformError(std::string_view message);
    static void PlatformInfo(std::string_view message);
};
