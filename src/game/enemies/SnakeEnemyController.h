#pragma once
// A snake as a whole: builds its segments (the head first, all under this object), makes them ignore each
// other's bodies, and drops the head in from space near the ship. When a segment dies the chain closes over
// the gap and the first one left is the head; when the last one dies the snake's object goes and the
// whole-snake callback runs once.
#include <functional>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/enemies/SnakeEnemy.h"
#include "src/game/frame/LandingSequence.h"

class SnakeEnemyController : public engine::Component {
    ENGINE_TYPE(SnakeEnemyController, engine::Component)
public:
    engine::TemplateRef<SnakeEnemy> snakeHeadTemplate;
    engine::TemplateRef<SnakeEnemy> snakeEnemyTemplate;
    LandingSequence landingSequence;
    int32_t numberOfSegments = 5;
    float spaceBetween = 2;
    // Fraction of the way to its place a segment moves each frame.
    float positionInterpolation = 0.1f;
    bool autoLandingSequence = true;
    // Living segments, head first.
    std::vector<engine::Ref<SnakeEnemy>> pieces;

    // The fall with the head's body straight down its own axis (for bosses that place the snake).
    void DoLandingSequence();
    void SetSnakeDestroyCallback(std::function<void()> action) { _onWholeSnakeDestroyed = std::move(action); }
    void RemovePiece(SnakeEnemy* piece);
    engine::Vector3 GetHeadPos() const;
    SnakeEnemy* Head() const { return head.Get(); }

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Land(bool useRandomPos);

    std::function<void()> _onWholeSnakeDestroyed;
    engine::Ref<SnakeEnemy> head;
    bool built = false;
};
