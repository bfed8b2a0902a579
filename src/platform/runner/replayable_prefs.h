#pragma once
// The store a run's engine reads and writes: the player's store, or while a replay plays a
// copy in memory of the saved state the replay was recorded on. The copy is never saved, so
// a replay's machine, its upgrades and the coins it wins never reach the player's store.

#include <memory>

#include "platform/prefs/memory_prefs.h"
#include "platform/prefs/prefs.h"

namespace gw {

class ReplayablePrefs final : public Prefs {
  public:
    explicit ReplayablePrefs(Prefs& store) : store_(store) {}

    // From now on reads and writes go to a fresh copy holding these values.
    void UseCopy(const std::map<std::string, int>& ints,
                 const std::map<std::string, float>& floats);
    // Back to the player's store, as it was before the copy.
    void UseStore() { copy_.reset(); }

    int GetInt(const std::string& key) const override { return now().GetInt(key); }
    float GetFloat(const std::string& key) const override { return now().GetFloat(key); }
    bool HasKey(const std::string& key) const override { return now().HasKey(key); }
    void SetInt(const std::string& key, int value) override { now().SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { now().SetFloat(key, value); }
    void DeleteKey(const std::string& key) override { now().DeleteKey(key); }
    void DeleteAll() override { now().DeleteAll(); }
    void Save() override { now().Save(); }
    bool HasPendingChanges() const override { return now().HasPendingChanges(); }
    std::vector<std::string> UnsavedKeys() const override { return now().UnsavedKeys(); }
    std::string SaveProblem() const override { return now().SaveProblem(); }
    std::string DamageReport() const override { return now().DamageReport(); }
    std::map<std::string, int> AllInts() const override { return now().AllInts(); }
    std::map<std::string, float> AllFloats() const override { return now().AllFloats(); }

  private:
    Prefs& now() const { return copy_ ? *copy_ : store_; }

    Prefs& store_;
    std::unique_ptr<MemoryPrefs> copy_;
};

}  // namespace gw
