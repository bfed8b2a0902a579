#pragma once
// The preferences store: what the game remembers between runs. Integers and floats under
// case-sensitive keys; a key holds one type at a time, and reading it as the other type (or
// reading an absent key) gives 0. Every write is visible to the next read at once; Save()
// makes all writes durable. A store that cannot make them durable says so and why, so the
// player can be told, and knows which keys it could not save.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gw {

class Prefs {
  public:
    virtual ~Prefs() = default;

    virtual int GetInt(const std::string& key) const = 0;
    virtual float GetFloat(const std::string& key) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    // Writing replaces whatever the key held, whichever type it was.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every write and delete so far durable.
    virtual void Save() = 0;
    // Writes or deletes that are not durable yet (a save is due, or the last one failed).
    // A store without durable storage has nothing pending and no problem.
    virtual bool HasPendingChanges() const { return false; }
    // The keys whose current value, or absence, is not durable, sorted.
    virtual std::vector<std::string> UnsavedKeys() const { return {}; }
    // Why writes are not reaching durable storage (the last save failed, or the store could
    // not be opened for writing); empty while they are.
    virtual std::string SaveProblem() const { return {}; }
    // What the store found damaged when it opened and set aside, and what was lost with it;
    // empty when it opened sound. It holds for the whole run: the player is told.
    virtual std::string DamageReport() const { return {}; }

    // Every key of each type, sorted, for dumps and tools.
    virtual std::map<std::string, int> AllInts() const = 0;
    virtual std::map<std::string, float> AllFloats() const = 0;
};

// False, with a log line, for a value no store keeps: a NaN or an infinity, which no dump
// can show. Every SetFloat refuses such values.
bool IsStorableFloat(const std::string& key, float value);

// {"ints": {key: value, ...}, "floats": {key: value, ...}, "unsaved": [key, ...]} and, while
// saving fails, "saveProblem": why.
nlohmann::json DumpJson(const Prefs& prefs);

}  // namespace gw
