/*
 * Moves a grid point one cell in a direction, with Up as y + 1: (2, 3) shifted Up gives (2, 4).
 * Any other direction value returns the point unchanged.
 */
#include "src/effects/Point.h"

namespace Point2DDirection {

Point2D ShiftPoint(const Point2D& point, Direction dir) {
    switch (dir) {
        case Direction::Left:
            return {point.x - 1, point.y};
        case Direction::Up:
            return {point.x, point.y + 1};
        case Direction::Right:
            return {point.x + 1, point.y};
        case Direction::Down:
            return {point.x, point.y - 1};
        default:
            return point;
    }
}

}  // namespace Point2DDirection
