/*
 * Copies the values of the save stores into .dat files and puts the values of a chosen file back.
 * Saving gathers one value per entry of GetSaveDevices into a SlotData, adds a note and a file
 * name, and hands it to HandleSaveSlotData. Loading decodes a file and hands it to
 * HandleLoadedData, which sets and saves the stores and then restarts the core. The shared state
 * is saveFileNames, where the position of a name is its slot number, and savegames, the rows
 * sorted by that number. Slot numbers resolve to files once RefreshSlotsList or a save has filled
 * saveFileNames.
 */
#include "src/persistence/SaveSlots.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "src/core/Core.h"
#include "src/core/TypeName.h"
#include "src/persistence/BaseSaveController.h"
#include "src/persistence/FileSystem.h"
#include "src/persistence/SaveGameManager.h"
#include "src/persistence/SaveLog.h"

ENGINE_REGISTER_TYPE(SaveSlots)

namespace fs = std::filesystem;

namespace {

// Pads to two places, so 7 gives "07" and 12 gives "12"; the time stamp relies on this for its
// fixed width.
std::string TwoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// "yyMMddHHmmss"
std::string TimeStamp(const engine::DateTime& t) {
    return TwoDigits(t.Year() % 100) + TwoDigits(t.Month()) + TwoDigits(t.Day()) + TwoDigits(t.Hour()) +
           TwoDigits(t.Minute()) + TwoDigits(t.Second());
}

// Used for log text. Invalid leaves the switch and shares the final return with any value outside
// the enumeration.
const char* DeviceName(SaveSlots::SaveDevices device) {
    switch (device) {
        case SaveSlots::SaveDevices::Preferences:
            return "Preferences";
        case SaveSlots::SaveDevices::SaveGame:
            return "SaveGame";
        case SaveSlots::SaveDevices::Invalid:
            break;
    }
    return "Invalid";
}

}  // namespace

// The Invalid result is -1, which GetSaveController turns into a null store, so an unknown key
// needs no separate check in between.
SaveSlots::SaveDevices SaveSlots::SaveSlotEntries::FindDeviceID(const std::string& find) const {
    for (const SaveEntry& e : entries)
        if (e.key == find) return e.device;
    return SaveDevices::Invalid;
}

std::string SaveSlots::StorageLocation() const {
    const std::string location = engine::Application::PersistentDataPath() + "/SaveSlots/";
    std::error_code ec;
    // An existing folder is no error here. A failure is not reported at this point; it shows when
    // the caller lists the folder or opens a file in it.
    fs::create_directories(location, ec);
    return location;
}

void SaveSlots::Initialize(const std::vector<BaseSaveController*>* additionalSaveControllers) {
    (void)additionalSaveControllers;
    // The slot files would hold the save outside the store's protection: refused until they can be
    // encrypted.
    if (!Encryption()) {
        SaveLog::Error(LOG_CATEGORY,
                       "For production you should enable encryption! refusing to work until you fix it");
        return;
    }
}

void SaveSlots::RefreshSlotsList() {
    savegames.clear();
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code overloads a missing or unreadable folder ends the loop instead of
    // throwing. The directory yields its files in no specified order, so a file's slot number can
    // differ from one refresh to the next.
    for (fs::directory_iterator it(StorageLocation(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError) && it->path().extension() == ".dat") files.push_back(it->path());
    }
    if (files.empty()) return;
    std::vector<std::string> names;
    for (const fs::path& file : files) {
        std::error_code sizeError;
        const uintmax_t size = fs::file_size(file, sizeError);
        // Checked before decoding, so an oversized file is not read into memory. A file that is
        // skipped here or below gets no slot number.
        if (sizeError || size > MAX_SLOT_FILE_SIZE) continue;
        std::optional<SlotData> data;
        try {
            data = SlotData::DeserializeFromFile(file, UseCompression, Encryption());
        } catch (const std::exception&) {
            continue;
        }
        if (!data) continue;
        data->filename = file.filename().string();
        // The row is added before the name, so names.size() is still the index the name is about
        // to get. With three files of which the second does not decode, the first becomes slot 0
        // and the third slot 1.
        savegames.push_back({int(names.size()), data->note, data->filename});
        names.push_back(data->filename);
    }
    saveFileNames = std::move(names);
    SortList();
}

// NextOpenSlot compares each row's number with its position, so the rows must be sorted again
// after every insertion.
void SaveSlots::SortList() {
    std::stable_sort(
        savegames.begin(), savegames.end(),
        [](const SaveSlotInspector& a, const SaveSlotInspector& b) { return a.slotID < b.slotID; });
}

// Counts the leading rows whose number equals their position, which gives the first gap: numbers
// 0, 1, 3 give 2, an unbroken 0, 1, 2 gives 3, and an empty list gives 0.
int SaveSlots::NextOpenSlot() const {
    int count = 0;
    for (size_t i = 0; i < savegames.size() && savegames[i].slotID == int(i); ++i)
        ++count;
    return count;
}

bool SaveSlots::SaveSlot() {
    return SaveSlotData(NextOpenSlot(), true);
}

bool SaveSlots::SaveSlot(int slot) {
    return SaveSlotData(slot, true);
}

bool SaveSlots::SaveSlotData(int slot, bool overwrite) {
    SaveLog::Info(LOG_CATEGORY,
                  "Save into Slot " + std::to_string(slot) + " overwrite: " + (overwrite ? "True" : "False"));
    if (SaveGameManager* manager = Manager()) {
        // Puts the slot indicator back to 0, so that the current slot key is the plain preference
        // key, the one SecureStorage::Save writes to. The game is saved before the values are
        // collected below, so that the file gets the current state.
        manager->secure.ResetToFirstSlot();
        manager->SaveGame();
    }
    SlotData data;
    for (const SaveEntry& entry : GetSaveDevices().entries)
        if (BaseSaveController* store = GetSaveController(entry.device))
            data.Set(entry.key, store->GetString(entry.key, ""));
    // Sets both the note and a fresh file name, so it has to run before data.filename is read.
    GenerateNoteInfo(data);
    std::string filename = data.filename;
    // A listed slot keeps its file name and its file is rewritten. Any other number gets the fresh
    // name and is listed at the end: asking for slot 7 with two names listed creates slot 2.
    if (saveFileNames && slot >= 0 && size_t(slot) < saveFileNames->size())
        filename = (*saveFileNames)[size_t(slot)];
    return HandleSaveSlotData(filename, data, overwrite);
}

bool SaveSlots::HandleSaveSlotData(const std::string& filename, SlotData& saveSlotData, bool overwrite) {
    const std::string path = StorageLocation() + filename;
    if (!saveFileNames) saveFileNames.emplace();
    auto& names = *saveFileNames;
    auto it = std::find(names.begin(), names.end(), filename);
    // For a name not yet listed this equals names.size(), the index that push_back gives it
    // further down.
    const int slot = int(it - names.begin());
    std::error_code ec;
    // Without overwrite an existing file is left untouched; its name is still listed, so that it
    // has a slot number, but the call reports false.
    if (fs::exists(path, ec) && !overwrite) {
        if (it == names.end()) names.push_back(filename);
        return false;
    }
    saveSlotData.filename = filename;
    // A folder that is read-only, full or missing fails this one write; the game goes on, and a slot
    // that was not written is not listed.
    try {
        if (!saveSlotData.SerializeToFile(path, UseCompression, Encryption())) return false;
    } catch (const std::exception& e) {
        SaveLog::Error(LOG_CATEGORY, "Could not write the SaveSlot file " + filename + ": " + e.what());
        return false;
    }
    if (it == names.end()) names.push_back(filename);
    // A rewritten slot replaces its row instead of being listed twice.
    auto row = std::find_if(savegames.begin(), savegames.end(),
                            [&](const SaveSlotInspector& s) { return s.slotID == slot; });
    if (row != savegames.end())
        *row = {slot, saveSlotData.note, saveSlotData.filename};
    else
        savegames.push_back({slot, saveSlotData.note, saveSlotData.filename});
    SortList();
    return true;
}

bool SaveSlots::LoadSlot(int slot) {
    return LoadSlotData(slot, true);
}

bool SaveSlots::LoadSlotData(int slot, bool reloadScene) {
    (void)reloadScene;
    const std::optional<std::string> name = SlotFileName(slot, "Could not read SaveSlot file");
    if (!name) return false;
    const std::string path = StorageLocation() + *name;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        SaveLog::Warning(LOG_CATEGORY, "Could not read SaveSlot file");
        return false;
    }
    std::optional<SlotData> data;
    // file_size runs first and sets ec, which is then tested. On an error it returns the largest
    // uintmax_t, so the size test fails as well and the file is not decoded.
    if (fs::file_size(path, ec) <= MAX_SLOT_FILE_SIZE && !ec) {
        try {
            data = SlotData::DeserializeFromFile(path, UseCompression, Encryption());
        } catch (const std::exception&) {
            data.reset();
        }
    }
    if (!data) {
        SaveLog::Warning(LOG_CATEGORY, "Could not load SaveSlot data from file, null after deserialization");
        return false;
    }
    // Runs after the file has decoded, so a slot that cannot be read leaves the dirty state of the
    // stores as it was. The list may hold null entries.
    for (BaseSaveController* store : saveControllers)
        if (store) store->ClearDirtyState();
    return HandleLoadedData(data, false);
}

// Does the work of LoadSlotData for bytes already in memory, with no slot number or file involved;
// bytes that give no data change nothing.
void SaveSlots::LoadState(ByteView saveSlotFile) {
    std::optional<SlotData> data =
        SlotData::DeserializeFromByteArray(saveSlotFile, UseCompression, Encryption());
    if (!data) return;
    for (BaseSaveController* store : saveControllers)
        if (store) store->ClearDirtyState();
    HandleLoadedData(data, false);
}

// Returns true once the load has reached the restart, even when some keys found no store; those
// are logged and skipped.
bool SaveSlots::HandleLoadedData(const std::optional<SlotData>& loadedData, bool reloadScene) {
    (void)reloadScene;
    if (!loadedData) {
        SaveLog::Warning(LOG_CATEGORY, "Could not load SaveSlot data, null");
        return false;
    }
    if (SaveGameManager* manager = Manager()) {
        // Comes before any store is changed, and AfterLoading repeats it right before the restart.
        manager->SetEnableSaveGame(false);
        manager->secure.ResetToFirstSlot();
    }
    const SaveSlotEntries devices = GetSaveDevices();
    std::vector<BaseSaveController*> used;
    for (const auto& [key, value] : *loadedData) {
        const SaveDevices device = devices.FindDeviceID(key);
        BaseSaveController* store = GetSaveController(device);
        if (!store) {
            SaveLog::Warning(LOG_CATEGORY,
                             std::string("Could not find SaveDevice ") + DeviceName(device) + " for " + key);
            continue;
        }
        store->SetString(key, value);
        // The value is the whole save blob: its size goes to the log, not its text.
        SaveLog::Info(LOG_CATEGORY, "On " + DynamicTypeNameOf(*store) + " Set " + key + ", to " +
                                        std::to_string(value.size()) + " characters");
        // Collects each store once, so that one holding several keys is saved a single time, after
        // all its values are set.
        if (std::find(used.begin(), used.end(), store) == used.end()) used.push_back(store);
    }
    for (BaseSaveController* store : used)
        store->Save(false);
    // Has to come after the stores are saved, because the restart makes the handlers reload from
    // what was persisted.
    AfterLoading();
    return true;
}

void SaveSlots::ReplaceNoteInfo(int slot, const std::string& text) {
    const std::optional<std::string> name = SlotFileName(slot, "Could not change the note");
    if (!name) return;
    const std::string path = StorageLocation() + *name;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    std::optional<SlotData> data;
    try {
        data = SlotData::DeserializeFromFile(path, UseCompression, Encryption());
    } catch (const std::exception&) {
        return;
    }
    // An unchanged note causes no rewrite. The text replaces the whole note, including the version
    // line that GenerateNoteInfo put there.
    if (!data || data->note == text) return;
    data->note = text;
    // Overwrite must be true: the file exists, and with false HandleSaveSlotData would return
    // without writing the note.
    HandleSaveSlotData(*name, *data, true);
}

// Removes the file but leaves its name and row in the lists, so the other slots keep their
// numbers. Saving to the same slot creates the file again under the old name.
void SaveSlots::DeleteSlot(int slot) {
    const std::optional<std::string> name = SlotFileName(slot, "Could not delete the SaveSlot");
    if (!name) return;
    std::error_code ec;
    fs::remove(StorageLocation() + *name, ec);
}

bool SaveSlots::ShareSlotData(int slot) {
    const std::optional<std::string> name = SlotFileName(slot, "Could not share the SaveSlot");
    std::error_code ec;
    return name && fs::is_regular_file(StorageLocation() + *name, ec);
}

void SaveSlots::OpenStorageLocation() {
    FileSystem::OpenFileExplorer(StorageLocation());
}

// Decides what a slot holds: one entry, the manager's preference key on the Preferences device, or
// none without a manager. Saving and loading both go through this list.
SaveSlots::SaveSlotEntries SaveSlots::GetSaveDevices() const {
    SaveSlotEntries entries;
    if (SaveGameManager* manager = Manager())
        entries.entries.push_back({SaveDevices::Preferences, manager->PreferenceKey()});
    return entries;
}

// The sign is tested before the conversion to size_t, since Invalid (-1) would become a huge
// index. The result can also be a null entry of the list, so callers test it.
BaseSaveController* SaveSlots::GetSaveController(SaveDevices device) const {
    const int index = int(device);
    if (index < 0 || size_t(index) >= saveControllers.size()) return nullptr;
    return saveControllers[size_t(index)];
}

// Version 1.4.2 on 5 March 2024 at 09:07:03 gives the file name "240305090703_1.4.2.dat" and a
// note that begins with "v1.4.2".
void SaveSlots::GenerateNoteInfo(SlotData& saveSlotData) const {
    const std::string& version = engine::Application::Version();
    saveSlotData.note =
        "v" + version + "\n" + (textToNote.empty() ? "Update this using SetNote" : textToNote) + "\n";
    saveSlotData.filename = TimeStamp(engine::DateTime::Now()) + "_" + version + ".dat";
}

void SaveSlots::AfterLoading() {
    if (SaveGameManager* manager = Manager()) manager->SetEnableSaveGame(false);
    engine::Log::Info("Loading done");
    Core::Restart();
}

// Returns a copy, so the name stays valid when a later step changes the list. The operation text
// opens the warning, as in "Could not change the note: there is no slot 5".
std::optional<std::string> SaveSlots::SlotFileName(int slot, const char* operation) const {
    if (!saveFileNames || slot < 0 || size_t(slot) >= saveFileNames->size()) {
        SaveLog::Warning(LOG_CATEGORY, std::string(operation) + ": there is no slot " + std::to_string(slot));
        return std::nullopt;
    }
    return (*saveFileNames)[size_t(slot)];
}

SaveGameManager* SaveSlots::Manager() {
    Core* core = Core::Instance();
    // Gives null when there is no core, no save object or one of another type; callers then leave
    // out the steps that need the manager.
    return core ? dynamic_cast<SaveGameManager*>(core->save.get()) : nullptr;
}

void SaveSlots::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    // The note text is the one field added here; the stores and the slot lists are runtime state
    // and are not reflected.
    r.Field("textToNote", textToNote);
}
