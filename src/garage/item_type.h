#pragma once
// The kinds of accessory the garage sells, stored as these numbers.

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/field_traits.h"

namespace gw {

enum class ItemType { Ring = 0, Horn = 1, Guard = 2, Roof = 3, Exhaust = 4 };

template <>
struct EnumTable<ItemType> {
    static constexpr std::array entries{
        std::pair{"Ring", ItemType::Ring}, std::pair{"Horn", ItemType::Horn},
        std::pair{"Guard", ItemType::Guard}, std::pair{"Roof", ItemType::Roof},
        std::pair{"Exhaust", ItemType::Exhaust}};
};

// The word of the kind's saved keys: "Exhaust" in 2Exhaust1 and 2ExhaustID.
constexpr std::string_view ItemWord(ItemType type) {
    for (const auto& [name, value] : EnumTable<ItemType>::entries) {
        if (value == type) return name;
    }
    return "";
}

// The kind as a player reads it after an item's name: "GOLD rings", "TWIN exhaust".
constexpr std::string_view ItemLabel(ItemType type) {
    switch (type) {
        case ItemType::Ring:
            return "rings";
        case ItemType::Horn:
            return "horn";
        case ItemType::Guard:
            return "guard";
        case ItemType::Roof:
            return "roof";
        case ItemType::Exhaust:
            break;
    }
    return "exhaust";
}

}  // namespace gw
