#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "src/persistence/SlotData.h"

class BaseSaveController;
class SaveGameManager;

// A developer facility: copies the persisted save blob into numbered files under the persistent data
// folder ("SaveSlots/"), lists them with a note, and puts a chosen one back in place of the current save,
// after which the framework restarts and every handler reloads.
//
// The slot files would be encrypted with `Encryption`; as long as there is none, Initialize refuses to set
// the facility up. The operations work on the stores in `saveControllers` (index: SaveDevices); with none
// they read and write nothing.
class SaveSlots : public engine::DataAsset {
    ENGINE_TYPE(SaveSlots, engine::DataAsset)

public:
    static constexpr const char* LOG_CATEGORY = "SaveSlots";
    static constexpr const char* saveSlotFormat = "{0}_{1}.dat";
    static constexpr const char* SearchFormat = "*.dat";
    static constexpr bool UseCompression = false;
    // Slot files larger than this are not read.
    static constexpr uintmax_t MAX_SLOT_FILE_SIZE = 16u << 20;

    enum class SaveDevices : int32_t { Invalid = -1, Preferences = 0, SaveGame = 1 };

    struct SaveEntry {
        SaveDevices device = SaveDevices::Invalid;
        std::string key;
    };
    struct SaveSlotEntries {
        std::vector<SaveEntry> entries;
        // The device of the first entry with that key, or Invalid.
        SaveDevices FindDeviceID(const std::string& find) const;
    };
    struct SaveSlotInspector {
        int slotID = 0;
        std::string saveInfo;
        std::string filename;
    };

    std::optional<std::vector<std::string>> saveFileNames;
    std::vector<SaveSlotInspector> savegames;
    std::vector<BaseSaveController*> saveControllers;
    std::string textToNote;

    // None: slot files are not encrypted, which is why Initialize refuses.
    const AesCipher* Encryption() const { return nullptr; }
    int SlotCount() const { return int(savegames.size()); }
    // The persistent data folder followed by "/SaveSlots/"; created when missing.
    std::string StorageLocation() const;

    virtual void Initialize(const std::vector<BaseSaveController*>* additionalSaveControllers);

    void RefreshSlotsList();
    void SortList();
    int NextOpenSlot() const;
    bool SaveSlot();
    bool SaveSlot(int slot);
    bool SaveSlotData(int slot, bool overwrite);
    bool HandleSaveSlotData(const std::string& filename, SlotData& saveSlotData, bool overwrite);
    bool LoadSlot(int slot);
    bool LoadSlotData(int slot, bool reloadScene);
    void LoadState(ByteView saveSlotFile);
    bool HandleLoadedData(const std::optional<SlotData>& loadedData, bool reloadScene);
    void ReplaceNoteInfo(int slot, const std::string& text);
    void DeleteSlot(int slot);
    bool ShareSlotData(int slot);
    void SetNote(const std::string& text) { textToNote = text; }
    void OpenStorageLocation();
    SaveSlotEntries GetSaveDevices() const;
    BaseSaveController* GetSaveController(SaveDevices device) const;
    void GenerateNoteInfo(SlotData& saveSlotData) const;
    void AfterLoading();

    void Reflect(engine::Reflector& r) override;

private:
    // The file name of a listed slot number, or none (logged) when there is no such slot.
    std::optional<std::string> SlotFileName(int slot, const char* operation) const;
    static SaveGameManager* Manager();
};
