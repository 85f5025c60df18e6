#pragma once
// A text in a rect: size, colour, alignment, wrapping, line spacing, an optional rich-text subset (see
// RichText.h) and a limit on the characters shown (a typewriter reveal). Measures itself with the shared
// font atlas for layout (preferred width: the widest line unwrapped) and finds the link under a point.
#include <string>

#include "engine/render/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
    ENGINE_TYPE(Text, Graphic)
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

    float fontSize = 14.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;
    bool richText = true;
    // Characters shown (tags and line breaks not counted); negative shows all.
    int maxVisibleCharacters = -1;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    // The text without its tags, and its styled runs and links (the source itself when rich text is off).
    const RichTextResult& Parsed() const;
    const std::string& PlainText() const { return Parsed().text; }
    // Characters of the plain text (line breaks not counted).
    int CharacterCount() const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }
    float FlexibleWidth() const override { return -1; }
    float FlexibleHeight() const override { return -1; }

    // The index in Parsed().links of the link drawn under the screen point, or -1.
    int FindIntersectingLink(Vector2 screenPoint) const;

    void Populate(std::vector<UiItem>& out, const UiDrawState& state) const override;
    void Reflect(Reflector& r) override;

private:
    // The layout in a rect of this size, in canvas units, as drawn there.
    TextLayout LayoutInRect(Vector2 size, bool wrap) const;

    // What a measurement depends on besides the text itself.
    struct MeasureKey {
        const FontAtlas* font = nullptr;
        uint32_t fontVersion = 0;
        float fontSize = 0, lineSpacing = 0, width = 0;
        bool bold = false, richText = false, wrap = false;
        bool operator==(const MeasureKey&) const = default;
    };
    MeasureKey KeyFor(float width) const;

    std::string text;
    // Layout groups ask for the preferred sizes many times a frame; they are measured once per change.
    mutable std::string widthSource, heightSource;
    mutable MeasureKey widthKey, heightKey;
    mutable float preferredWidth = -1, preferredHeight = -1;
    mutable std::string parsedSource;
    mutable float parsedSize = -1;
    mutable bool parsedRich = true;
    mutable bool parsedValid = false;
    mutable RichTextResult parsed;
};

}  // namespace engine::ui
