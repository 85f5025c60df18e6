#pragma once
// A persisted game component over one state record: the record lives under PersistedFieldName in the
// game's save store (its XML encoding, as the store keeps objects), is loaded each time the game
// controller initialises the component and written only when it changed.
//
//     struct TutorialState { static constexpr std::string_view XML_ROOT = "TutorialState"; ... };
//     class Tutorial : public PersistedGameBehaviourOf<TutorialState> { ... };
#include <memory>
#include <optional>

#include "src/game/frame/PersistedGameBehaviour.h"
#include "src/persistence/BaseSaveController.h"

template <XmlSerializable TStateClass>
class PersistedGameBehaviourOf : public PersistedGameBehaviour {
public:
    using Super = PersistedGameBehaviour;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo info("PersistedGameBehaviourOf", &Super::StaticType(), {});
        return info;
    }
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    // None until loaded or made.
    const TStateClass* State() const { return state.get(); }

    // True when a stored record was read; otherwise a fresh one is made (and marked for the next save).
    bool LoadData() override {
        stateDirty = false;
        std::optional<TStateClass> stored;
        if (BaseSaveController* store = SaveGame())
            stored = store->GetObject<TStateClass>(PersistedFieldName());
        if (stored) {
            state = std::make_unique<TStateClass>(std::move(*stored));
            return true;
        }
        InitializeData();
        return false;
    }
    void InitializeData() override {
        state = std::make_unique<TStateClass>();
        SetDirty();
    }
    // Writes the record when it changed; a clean one is not written. A store that refuses the record
    // keeps it dirty for the next save.
    void SaveData() override {
        if (!IsDirty() || !state) return;
        BaseSaveController* store = SaveGame();
        if (!store || !store->SetObject(PersistedFieldName(), *state)) return;
        DebugAppendSaveLog();
        Super::SaveData();
    }

protected:
    void SetState(TStateClass value) {
        state = std::make_unique<TStateClass>(std::move(value));
        SetDirty();
    }
    TStateClass* MutableState() { return state.get(); }

    std::unique_ptr<TStateClass> state;
};
