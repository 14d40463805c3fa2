#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "services/ads/ConsentTypes.h"

namespace services {

// The consent question. A loaded form shows once; load a new one to ask again.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)>;
    using ShowCallback = std::function<void(std::optional<FormError> error)>;

    static constexpr int kErrorInternal = 1;
    static constexpr int kErrorNotUpdated = 2;
    static constexpr int kErrorAlreadyUsed = 3;

    // Fails when ConsentInformation::Update has not completed yet.
    static void Load(LoadCallback callback);
    // Asks the question whatever the status is: the parents' area uses this to let the
    // player change the answer. Callback once the player has answered.
    static void ShowPrivacyOptionsForm(ShowCallback callback);

    // Callback once the player has answered (the answer is stored by then).
    void Show(ShowCallback callback);

private:
    bool used_ = false;
};

}  // namespace services
