/*
 * Spells the garage's saved keys in one place, so code that writes a flag or choice and code that
 * reads it agree, and holds the price check and coin text.
 */
#include "garage/garage_keys.h"

#include "levelplay/saved_game.h"
#include "platform/prefs/prefs.h"

namespace gw {

std::string VehicleKey(std::string_view word, int vehicle) {
    return LevelKey(word, vehicle);
}

std::string ItemKey(int vehicle, std::string_view word, int item) {
    // The word keeps the two numbers apart: vehicle 1 with item 12 gives "1Horn12", vehicle 11
    // with item 2 "11Horn2".
    return std::to_string(vehicle) + std::string(word) + std::to_string(item);
}

std::string ChoiceKey(int vehicle, std::string_view word) {
    return std::to_string(vehicle) + std::string(word) + "ID";
}

bool IsYes(const Prefs& prefs, const std::string& key) {
    return prefs.GetInt(key) == kYes;
}

bool VehicleUnlocked(const Prefs& prefs, int vehicle) {
    return IsYes(prefs, VehicleKey(keys::kTruck, vehicle));
}

std::optional<int> PriceAt(const std::vector<int>& prices, int index) {
    if (!InRange(index, prices.size()) || prices[index] < 0) return std::nullopt;
    return prices[index];
}

std::string FormatCoins(int coins) {
    std::string digits = std::to_string(coins);
    // Balances below 51 keep their plain form, as the wallet always showed them.
    if (coins < 51) return digits;
    // Works from the right so earlier positions stay valid: 1234567 gets commas at 4, then at 1.
    // Negative amounts have already returned, so no minus sign is grouped.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

}  // namespace gw
