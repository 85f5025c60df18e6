#pragma once
// The bridge to the Android operating system's classes. There is no Android here: every call is
// recorded (OutsideCallRecorder) and fails with std::runtime_error, as a bridge without its platform does.
#include <string>

class AndroidBridge {
public:
    static std::string GetStaticStringField(const std::string& className, const std::string& fieldName);
};
