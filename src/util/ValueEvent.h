#pragma once

#include "engine/core/Event.h"
#include "src/util/BigValue.h"

// An observer event whose listeners receive a BigValue.
class ValueEvent : public engine::Event<BigValue> {};
