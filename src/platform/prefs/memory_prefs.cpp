/*
 * Keeps ints and floats in one hash map of variants, so writing either type replaces the other
 * under the same key. The typed getters and listings share two templates that select by the type
 * held, while Find returns the variant itself.
 */
#include "platform/prefs/memory_prefs.h"

namespace gw {

template <typename T>
T MemoryPrefs::Get(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return T{};
    // get_if gives null for the other type, so an int 3 read as a float yields 0, not 3.0.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : T{};
}

template <typename T>
std::map<std::string, T> MemoryPrefs::All() const {
    std::map<std::string, T> result;
    for (const auto& [key, value] : values_) {
        if (const T* typed = std::get_if<T>(&value)) result.emplace(key, *typed);
    }
    return result;
}

int MemoryPrefs::GetInt(const std::string& key) const {
    return Get<int>(key);
}

float MemoryPrefs::GetFloat(const std::string& key) const {
    return Get<float>(key);
}

bool MemoryPrefs::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void MemoryPrefs::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

void MemoryPrefs::SetFloat(const std::string& key, float value) {
    // A refused value leaves the key's old entry in place.
    if (!IsStorableFloat(key, value)) return;
    values_[key] = value;
}

void MemoryPrefs::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemoryPrefs::DeleteAll() {
    values_.clear();
}

std::map<std::string, int> MemoryPrefs::AllInts() const {
    return All<int>();
}

std::map<std::string, float> MemoryPrefs::AllFloats() const {
    return All<float>();
}

// Unlike the getters, this tells an absent key from a stored 0.
std::optional<PrefValue> MemoryPrefs::Find(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

}  // namespace gw
