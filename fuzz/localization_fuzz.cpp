// Localization.xml read from the assets folder, as the game loads it, in a language the
// input's first byte picks.
#include "FuzzSupport.h"
#include "engine/platform/Resources.h"
#include "game/core/LocalizationText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::LocalizationText;
    static const bool ready = [] {
        engine::Resources::SetAssetRoot(fuzz::Scratch().string());
        return true;
    }();
    (void)ready;
    static const char* kLanguages[] = {"EN", "ES", "RU", "JA", "EG", "IN", "XX"};
    fuzz::WriteFile(fuzz::Scratch() / "Localization.xml", data, size);
    LocalizationText::ResetForTests();
    LocalizationText::SetLanguage(kLanguages[size ? data[0] % 7 : 0]);
    LocalizationText::CreateContent();
    LocalizationText::GetText("menu_diff");
    LocalizationText::GetText("rnk_points");
    for (const auto& [key, value] : LocalizationText::Content()) LocalizationText::GetText(key);
    return 0;
}
