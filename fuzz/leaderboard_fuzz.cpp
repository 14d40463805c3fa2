// Whatever file lies where the embedded leaderboard database should be: the ranking
// query and a document read, by the --leaderboard reader and by the game's own store.
#include "FuzzSupport.h"
#include "services/leaderboard/SqliteDocumentStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using services::SqliteDocumentStore;
    const std::string path = (fuzz::Scratch() / "leaderboard.sqlite").string();
    for (const auto mode : {SqliteDocumentStore::Mode::ReadOnly, SqliteDocumentStore::Mode::ReadWrite}) {
        fuzz::ClearScratch();
        fuzz::WriteFile(path, data, size);
        SqliteDocumentStore store(path, mode);
        services::QuerySnapshot top;
        services::DocumentSnapshot document;
        std::string error;
        store.Query(services::QueryRequest{"leaderboard1", "score", 10}, top, error);
        for (const auto& d : top.documents) store.Get("leaderboard1", d.id, document, error);
        store.Get("leaderboard1", "00112233445566778899aabbccddeeff", document, error);
        if (mode == SqliteDocumentStore::Mode::ReadWrite) {
            store.Set("leaderboard1", "dev", {{"name", "Ana"}, {"score", 12.5}}, error);
        }
    }
    fuzz::ClearScratch();
    return 0;
}
