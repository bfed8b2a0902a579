#pragma once
// Says on the failure panel why the level failed: the clock ran out, or the fourth hit.
// It sits on the panel; whoever fails the level tells it the cause.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace gw {

enum class FailureCause { TimeUp, TooManyHits };

class FailureReason : public Component {
  public:
    // The failure panel's own, if it carries one.
    static void Tell(const Handle<GameObject>& failurePanel, FailureCause cause);

    Handle<Text> reason;
    std::string timeUp = "Time is up!";
    std::string tooManyHits = "Four hits end the level.";

    void Show(FailureCause cause);
};

}  // namespace gw
