/*
 * Turns a query state into fixed text; a value outside the four enumerators, such as a cast
 * integer, gives "Unknown".
 */
#include "src/time/TimeStatus.h"

const char* ToString(TimeStatus status) {
    switch (status) {
        case TimeStatus::Uninitialized:
            return "Uninitialized";
        case TimeStatus::Updating:
            return "Updating";
        case TimeStatus::Failed:
            return "Failed";
        case TimeStatus::Success:
            return "Success";
    }
    return "Unknown";
}
