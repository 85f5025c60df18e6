/*
 * Registers the controller type in one source file, outside the shared header.
 */
#include "tests/core/blocking/BlockingTestSupport.h"

ENGINE_REGISTER_TYPE(BlockingController)
