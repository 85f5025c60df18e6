#pragma once

#include <stdexcept>
#include <string>

// Failure while encoding or decoding stored data. The message names the layer and the cause; it never
// carries key material or stored values.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that is not standard Base64.
class Base64FormatError : public SaveFormatError {
public:
    using SaveFormatError::SaveFormatError;
};

// Errors a save handler may raise for stored data of a version it cannot take, or for data it needs and
// does not find.
class VersionMismatchException : public std::runtime_error {
public:
    VersionMismatchException() : std::runtime_error("Version mismatch") {}
    explicit VersionMismatchException(const std::string& message) : std::runtime_error(message) {}
};

class NoDataException : public std::runtime_error {
public:
    explicit NoDataException(const std::string& message) : std::runtime_error(message) {}
};
