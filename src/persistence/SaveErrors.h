#pragma once

#include <stdexcept>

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
