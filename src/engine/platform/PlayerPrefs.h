#pragma once
// The key-value preference store: int, float and string values with defaults, kept in a
// SQLite file in the data folder. Every Set/Delete is its own durable transaction, so a
// crash loses nothing already written; writes that belong together go inside one
// Transaction and reach the file all at once or not at all. Save() exists for callers
// that expect it.
//
// Until Open() (and after Close()) the store lives in memory only, which is what tests
// and tools without a data folder get. A file that is not a usable store is moved aside
// to "<name>.corrupt-<timestamp>" and a fresh one is started. A file that can be read but
// not written (a read-only folder, a full disk) is read as it is and new values stay in
// memory (IsReadOnly()). Either way the game goes on.
//
// Reads are served from a write-through cache. Reading a key as another type than the
// one stored gives the default, as if the key were absent. Two games may share a data
// folder: a Transaction holds the file's write lock from its start and first reads the
// file again when another process has written it since, so a read-modify-write inside
// one (the high-score insert) starts from every save the other game made.
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    struct Entry {
        std::string key;
        std::string type;   // "int", "float" or "string"
        std::string value;  // the value as text; floats in their shortest exact form
    };

    // Writes made while one lives are committed together when the outermost one ends.
    // Main thread; other threads' writes in the meantime join it.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    enum class OpenMode {
        ReadWrite,  // creates the file (and its folder) when missing
        ReadOnly,   // for tools that only show the store: creates and moves nothing
    };

    // Opens the store at dbPath and loads it. Values held in memory before are dropped.
    // ReadWrite: returns false when writes stay in memory (see IsReadOnly for why).
    // ReadOnly: returns whether the file was read; writes always stay in memory.
    static bool Open(const std::string& dbPath, OpenMode mode = OpenMode::ReadWrite);
    // Closes the file; the store is in memory and empty afterwards.
    static void Close();
    // True while writes go to a file.
    static bool IsPersistent();
    // True when the saved values were read from a file that cannot take new ones.
    static bool IsReadOnly();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Every entry, sorted by key (byte order).
    static std::vector<Entry> All();
};

}  // namespace engine
