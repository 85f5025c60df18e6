/*
 * Turns, opposites and vectors for grid directions, written out as switches, with y pointing up.
 * The two turns undo each other on the four real directions, and the overload with a flag picks
 * between them. None of the functions keeps state.
 */
#include "src/effects/Directional.h"

namespace Directional {

Direction GetOpposite(Direction d) {
    switch (d) {
        case Direction::Left:
            return Direction::Right;
        case Direction::Right:
            return Direction::Left;
        case Direction::Up:
            return Direction::Down;
        default:  // Down, and Invalid
            // Invalid ends up here too and gives Down, so unlike the turns below, this result does
            // not tell a caller that the input was no direction.
            return d == Direction::Down ? Direction::Up : Direction::Down;
    }
}

Direction ClockWise(Direction d) {
    switch (d) {
        case Direction::Left:
            return Direction::Up;
        case Direction::Up:
            return Direction::Right;
        case Direction::Right:
            return Direction::Down;
        case Direction::Down:
            return Direction::Left;
        default:
            return Direction::Invalid;
    }
}

Direction CounterClockWise(Direction d) {
    switch (d) {
        case Direction::Left:
            return Direction::Down;
        case Direction::Down:
            return Direction::Right;
        case Direction::Right:
            return Direction::Up;
        case Direction::Up:
            return Direction::Left;
        default:
            return Direction::Invalid;
    }
}

Direction ClockWise(Direction d, bool counter) {
    return counter ? CounterClockWise(d) : ClockWise(d);
}

engine::Vector3 ToVector(Direction d) {
    switch (d) {
        case Direction::Left:
            return {-1, 0, 0};
        case Direction::Up:
            return {0, 1, 0};
        case Direction::Right:
            return {1, 0, 0};
        case Direction::Down:
            return {0, -1, 0};
        // Invalid becomes the zero vector, so a position offset by it stays where it is.
        default:
            return {0, 0, 0};
    }
}

}  // namespace Directional
