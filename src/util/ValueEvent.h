#pragma once
// An observer event whose listeners receive a BigValue; like the other typed events it can be wired in
// content (the wired call gets no argument of its own, since a BigValue has no content form).
#include "engine/core/SceneEvent.h"
#include "src/util/BigValue.h"

class ValueEvent : public engine::SceneEvent<BigValue> {};
