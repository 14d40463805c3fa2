#pragma once
// Where the player's consent answer survives a restart. The game backs it with the
// preference store (PlayerPrefsConsentStore); tests and headless runs use memory.

namespace services {

enum class ConsentAnswer { None, Rejected, Accepted };

class ConsentStore {
public:
    virtual ~ConsentStore() = default;
    virtual ConsentAnswer Get() const = 0;
    virtual void Set(ConsentAnswer answer) = 0;
};

class MemoryConsentStore : public ConsentStore {
public:
    ConsentAnswer Get() const override { return answer_; }
    void Set(ConsentAnswer answer) override { answer_ = answer; }

private:
    ConsentAnswer answer_ = ConsentAnswer::None;
};

}  // namespace services
