#pragma once
// Preferences held in memory only: the store of tests, and the table that the persistent
// store serves its reads from.

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/prefs/prefs.h"

namespace gw {

using PrefValue = std::variant<int, float>;

class MemoryPrefs final : public Prefs {
  public:
    int GetInt(const std::string& key) const override;
    float GetFloat(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Nothing to make durable; counted so tests can check when the game asks for a save.
    void Save() override { ++saveCount_; }
    std::map<std::string, int> AllInts() const override;
    std::map<std::string, float> AllFloats() const override;

    std::optional<PrefValue> Find(const std::string& key) const;
    int SaveCount() const { return saveCount_; }

  private:
    template <typename T>
    T Get(const std::string& key) const;
    template <typename T>
    std::map<std::string, T> All() const;

    std::unordered_map<std::string, PrefValue> values_;
    int saveCount_ = 0;
};

}  // namespace gw
