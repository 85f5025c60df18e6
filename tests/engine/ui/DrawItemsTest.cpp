/*
 * Builds small canvas scenes, asks BuildUiRenderItems for the draw list and checks what comes out:
 * how many items, in what order, and with which rectangle, clip and colour. An item holds either a
 * UiImage or a UiText, and its index is its place in the draw order, so later items paint over
 * earlier ones. Some tests also send touches through the same scene, because masks, group alpha
 * and disabled objects affect drawing and hit testing in different ways. Those read the fixture's
 * shared event log with Take.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderItems.h"
#include "engine/ui/UiResources.h"

namespace engine::ui::test {
namespace {

class DrawItemsTest : public UiTest {
protected:
    // Without a parent the image goes directly under the fixture's canvas. The centre and size are
    // in pixels while the canvas scale is 1.
    Image* MakeImage(const std::string& name, Vector2 centre, Vector2 size, SceneObject* parent = nullptr) {
        SceneObject* obj = h.Create(name, &(parent ? parent : canvasObject)->GetTransform());
        RectTransform::Ensure(*obj).SetSizeDelta(size);
        Place(*obj, centre);
        return obj->AddComponent<Image>();
    }
    // Every call fills a fresh list and returns it by value, so a reference taken from Build()[0]
    // dies with the statement. Copy the item, or keep the vector, to look at it later.
    std::vector<UiItem> Build() {
        RenderList list;
        BuildUiRenderItems(h.GetEngine(), list, 0, 0);
        return list.ui;
    }
    // std::get throws when the item is a text, so an item of the wrong kind fails the test instead
    // of being misread.
    static const UiImage& AsImage(const UiItem& item) { return std::get<UiImage>(item); }
};

TEST_F(DrawItemsTest, AnImageIsDrawnAtItsRectWithItsSpriteColourAndFill) {
    Image* img = MakeImage("Bar", {200, 100}, {200, 20});
    img->sprite = "rounded_rect";
    img->color = Color(1, 0.5f, 0, 1);
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = 1;
    img->SetFillAmount(0.25f);
    auto items = Build();
    ASSERT_EQ(items.size(), 1u);
    const UiImage& item = AsImage(items[0]);
    // The rect is stored by its minimum corner, not its centre: 200 - 200 / 2 = 100 and 100 - 20 /
    // 2 = 90.
    EXPECT_EQ(item.placement.rect.x, 100);
    EXPECT_EQ(item.placement.rect.y, 90);
    EXPECT_EQ(item.placement.rect.width, 200);
    EXPECT_EQ(item.placement.rect.height, 20);
    EXPECT_EQ(item.sprite, "rounded_rect");
    EXPECT_EQ(item.color, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(item.type, ImageType::Filled);
    EXPECT_EQ(item.fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(item.fillOrigin, 1);
    EXPECT_FLOAT_EQ(item.fillAmount, 0.25f);

    EXPECT_EQ(item.sliceScale, 1.0f);
    // On a canvas drawn at twice its size, a sliced sprite's borders are twice as wide on screen.
    canvas->scaleFactor = 2;
    img->type = ImageType::Sliced;
    h.Step();
    EXPECT_EQ(AsImage(Build()[0]).sliceScale, 2.0f);

    // The setter clamps to the range 0 to 1, so 1.7 reads back as 1 and -0.2 as 0.
    img->SetFillAmount(1.7f);
    EXPECT_EQ(img->FillAmount(), 1.0f);
    img->SetFillAmount(-0.2f);
    EXPECT_EQ(img->FillAmount(), 0.0f);
}

TEST_F(DrawItemsTest, PreserveAspectFitsTheSpriteInsideItsRectAboutThePivot) {
    Image* img = MakeImage("Icon", {200, 200}, {200, 100});
    img->sprite = "circle";  // square
    img->preserveAspect = true;
    // The height is the tighter limit in a 200 x 100 rect, so the square sprite becomes 100 x 100
    // around (200, 200) and its corner falls at 150, 150.
    const UiImage wide = AsImage(Build()[0]);
    EXPECT_EQ(wide.placement.rect.width, 100);
    EXPECT_EQ(wide.placement.rect.x, 150);
    EXPECT_EQ(wide.placement.rect.y, 150);
    // Now the width is the limit: 100 x 300 also leaves a 100 x 100 square, with its lower edge at
    // 200 - 50 = 150.
    RectTransform::Ensure(img->GetGameObject()).SetSizeDelta({100, 300});
    const UiImage tall = AsImage(Build()[0]);
    EXPECT_EQ(tall.placement.rect.height, 100);
    EXPECT_EQ(tall.placement.rect.y, 150);

    // Replaces the 100 x 300 size with the sprite's own, whatever aspect fitting did before.
    img->SetNativeSize();
    const SpriteInfo* info = UiResources::Sprites().Find("circle");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(RectTransform::Ensure(img->GetGameObject()).Size(), info->Size());
}

TEST_F(DrawItemsTest, CanvasesDrawBySortingOrderAndGroupsFadeWhatIsBelowThem) {
    // This canvas is made before the other images but has the higher sorting order, so its image
    // can come last only if the order is really applied.
    SceneObject* topObject = h.Create("Top");
    topObject->AddComponent<Canvas>()->sortingOrder = 5;
    Image* onTop = MakeImage("OnTop", {200, 200}, {50, 50}, topObject);
    Image* first = MakeImage("First", {100, 100}, {50, 50});
    SceneObject* panel = h.Create("Panel", &canvasObject->GetTransform());
    RectTransform::Ensure(*panel).SetSizeDelta({400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Image* faded = MakeImage("Faded", {300, 300}, {50, 50}, panel);
    faded->color = Color(1, 1, 1, 0.8f);
    auto items = Build();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(AsImage(items[0]).placement.rect.x, 75);
    // The group's alpha multiplies the image's own: 0.5 x 0.8 = 0.4.
    EXPECT_FLOAT_EQ(AsImage(items[1]).color.a, 0.4f);
    EXPECT_EQ(AsImage(items[2]).placement.rect.x, 175);
    // Depth has to agree with the draw order, even across two canvases.
    EXPECT_LT(first->Depth(), faded->Depth());
    EXPECT_LT(faded->Depth(), onTop->Depth());

    // Invisible, it is not drawn, but still takes pointers (a group at alpha 0 that blocks raycasts).
    group->SetAlpha(0);
    // The recorder sits on the panel, which has no graphic. The touch at (300, 300) hits the
    // invisible Faded image and its events climb to the panel.
    panel->AddComponent<EventRecorder>()->log = &log;
    EXPECT_EQ(Build().size(), 2u);
    TouchDown({300, 300});
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter:Panel", "down:Panel"}));
}

TEST_F(DrawItemsTest, AMaskClipsWhatIsBelowItAndStopsPointersOutsideIt) {
    SceneObject* viewport = h.Create("Viewport", &canvasObject->GetTransform());
    RectTransform::Ensure(*viewport).SetSizeDelta({100, 100});
    Place(*viewport, {200, 200});
    viewport->AddComponent<RectMask2D>();
    SceneObject* item = h.Create("Item", &viewport->GetTransform());
    RectTransform::Ensure(*item).SetSizeDelta({300, 40});
    item->AddComponent<Image>();
    item->AddComponent<EventRecorder>()->log = &log;
    auto items = Build();
    ASSERT_EQ(items.size(), 1u);
    // The clip is the viewport's rect: 100 wide around 200, so it starts at 150. The item keeps
    // its full 300 pixel width and is cut only by this clip.
    PixelRect clip = AsImage(items[0]).placement.clip;
    EXPECT_EQ(clip.x, 150);
    EXPECT_EQ(clip.y, 150);
    EXPECT_EQ(clip.width, 100);
    EXPECT_EQ(clip.height, 100);
    // The item reaches from x = 50 to 350, so only the mask, which starts at 150, can keep this
    // touch from it.
    TouchDown({100, 200});  // on the item, outside the mask
    TouchUp({100, 200});
    EXPECT_TRUE(Take().empty());
    TouchDown({210, 200});
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter:Item", "down:Item"}));
}

TEST_F(DrawItemsTest, ShadowsAndOutlinesDrawCopiesBehindTheGraphicInTheirColour) {
    Image* img = MakeImage("Button", {200, 200}, {100, 40});
    img->color = Color(1, 1, 1, 0.5f);
    auto* shadow = img->GetGameObject().AddComponent<Shadow>();
    shadow->effectColor = Color(1, 1, 0, 0.8f);
    shadow->effectDistance = {4, -4};
    auto items = Build();
    ASSERT_EQ(items.size(), 2u);
    // The copy is the button's corner (150, 180) moved by the effect distance (4, -4).
    EXPECT_EQ(AsImage(items[0]).placement.rect.x, 154);
    EXPECT_EQ(AsImage(items[0]).placement.rect.y, 176);
    // The red, green and blue come from the effect alone, while its alpha is multiplied by the
    // graphic's: 0.8 x 0.5 = 0.4.
    EXPECT_EQ(AsImage(items[0]).color, glm::vec4(1, 1, 0, 0.4f));
    EXPECT_EQ(AsImage(items[1]).color, glm::vec4(1, 1, 1, 0.5f));
    shadow->useGraphicAlpha = false;
    EXPECT_FLOAT_EQ(AsImage(Build()[0]).color.a, 0.8f);
    shadow->SetEnabled(false);
    EXPECT_EQ(Build().size(), 1u);

    // An outline around a tagged text, in canvas units scaled to pixels.
    canvasObject->GetComponent<Canvas>()->scaleFactor = 2;
    SceneObject* label = h.Create("Label", &canvasObject->GetTransform());
    Text* text = label->AddComponent<Text>();
    text->SetText("a<color=red>b</color>");
    auto* outline = label->AddComponent<Outline>();
    outline->effectColor = Color(0, 0, 0, 1);
    outline->effectDistance = {1, 1};
    h.Step();
    items = Build();
    // The button is item 0, since its shadow is now disabled. The four outline copies follow as
    // items 1 to 4, and the text itself comes last, on top of them.
    ASSERT_EQ(items.size(), 6u);
    const UiText& original = std::get<UiText>(items[5]);
    std::vector<Vector2> offsets;
    for (size_t i = 1; i < 5; ++i) {
        const UiText& copy = std::get<UiText>(items[i]);
        offsets.emplace_back(copy.placement.rect.x - original.placement.rect.x,
                             copy.placement.rect.y - original.placement.rect.y);
        EXPECT_EQ(copy.color, glm::vec4(0, 0, 0, 1));
        // The copies must override the tag's colour as well, or the red letter would get a red
        // outline.
        EXPECT_EQ(copy.spans[0].color, glm::vec4(0, 0, 0, 1));
    }
    // One canvas unit at scale 2 is two pixels, and the copies go to the four diagonals in this
    // order.
    EXPECT_EQ(offsets, (std::vector<Vector2>{{2, 2}, {2, -2}, {-2, 2}, {-2, -2}}));
    EXPECT_EQ(original.spans[0].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(DrawItemsTest, DisabledAndInactiveGraphicsAreNeitherDrawnNorHit) {
    Image* img = MakeImage("A", {100, 100}, {50, 50});
    img->GetGameObject().AddComponent<EventRecorder>()->log = &log;
    img->SetEnabled(false);
    EXPECT_TRUE(Build().empty());
    TouchDown({100, 100});
    TouchUp({100, 100});
    // Enabled again, so that only the inactive canvas can explain the second empty list. The log
    // is read once at the end and covers both taps.
    img->SetEnabled(true);
    canvasObject->SetActive(false);
    EXPECT_TRUE(Build().empty());
    TouchDown({100, 100});
    TouchUp({100, 100});
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace engine::ui::test
