#pragma once
// Raised with the enemy that died.
#include "engine/core/Event.h"

class BaseEnemy;

class EnemyEvent : public engine::Event<BaseEnemy*> {};
