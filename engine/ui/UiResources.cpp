/*
 * Holds one sprite atlas and one font atlas for the process, created on first request unless a
 * caller has already set them. The raw reference and pointer getters don't extend an atlas's life,
 * so code that keeps one across a SetSprites or SetFont should hold the shared pointer.
 */
#include "engine/ui/UiResources.h"

#include "engine/platform/Log.h"

namespace engine::ui {

namespace {
struct Resources {
    std::shared_ptr<const SpriteAtlas> sprites;
    std::shared_ptr<const FontAtlas> font;
    bool fontTried = false;
};
Resources& State() {
    static Resources r;
    return r;
}
}  // namespace

std::shared_ptr<const SpriteAtlas> UiResources::SharedSprites() {
    Resources& r = State();
    if (!r.sprites) r.sprites = std::make_shared<SpriteAtlas>();
    return r.sprites;
}

const SpriteAtlas& UiResources::Sprites() {
    return *SharedSprites();
}

std::shared_ptr<const FontAtlas> UiResources::SharedFont() {
    Resources& r = State();
    if (!r.font && !r.fontTried) {
        // Set before loading, so a failed load is logged once and not retried.
        r.fontTried = true;
        auto font = std::make_shared<FontAtlas>();
        std::string error;
        if (font->Load(FontSettings{}, &error))
            r.font = std::move(font);
        else
            Log::Warning("UI text has no font: " + error);
    }
    return r.font;
}

const FontAtlas* UiResources::Font() {
    return SharedFont().get();
}

void UiResources::SetSprites(std::shared_ptr<const SpriteAtlas> sprites) {
    State().sprites = std::move(sprites);
}

void UiResources::SetFont(std::shared_ptr<const FontAtlas> font) {
    // Counts as tried, so setting null leaves the UI without a font instead of loading the default
    // one.
    State().fontTried = true;
    State().font = std::move(font);
}

}  // namespace engine::ui
