#pragma once
// A one-line text field (the player's name on the score dialog). A click focuses it and
// opens the platform's text input (IME included); typed text arrives as UTF-8 through the
// event system. The text holds valid UTF-8 only, no control or bidirectional control
// characters, and at most characterLimit user-perceived characters (UserText). While an IME composes, textComponent shows the text with
// the composition after it; placeholder shows only while both are empty.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Text;

class InputField : public Component, public ITextInputHandler, public IPointerClickHandler {
public:
    const std::string& text() const { return text_; }
    // Cleaned and cut to the limit like typed text.
    void SetText(std::string_view text, bool notify = true);
    const std::string& composition() const { return composition_; }

    int characterLimit = 0;  // in user-perceived characters; 0: no limit
    // The last text typed, pasted or set ran past the limit and its end was dropped (the
    // field holds the limit's worth); false again once a character is taken away.
    bool cutAtLimit() const { return cut_; }
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool isFocused() const;
    void ActivateInputField();    // takes the keyboard focus, as a click does
    void DeactivateInputField();  // gives it back

    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onSubmit;  // Return or Enter

    void OnPointerClick(const PointerEvent& e) override;
    void OnTextInput(std::string_view utf8) override;
    void OnTextEditing(std::string_view composition) override;
    void OnKey(int sdlKeycode) override;
    void OnFocusLost() override;

    // Code points in valid UTF-8.
    static int CodePointCount(std::string_view utf8);
    // User-perceived characters (what characterLimit counts).
    static int CharacterCount(std::string_view utf8);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    // Appends the valid, printable part of utf8, up to the limit. Returns whether it added any.
    bool Append(std::string_view utf8);
    void RemoveLastCluster();
    void Changed(bool notify);
    void UpdateDisplay();

    std::string text_;
    bool cut_ = false;
    std::string composition_;
    bool interactable_ = true;
};

}  // namespace engine
