/*
 * Gives a platform flag its name; a combination such as Firebase with AppsFlyer (3) matches no
 * case and becomes "Mixed".
 */
#include "src/analytics/Platform.h"

const char* Platforms::Name(Platform p) {
    switch (p) {
        case Platform::None:
            return "None";
        case Platform::Firebase:
            return "Firebase";
        case Platform::AppsFlyer:
            return "AppsFlyer";
        case Platform::DeltaDNA:
            return "DeltaDNA";
    }
    return "Mixed";
}
