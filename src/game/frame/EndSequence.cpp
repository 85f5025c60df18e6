#include "src/game/frame/EndSequence.h"

ENGINE_REGISTER_TYPE(EndSequence)

engine::Ref<EndSequence> EndSequence::i;

void EndSequence::SpawnNuke(const engine::Vector3&) {
    ++nukesRequested;
}
