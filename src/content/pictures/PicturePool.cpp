/*
 * Serves pool pictures by name through a resource provider and keeps every sprite that loads. A
 * request goes from the kept map to the provider, which prefers the worker's finished surface and
 * otherwise draws on the spot.
 */
#include "content/pictures/PicturePool.h"

#include <map>
#include <optional>
#include <vector>

#include "content/pictures/EmojiPicture.h"
#include "content/pictures/PicturePreparer.h"
#include "content/pictures/PictureTable.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"

namespace content {
namespace {
// Counts on-demand draws only, including those that yield nothing; the worker keeps its own count.
int renders = 0;
std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>& Kept() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> kept;
    return kept;
}
}  // namespace

void PicturePool::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Resources::RegisterPictureProvider(std::string(kPrefix), [](std::string_view path) -> SDL_Surface* {
        const PoolPicture* picture = FindPoolPicture(path.substr(kPrefix.size()));
        if (!picture) return nullptr;
        // An engaged optional may hold nullptr: the worker tried and the font drew nothing, so no
        // second attempt is made here.
        if (std::optional<SDL_Surface*> prepared = PicturePreparer::Take(picture->name)) return *prepared;
        ++renders;
        return RenderEmojiPicture(picture->emoji);
    });
}

std::shared_ptr<engine::Sprite> PicturePool::Load(std::string_view name) {
    auto& kept = Kept();
    if (auto it = kept.find(name); it != kept.end()) return it->second;
    Register();
    auto sprite = engine::Resources::LoadPicture(Path(name));
    // Failures are not kept, so a later Load of the same name tries again.
    if (sprite) kept.emplace(std::string(name), sprite);
    return sprite;
}

void PicturePool::PrepareAll() {
    Register();
    std::vector<const PoolPicture*> missing;
    for (const PoolPicture& p : PoolPictures()) {
        // Pictures queued earlier but not loaded yet pass this test too; Start drops those by
        // name.
        if (!Kept().count(p.name)) missing.push_back(&p);
    }
    PicturePreparer::Start(missing);
}

void PicturePool::StopPreparing() { PicturePreparer::Stop(); }

int PicturePool::RenderCount() { return renders + PicturePreparer::DrawnCount(); }

}  // namespace content
