#pragma once
// Loading by name, as the game asks for it:
//  - text assets: "Localization" -> assets/Localization.xml (the first existing of the
//    extensions .xml, .txt, .json, or the exact name); "words/animals" -> assets/words/animals.txt
//  - pictures by path ("puzzle07/1", "apple"): made by picture providers that content
//    code registers at start-up, rendered on first use and cached.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

class Sprite;

class Resources {
public:
    // The folder that holds the assets; found next to the binary, else in the source tree.
    static void SetAssetRoot(std::string path);
    static const std::string& AssetRoot();

    // Text assets are ours and small; a file past this is not one of them.
    static constexpr std::size_t kMaxTextAssetBytes = 16 * 1024 * 1024;
    // nullopt (with a log line) when the asset is missing, unreadable or too large.
    static std::optional<std::string> LoadText(std::string_view name);

    // A provider answers the paths below its prefix ("" answers every path). It returns a
    // new surface (the caller takes ownership) or nullptr when it has no such picture.
    using PictureProvider = std::function<SDL_Surface*(std::string_view path)>;
    static void RegisterPictureProvider(std::string prefix, PictureProvider provider);

    // The picture at path, or nullptr with a log line when no provider has it.
    static std::shared_ptr<Sprite> LoadPicture(std::string_view path);
    static void ClearPictures();
};

}  // namespace engine
