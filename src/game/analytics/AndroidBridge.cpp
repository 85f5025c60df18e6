/*
 * Records the requested class and field, then throws in every case. No caller gets a value back,
 * so each must catch the exception or let it pass on.
 */
#include "src/game/analytics/AndroidBridge.h"

#include <stdexcept>

#include "src/analytics/OutsideCallRecorder.h"

std::string AndroidBridge::GetStaticStringField(const std::string& className, const std::string& fieldName) {
    OutsideCallRecorder::Record("AndroidBridge", "GetStaticStringField",
                                {{"class", className}, {"field", fieldName}});
    throw std::runtime_error("No Android bridge on this platform: " + className + "." + fieldName);
}
