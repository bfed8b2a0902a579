#include "platform/core/assets.h"

namespace gw {

std::shared_ptr<void> AssetLibrary::FindErased(std::type_index type, const std::string& name) {
    TypeTable& table = Table(type);
    if (auto it = table.assets.find(name); it != table.assets.end()) return it->second;
    if (!table.loader) return nullptr;
    std::shared_ptr<void> loaded = table.loader(*this, name);
    if (loaded) table.assets[name] = loaded;
    return loaded;
}

}  // namespace gw
