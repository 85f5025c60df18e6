/*
 * Tests two pieces of the UI kit: a panel that fills itself with copies of an item template, and a
 * text whose links open in the browser. The panel tests call the panel directly and look at its
 * list and at the objects under its content. The link tests send touches through the event system
 * and read the addresses the application recorded instead of watching the component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "src/uikit/OpenHyperlinks.h"
#include "src/uikit/UI_BaseDynamicContentPanel.h"
#include "tests/support/UiScene.h"

// The smallest possible item: one number that an action can set, so that each copy can be told
// apart.
class PanelItem : public engine::Component {
    ENGINE_TYPE(PanelItem, engine::Component)
public:
    int number = 0;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("number", number);
    }
};

// Fixes the item type of the panel template, which gives a concrete component to register and to
// add to an object.
class ItemPanel : public UI_BaseDynamicContentPanel<PanelItem> {
    ENGINE_TYPE(ItemPanel, UI_BaseDynamicContentPanel<PanelItem>)
};

ENGINE_REGISTER_TYPE(PanelItem)
ENGINE_REGISTER_TYPE(ItemPanel)

namespace {

class DynamicPanelTest : public ::testing::Test {
protected:
    DynamicPanelTest() {
        panel = h.Add<ItemPanel>("Panel");
        engine::SceneObject* content = h.Create("Content", &panel->GetTransform());
        panel->content = &engine::ui::RectTransform::Ensure(*content);
        itemTemplate = h.Add<PanelItem>("Item");
        // The template stands outside the content and is inactive, so it is not taken for one of
        // the panel's items.
        itemTemplate->GetGameObject().SetActive(false);
    }
    engine::testing::FrameHarness h;
    ItemPanel* panel = nullptr;
    PanelItem* itemTemplate = nullptr;
};

TEST_F(DynamicPanelTest, CopiesOfTheTemplateGoUnderTheContentInActionOrder) {
    std::vector<int> seen;
    std::vector<ItemPanel::Action> actions;
    // The numbers are unsorted so that action order cannot be confused with sorted order. Each
    // action keeps its own `n` by value, since it runs after the loop has ended.
    for (int n : {3, 1, 2})
        actions.emplace_back([&seen, n](PanelItem& item) {
            item.number = n;
            seen.push_back(n);
        });
    panel->AddInstancesOf(*itemTemplate, actions);
    ASSERT_EQ(panel->items.size(), 3u);
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    for (size_t i = 0; i < 3; ++i) {
        PanelItem* item = panel->items[i].Get();
        EXPECT_NE(item, itemTemplate);
        EXPECT_EQ(item->number, seen[i]);
        EXPECT_EQ(item->GetTransform().Parent(), &panel->content->GetTransform());
    }

    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    const engine::Ref<PanelItem> kept(itemTemplate);
    panel->ClearItems();
    EXPECT_TRUE(panel->items.empty());
    // The list is empty at once, but the copies are counted only after a frame, when their removal
    // has taken effect.
    h.Step();
    EXPECT_EQ(panel->content->GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(kept) << "the template stays";
}

TEST_F(DynamicPanelTest, ExistingItemsAreFoundOnceAndInactiveOnesAreSkipped) {
    engine::SceneObject* a = h.Create("A", &panel->content->GetTransform());
    a->AddComponent<PanelItem>();
    engine::SceneObject* b = h.Create("B", &panel->content->GetTransform());
    b->AddComponent<PanelItem>();
    b->SetActive(false);
    panel->FindExistingItems();
    // A second search must not add A again, which would give two entries.
    panel->FindExistingItems();
    ASSERT_EQ(panel->items.size(), 1u);
    EXPECT_EQ(panel->items[0].Get(), a->GetComponent<PanelItem>());

    panel->Close();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    panel->Open("skins");
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
}

class HyperlinkTest : public ::testing::Test {
protected:
    HyperlinkTest() {
        // The record of opened addresses is static and would otherwise carry over from an earlier
        // test.
        engine::Application::ClearOpenedUrls();
        ui.AddEventSystem<engine::ui::StandaloneInputModule>();
        engine::SceneObject* obj = ui.Element("Consent", {200, 200}, {360, 100});
        text = obj->AddComponent<engine::ui::Text>();
        text->fontSize = 24;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->SetText(R"(Read the <link="https://example.com/privacy">privacy policy</link> first.)");
        links = obj->AddComponent<OpenHyperlinks>();
        links->richText = text;
        links->m_Camera = h.Add<engine::Camera>("UICamera");
        // The text has to be laid out before a point can be matched to a link.
        h.Step();
    }
    // A screen point over the link's text, found by scanning the element.
    bool FindLinkPoint(engine::Vector2& out) const {
        // The element spans 20 to 380 by 150 to 250 and the scan stays 10 units inside it.
        // Searching for the point keeps the tests independent of the font's exact measurements;
        // index 0 is the only link in the text.
        for (float x = 30; x < 370; x += 2)
            for (float y = 160; y < 240; y += 4)
                if (text->FindIntersectingLink({x, y}) == 0) {
                    out = {x, y};
                    return true;
                }
        return false;
    }
    engine::testing::FrameHarness h;
    engine::testing::UiScene ui{h};
    engine::testing::LogCapture log;
    engine::ui::Text* text = nullptr;
    OpenHyperlinks* links = nullptr;
};

TEST_F(HyperlinkTest, AClickOnALinkOpensItAndAClickBesideItOpensNothing) {
    engine::Vector2 onLink;
    ASSERT_TRUE(FindLinkPoint(onLink)) << "the text was laid out with a font";
    // Press and release are sent separately to show that the link opens on the release.
    ui.TouchDown(onLink);
    EXPECT_TRUE(engine::Application::OpenedUrls().empty()) << "a press alone opens nothing";
    ui.TouchUp(onLink);
    EXPECT_EQ(engine::Application::OpenedUrls(), (std::vector<std::string>{"https://example.com/privacy"}));

    ui.Tap({35, 160}, 2);  // inside the element, outside the link
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);
}

TEST_F(HyperlinkTest, WithoutTheTextOrTheCameraNothingOpens) {
    engine::Vector2 onLink;
    ASSERT_TRUE(FindLinkPoint(onLink));
    links->m_Camera.Reset();
    ui.Tap(onLink);
    // The camera is back before the text is removed, so each tap lacks just one of the two
    // references.
    links->m_Camera = h.Add<engine::Camera>("Other");
    links->richText.Reset();
    ui.Tap(onLink, 2);
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
}

}  // namespace
