/*
 * Drives save managers through opening, saving, reloading, timed saving, export and import,
 * clearing and shutdown, and checks both what the handlers are told and what ends up in the
 * preference store. A typical test plants entries with Persist, registers recording handlers,
 * opens the store with CreateOrLoadSaveData and then saves. Persisted results are mostly read back
 * by a second manager with the same keys, so they prove what was written and not just what the
 * first manager holds in memory. Managers set up by Configure share the fixture's preference
 * store, and the timer test moves time only through the manual clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ManagerTestSupport.h"

namespace {

using ::testing::ElementsAre;

TEST_F(ManagerTest, HandlersGetTheirEnvelopeWhenTheStoreOpensOrAtOnceWhenTheyRegisterLater) {
    // The entries must be in the preference store before the manager opens, because an open store
    // does not read the blob again on a second CreateOrLoadSaveData.
    Persist({{"early", EnvelopeText("stored early", 1)}, {"late", EnvelopeText("stored late", 1)}});
    RecordingHandler early("early"), missing("missing"), late("late");
    manager.RegisterSaveGameHandler(early);
    manager.RegisterSaveGameHandler(missing);
    EXPECT_TRUE(early.calls.empty()) << "nothing is handed out while the store is closed";
    EXPECT_FALSE(manager.EnableSaveGame());

    // Opening walks the handlers that are already registered: a key with an envelope leads to a
    // load, and a key without one leads to a request for new data.
    manager.CreateOrLoadSaveData(true);
    EXPECT_THAT(early.calls, ElementsAre("load stored early"));
    EXPECT_THAT(missing.calls, ElementsAre("new"));
    EXPECT_TRUE(manager.EnableSaveGame());

    // The store is open by now, so registration itself delivers the envelope and no further open
    // call is needed.
    manager.RegisterSaveGameHandler(late);
    EXPECT_THAT(late.calls, ElementsAre("load stored late"));
    manager.CreateOrLoadSaveData(true);
    EXPECT_EQ(early.calls.size(), 1u) << "an open store is not reopened";
    EXPECT_THAT(manager.HandlerKeys(), ElementsAre("early", "missing", "late"));
}

TEST_F(ManagerTest, ASecondHandlerUnderAKeyReplacesTheFirstInItsPlace) {
    RecordingHandler a("a"), b("b"), a2("a");
    // Both handlers under "a" are dirty and have text, so a first handler that was still
    // registered would show up as a recorded call or as "first" in the store.
    a.dirty = a2.dirty = true;
    a.text = "first";
    a2.text = "second";
    manager.RegisterSaveGameHandler(a);
    manager.RegisterSaveGameHandler(b);
    manager.RegisterSaveGameHandler(a2);
    manager.CreateOrLoadSaveData(false);
    // The replacement takes over the position of the old handler: registering a, b, a2 gives the
    // order a, b and not b, a.
    EXPECT_THAT(manager.HandlerKeys(), ElementsAre("a", "b"));

    ASSERT_TRUE(manager.SaveGame());
    EXPECT_THAT(a.calls, ElementsAre()) << "the replaced handler is neither loaded nor saved";
    EXPECT_EQ(manager.StoredEnvelope("a"), SaveDataWrapper("second", 1));
}

// The three handlers cover the three outcomes of a save: dirty with text is written, clean is
// skipped, and dirty without text leaves the stored entry alone and does not fail the save.
TEST_F(ManagerTest, SaveWritesDirtyHandlersWithTextAndTheFormatVersionAndKeepsTheRest) {
    Persist({{"quiet", EnvelopeText("old quiet", 1)}, {"silent", EnvelopeText("old silent", 1)}});
    RecordingHandler writer("writer", 4), quiet("quiet"), silent("silent");
    writer.dirty = true;
    writer.text = "new text";
    silent.dirty = true;  // dirty, but gives no text
    for (auto* h : {&writer, &quiet, &silent})
        manager.RegisterSaveGameHandler(*h);
    manager.CreateOrLoadSaveData(false);

    ASSERT_TRUE(manager.SaveGame());

    EXPECT_EQ(quiet.calls.back(), "load old quiet") << "a clean handler is not asked for its text";
    EXPECT_TRUE(writer.dirty) << "saving never clears a handler's flag";
    auto persisted = PersistedMap();
    ASSERT_TRUE(persisted);
    // The whole encoded envelope is compared, so this also proves that the handler's own version,
    // 4, is stored next to its text.
    EXPECT_EQ(*persisted->Find("writer"), EnvelopeText("new text", 4));
    EXPECT_EQ(*persisted->Find("quiet"), EnvelopeText("old quiet", 1));
    EXPECT_EQ(*persisted->Find("silent"), EnvelopeText("old silent", 1));
    EXPECT_EQ(*persisted->Find("CoreVersion"), "1");
}

TEST_F(ManagerTest, SavingIsRefusedWhileDisabledAndStillPersistsWithNothingDirty) {
    manager.CreateOrLoadSaveData(false);
    manager.SetEnableSaveGame(false);
    // A refused save must leave no trace: no blob appears, and the version entry still reads 0
    // instead of the 1 that the first accepted save gives it.
    EXPECT_FALSE(manager.SaveGame());
    EXPECT_FALSE(prefs.HasKey("_secured_"));
    EXPECT_EQ(manager.GetCoreVersion(), 0);

    manager.SetEnableSaveGame(true);
    // No handler is registered here, so the version entry is the only change, and it alone is
    // enough to get the blob written.
    EXPECT_TRUE(manager.SaveGame()) << "the version entry always changes";
    EXPECT_EQ(PersistedString("CoreVersion"), "1");
}

TEST_F(ManagerTest, AFailedWriteOfThePreferenceStoreFailsTheSaveAndTheNextSaveRetries) {
    RecordingHandler h("h");
    h.dirty = true;
    h.text = "progress";
    manager.RegisterSaveGameHandler(h);
    manager.CreateOrLoadSaveData(false);

    // The failure applies to one write only, which lets the second SaveGame below succeed without
    // any reset.
    prefs.SetFailNextSave(true);
    EXPECT_FALSE(manager.SaveGame());
    EXPECT_TRUE(manager.secure.HasChanged()) << "the change stays pending";

    h.dirty = false;  // nothing new: the retry must come from the pending store alone
    // A clean handler is not asked for text, so "progress" can only come from the value that the
    // failed attempt left in the open store.
    EXPECT_TRUE(manager.SaveGame());
    EXPECT_EQ(PersistedString("h"), EnvelopeText("progress", 1));
}

TEST_F(ManagerTest, AHandlerWhoseTextCannotBeStoredFailsTheSaveStaysDirtyAndKeepsItsOldEntry) {
    Persist({{"bad", EnvelopeText("old bad", 1)}});
    RecordingHandler bad("bad"), good("good");
    // The space after \x01 ends the escape. A hex digit placed directly behind it would become
    // part of the character code.
    bad.text = std::string("control \x01 character");  // not writable in XML
    good.text = "fine";
    for (auto* h : {&bad, &good})
        manager.RegisterSaveGameHandler(*h);
    manager.CreateOrLoadSaveData(false);
    bad.dirty = good.dirty = true;

    // A false result does not mean that nothing was written: the entry that fails keeps its old
    // value while the remaining ones are still persisted.
    EXPECT_FALSE(manager.SaveGame());
    EXPECT_TRUE(bad.dirty);
    EXPECT_EQ(PersistedString("bad"), EnvelopeText("old bad", 1));
    EXPECT_EQ(PersistedString("good"), EnvelopeText("fine", 1)) << "the other handlers are still written";

    bad.text = "mended";
    // The handler stayed dirty after the failure, so this save asks it again and picks up the
    // mended text.
    EXPECT_TRUE(manager.SaveGame());
    EXPECT_EQ(PersistedString("bad"), EnvelopeText("mended", 1));
}

TEST_F(ManagerTest, AHandlerErrorWhileSavingPersistsNothingAndReachesTheCaller) {
    // The inherited constructor lets the object be declared together with the type, and only the
    // call made during a save is changed to throw.
    struct Throwing : RecordingHandler {
        using RecordingHandler::RecordingHandler;
        std::optional<std::string> GetSaveData() override { throw std::runtime_error("broken"); }
    } bad("bad");
    bad.dirty = true;
    manager.RegisterSaveGameHandler(bad);
    manager.CreateOrLoadSaveData(false);
    EXPECT_THROW(manager.SaveGame(), std::runtime_error);
    // The preference store starts empty in this test, so the missing key shows that the exception
    // left SaveGame before the blob was written.
    EXPECT_FALSE(prefs.HasKey("_secured_"));
}

TEST_F(ManagerTest, ReloadHandsEveryHandlerTheReReadEnvelopeOrNoneAndRefusesRegistration) {
    RecordingHandler kept("kept"), gone("gone");
    manager.RegisterSaveGameHandler(kept);
    manager.RegisterSaveGameHandler(gone);
    // The store has to be open before the blob is replaced below. It then still holds the old
    // contents, and only Reload can bring in "restored".
    manager.CreateOrLoadSaveData(false);
    // Another writer (a restored save slot) replaces the persisted store.
    Persist({{"kept", EnvelopeText("restored", 1)}});

    RecordingHandler intruder("intruder");
    struct Registering : RecordingHandler {
        using RecordingHandler::RecordingHandler;
        SaveGameManager* m = nullptr;
        RecordingHandler* other = nullptr;
        // The call is recorded by the base class first, then a registration is attempted from
        // inside the reload, which is the moment when the manager must refuse it.
        void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
            RecordingHandler::ReloadSaveDataWrapper(loaded);
            m->RegisterSaveGameHandler(*other);
        }
    } registering("registering");
    // Both pointers must be set before Reload, since the override uses them without a check.
    registering.m = &manager;
    registering.other = &intruder;
    manager.RegisterSaveGameHandler(registering);

    manager.Reload();

    EXPECT_EQ(kept.calls.back(), "reload restored");
    EXPECT_EQ(gone.calls.back(), "reload <no envelope>");
    EXPECT_TRUE(intruder.calls.empty());
    // The refused handler is dropped and not queued: it is still absent from the list after the
    // reload has ended.
    EXPECT_THAT(manager.HandlerKeys(), ElementsAre("kept", "gone", "registering"));
    EXPECT_TRUE(log.Has("RegisterSaveGameHandler not allowed to be called during Reload / ReloadSaveData"));
    EXPECT_FALSE(manager.IsReloading());
}

TEST_F(ManagerTest, AHandlerWhoseOwnerIsGoneIsNeverCalledAgain) {
    engine::testing::FrameHarness h;
    auto* owner = h.Create("Owner");
    RecordingHandler scoped("scoped");
    scoped.dirty = true;
    scoped.text = "x";
    manager.RegisterSaveGameHandler(scoped, owner);
    manager.CreateOrLoadSaveData(false);
    // Only the owner object is destroyed. The handler itself lives on, so a wrong call to it would
    // be recorded and not crash.
    engine::DestroyImmediate(owner);
    // Opening has already recorded a call, which must be removed for the emptiness check below to
    // mean anything.
    scoped.calls.clear();

    EXPECT_TRUE(manager.SaveGame());
    manager.Reload();
    EXPECT_TRUE(scoped.calls.empty());
    EXPECT_TRUE(manager.HandlerKeys().empty());
}

TEST_F(ManagerTest, TheAutoSaveTimerCountsFromTheLastSaveAndIsOffAtOneSecondOrLess) {
    struct Case {
        float interval;
        double firstCheck;  // seconds after the opening save
        bool saved;
    } cases[] = {{1.5f, 1.4, false}, {1.5f, 1.6, true}, {1.0f, 1000.0, false}, {0.0f, 1000.0, false}};
    // With an interval of 1.5 a check at 1.4 seconds is too early and one at 1.6 saves. An
    // interval of 1.0 is already off, however long the wait.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        SaveGameManager m;
        Configure(m);
        m.autoSaveInterval = c.interval;
        // Without this the blob saved in the second case would still be there in the third and
        // look like a save.
        prefs.DeleteAll();
        m.CreateOrLoadSaveData(false);
        clock.Advance(c.firstCheck);
        m.HandleAutoSave();
        EXPECT_EQ(prefs.HasKey("_secured_"), c.saved);
    }

    // A save made by hand restarts the timer.
    manager.autoSaveInterval = 1.5f;
    // Counted from this opening, the save by hand at 1.0 moves the due time to 2.5. The check at
    // 2.0 therefore does nothing, although 1.5 seconds have passed since opening, and the one at
    // 2.6 saves.
    manager.CreateOrLoadSaveData(false);
    clock.Advance(1.0);
    ASSERT_TRUE(manager.SaveGame());
    const double next = manager.NextAutoSaveTime();
    clock.Advance(1.0);
    manager.HandleAutoSave();
    EXPECT_EQ(manager.NextAutoSaveTime(), next) << "not due yet";
    clock.Advance(0.6);
    manager.HandleAutoSave();
    EXPECT_GT(manager.NextAutoSaveTime(), next);
}

TEST_F(ManagerTest, AnExportImportsBackIntoEveryHandler) {
    RecordingHandler h("h");
    h.dirty = true;
    h.text = "exported";
    manager.RegisterSaveGameHandler(h);
    manager.CreateOrLoadSaveData(false);
    // No save was made before this call, yet the result holds the handler's text and equals the
    // stored blob, so exporting saves first.
    const std::string exported = manager.ExportSaveData();
    EXPECT_EQ(exported, prefs.GetString("_secured_"));

    h.text = "later";
    ASSERT_TRUE(manager.SaveGame());
    ASSERT_TRUE(manager.ImportSaveData(exported));
    // An import reaches the handlers as a load, not as a reload.
    EXPECT_EQ(h.calls.back(), "load exported");
    EXPECT_EQ(prefs.GetString("_secured_"), exported);
}

TEST_F(ManagerTest, ImportRefusesTextThatDoesNotDecodeAndChangesNothing) {
    RecordingHandler h("h");
    h.dirty = true;
    h.text = "live";
    manager.RegisterSaveGameHandler(h);
    manager.CreateOrLoadSaveData(false);
    ASSERT_TRUE(manager.SaveGame());
    const std::string blob = prefs.GetString("_secured_");

    SaveGameManager other;
    Configure(other);
    // The key and the preference store are replaced after Configure and before opening, so this
    // manager produces a well-formed blob under other key material and never touches the fixture's
    // store.
    other.secure.key1 = TestKeyMaterial(0x11);
    engine::PlayerPreferences otherPrefs;
    other.SetPreferences(&otherPrefs);
    other.CreateOrLoadSaveData(false);
    ASSERT_TRUE(other.SaveGame());
    const std::string foreign = otherPrefs.GetString("_secured_");

    const std::string cases[] = {"", "not Base64 at all!", "QUJD", blob.substr(0, blob.size() / 2), foreign};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        // Calls and log lines are cleared in each round, so the checks below cannot pass or fail
        // on what an earlier text caused.
        h.calls.clear();
        log.lines.clear();
        EXPECT_FALSE(manager.ImportSaveData(text));
        EXPECT_TRUE(log.Has("ImportSaveData refused"));
        EXPECT_TRUE(h.calls.empty()) << "no handler is reloaded";
        EXPECT_EQ(prefs.GetString("_secured_"), blob);
        EXPECT_EQ(manager.StoredEnvelope("h"), SaveDataWrapper("live", 1));
    }
}

TEST_F(ManagerTest, ClearSaveDeletesThePersistedStoreAndEmptiesTheOpenOne) {
    manager.CreateOrLoadSaveData(false);
    ASSERT_TRUE(manager.SaveGame());
    manager.ClearSave();
    EXPECT_FALSE(prefs.HasKey("_secured_"));
    EXPECT_EQ(manager.GetCoreVersion(), 0);
    // Clearing empties the store but does not close it, so the game can carry on without opening
    // it again.
    EXPECT_TRUE(manager.secure.IsInitialized());
}

TEST_F(ManagerTest, ShutdownPersistsPendingChangesAndClosesTheStore) {
    manager.CreateOrLoadSaveData(false);
    // The value goes straight into the store with no SaveGame after it, so only the shutdown can
    // have written it.
    manager.secure.SetString("RunCounter", "3");
    manager.OnShutdown();
    EXPECT_FALSE(manager.secure.IsInitialized());
    EXPECT_EQ(PersistedString("RunCounter"), "3");
}

TEST_F(ManagerTest, WithoutUsableKeysTheGameRunsOnAnEmptyStoreThatNeverPersists) {
    Persist({{"h", EnvelopeText("precious", 1)}});
    const std::string blob = prefs.GetString("_secured_");
    for (const char* key1 : {"", "not*base64"}) {
        SCOPED_TRACE(key1);
        log.lines.clear();
        SaveGameManager m;
        Configure(m);
        // The key has to be spoiled before opening. The blob was written with good keys, so a save
        // that went through here would destroy readable progress.
        m.secure.key1 = key1;
        RecordingHandler h("h");
        h.dirty = true;
        h.text = "new";
        m.RegisterSaveGameHandler(h);

        m.CreateOrLoadSaveData(false);

        EXPECT_TRUE(log.Has("Nothing will be saved."));
        EXPECT_THAT(h.calls, ElementsAre("new")) << "fresh state, the store is open";
        EXPECT_FALSE(m.SaveGame());
        EXPECT_EQ(prefs.GetString("_secured_"), blob) << "the stored save is untouched";
        EXPECT_EQ(prefs.GetString("_secured__corrupt"), blob) << "and kept aside";
    }
}

}  // namespace
