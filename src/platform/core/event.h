#pragma once
// A list of operation calls bound in a scene file, as a button's click or a slider's change:
//   {"target": "Manager", "component": "Success", "op": "Continue", "arg": 2}
// A binding without "arg" passes the value the event is raised with (a slider's value).
// A target written "#Tag/Child/Path" names a part of an object made at run time (the
// machine a level creates): it is found when the event fires, below the first active
// object with that tag, and a call that finds nothing is skipped with a warning.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/op_arg.h"

namespace gw {

struct OpInfo;
struct TypeInfo;

struct EventBinding {
    Handle<GameObject> target;
    std::string lateTarget;  // "#Tag/Child/Path", found at each call
    const TypeInfo* type = nullptr;
    const OpInfo* op = nullptr;
    bool hasArg = false;
    OpArg arg;
};

class Event {
  public:
    void Invoke(const OpArg& value = {}) const;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void AddBinding(EventBinding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<EventBinding>& bindings() const { return bindings_; }
    bool empty() const { return bindings_.empty() && listeners_.empty(); }

  private:
    std::vector<EventBinding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

// The object a "#Tag/Child/Path" reference names now; null when there is none.
GameObject* FindLateTarget(const std::string& reference);

// Calls a registered operation on the object's component of the type; false when the
// object, the component or the operation is missing (also logged).
bool CallOperation(GameObject* target, const TypeInfo& type, const OpInfo& op, const OpArg& arg);

}  // namespace gw
