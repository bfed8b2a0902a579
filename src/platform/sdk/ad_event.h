#pragma once
// Events of the ad mediation SDK: lists of handlers that a subscriber leaves by dropping its
// subscription. A subscription outlives its event safely, so a component can hold one even
// when the network behind it is replaced.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gw {

class AdSubscription {
  public:
    AdSubscription() = default;
    explicit AdSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    AdSubscription(AdSubscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    AdSubscription& operator=(AdSubscription&& other) noexcept;
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { Cancel(); }

    // The handler is never called again.
    void Cancel();

  private:
    std::function<void()> cancel_;
};

template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] AdSubscription Subscribe(Handler handler) {
        const uint64_t id = nextId_++;
        entries_->push_back({id, std::move(handler)});
        return AdSubscription([list = std::weak_ptr<List>(entries_), id] {
            if (auto entries = list.lock()) {
                std::erase_if(*entries, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    // Handlers may subscribe or cancel while the event fires: one cancelled meanwhile is
    // skipped, one added meanwhile waits for the next firing.
    void Fire(Args... args) const {
        std::vector<uint64_t> ids;
        for (const Entry& e : *entries_) ids.push_back(e.id);
        for (uint64_t id : ids) {
            auto it = std::find_if(entries_->begin(), entries_->end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it == entries_->end()) continue;
            Handler handler = it->handler;  // a copy: the handler may cancel itself
            handler(args...);
        }
    }

    size_t handlerCount() const { return entries_->size(); }

  private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<List> entries_ = std::make_shared<List>();
    uint64_t nextId_ = 1;
};

}  // namespace gw
