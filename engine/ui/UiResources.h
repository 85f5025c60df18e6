#pragma once
// The sprite and font atlases the UI measures and hit-tests with. They are made on first use (the font from
// the default settings); the window front end can hand in the instances its renderer draws with, so that
// what is measured is what is drawn. Main thread only.
#include <memory>

#include "engine/render/FontAtlas.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::ui {

class UiResources {
public:
    static const SpriteAtlas& Sprites();
    // Null when no font could be loaded (text then measures as empty and is not drawn).
    static const FontAtlas* Font();

    static void SetSprites(std::shared_ptr<const SpriteAtlas> sprites);
    static void SetFont(std::shared_ptr<const FontAtlas> font);
    static std::shared_ptr<const SpriteAtlas> SharedSprites();
    static std::shared_ptr<const FontAtlas> SharedFont();
};

}  // namespace engine::ui
