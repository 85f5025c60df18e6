/*
 * Keeps one process-wide call log, built on first use, and registers the test component types.
 */
#include "tests/engine/core/TestComponents.h"

namespace enginetest {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

ENGINE_REGISTER_TYPE(Recorder)
ENGINE_REGISTER_TYPE_ORDER(EarlyRecorder, -100)
ENGINE_REGISTER_TYPE(Fields)

}  // namespace enginetest
