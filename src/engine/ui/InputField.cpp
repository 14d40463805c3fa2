#include "engine/ui/InputField.h"

#include <SDL.h>

#include <vector>

#include "engine/core/UserText.h"
#include "engine/render/Renderer.h"
#include "engine/render/UnicodeRanges.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

size_t DecodeValid(std::string_view s, size_t i, char32_t& cp) { return UserText::DecodeAt(s, i, cp); }

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

struct CodePoint {
    size_t offset;
    char32_t cp;
};

std::vector<CodePoint> Decode(std::string_view s) {
    std::vector<CodePoint> out;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        size_t len = DecodeValid(s, i, cp);
        if (len == 0) {
            ++i;
            continue;
        }
        out.push_back({i, cp});
        i += len;
    }
    return out;
}

// Byte offset where the last visible letter of s begins: a base with its marks (Backspace
// takes them together), an emoji ZWJ sequence, a flag (a pair of regional indicators).
size_t LastClusterStart(std::string_view s) {
    const std::vector<CodePoint> cps = Decode(s);
    if (cps.empty()) return 0;
    int i = static_cast<int>(cps.size()) - 1;
    const auto skipExtenders = [&] {
        while (i > 0 && unicode::IsExtender(cps[i].cp)) --i;
    };
    skipExtenders();
    while (i >= 2 && cps[i - 1].cp == 0x200D) {
        i -= 2;
        skipExtenders();
    }
    if (unicode::IsRegionalIndicator(cps[i].cp)) {
        int run = 0;
        for (int j = i; j >= 0 && unicode::IsRegionalIndicator(cps[j].cp); --j) ++run;
        if (run % 2 == 0) --i;
    }
    return cps[i].offset;
}

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

int InputField::CodePointCount(std::string_view utf8) { return static_cast<int>(Decode(utf8).size()); }
int InputField::CharacterCount(std::string_view utf8) { return UserText::CharacterCount(utf8); }

void InputField::Awake() { UpdateDisplay(); }
void InputField::Start() { UpdateDisplay(); }

void InputField::OnDisable() {
    // A hidden dialog must not keep the keyboard (or the platform's text input) open.
    if (isFocused()) EventSystem::Instance().SetFocus(nullptr);
}

bool InputField::isFocused() const { return EventSystem::Instance().Focus() == this; }

void InputField::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) DeactivateInputField();
}

void InputField::SetText(std::string_view text, bool notify) {
    const std::string before = text_;
    text_.clear();
    cut_ = false;
    Append(text);
    if (text_ != before) Changed(notify);
}

void InputField::ActivateInputField() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    EventSystem::Instance().SetFocus(this);
    if (!VideoUp()) return;
    SDL_StartTextInput();
    if (Renderer* r = Renderer::Current()) {
        // Lets the IME put its candidate list next to the field.
        SDL_Rect area = r->ToPixels(transform()->WorldRect());
        SDL_SetTextInputRect(&area);
    }
}

void InputField::DeactivateInputField() {
    if (isFocused()) EventSystem::Instance().SetFocus(nullptr);  // calls OnFocusLost
}

void InputField::OnFocusLost() {
    if (!composition_.empty()) {
        composition_.clear();
        UpdateDisplay();
    }
    if (VideoUp()) SDL_StopTextInput();
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnTextInput(std::string_view utf8) {
    if (!interactable_) return;
    // Committed text replaces the composition it came from.
    const bool hadComposition = !composition_.empty();
    composition_.clear();
    if (Append(utf8)) Changed(true);
    else if (hadComposition) UpdateDisplay();
}

void InputField::OnTextEditing(std::string_view composition) {
    if (!interactable_) return;
    std::string clean;
    for (size_t i = 0; i < composition.size();) {
        char32_t cp = 0;
        const size_t len = DecodeValid(composition, i, cp);
        if (len == 0) {
            ++i;
            continue;
        }
        if (!IsControl(cp)) clean.append(composition.substr(i, len));
        i += len;
    }
    if (clean == composition_) return;
    composition_ = std::move(clean);
    UpdateDisplay();
}

void InputField::OnKey(int key) {
    // While composing, the IME owns Backspace and Return.
    if (!interactable_ || !composition_.empty()) return;
    if (key == SDLK_BACKSPACE) {
        if (text_.empty()) return;
        RemoveLastCluster();
        Changed(true);
    } else if (key == SDLK_RETURN || key == SDLK_RETURN2 || key == SDLK_KP_ENTER) {
        onSubmit.Invoke(text_);
    }
}

bool InputField::Append(std::string_view utf8) {
    // Whole characters only: what is typed may join the last one (an accent, the rest of
    // an emoji sequence) or start new ones while the limit allows.
    const std::string before = text_;
    const std::string wanted = text_ + std::string(utf8);
    text_ = UserText::Clean(wanted, characterLimit);
    // Characters past the limit were dropped: the field says so until it is shorter again.
    cut_ = characterLimit > 0 && UserText::CharacterCount(UserText::Clean(wanted, characterLimit + 1)) > characterLimit;
    if (text_.size() < before.size() || text_.compare(0, before.size(), before) != 0) {
        text_ = before;  // never shorten what was there (a mark past the limit of marks)
        return false;
    }
    return text_ != before;
}

void InputField::RemoveLastCluster() {
    text_.erase(LastClusterStart(text_));
    cut_ = false;
}

void InputField::Changed(bool notify) {
    UpdateDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateDisplay() {
    if (textComponent) textComponent->SetText(text_ + composition_);
    if (placeholder) placeholder->SetEnabled(text_.empty() && composition_.empty());
}

}  // namespace engine
