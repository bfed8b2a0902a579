#pragma once
// Named assets that scene files refer to as "clip:NAME", "material:NAME", "sprite:NAME" or
// "prefab:NAME". Each asset type names its prefix through AssetTraits; the library holds
// registered assets and loads file-backed ones on first use.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace gw {

template <class A>
struct AssetTraits;  // specialise with: static constexpr std::string_view prefix = "...";

template <class A>
struct AssetRef {
    std::string name;
    std::shared_ptr<A> asset;

    A* get() const { return asset.get(); }
    A* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

// Whether a file-backed asset is there. False, not an exception, for a name the file system
// cannot even look up (too long, in a folder it may not enter): such an asset is absent.
bool AssetFileExists(const std::filesystem::path& file);

class AssetLibrary {
  public:
    explicit AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    // root()/folder/NAME.json; LoadError for a name that could climb out of the folder.
    std::filesystem::path FilePath(const char* folder, const std::string& name) const;

    template <class A>
    void Register(const std::string& name, std::shared_ptr<A> asset) {
        Table(typeid(A)).assets[name] = std::move(asset);
    }
    // A loader makes an asset from its name (usually a file under root()), or returns null.
    template <class A>
    void SetLoader(std::function<std::shared_ptr<A>(AssetLibrary&, const std::string&)> loader) {
        Table(typeid(A)).loader = [loader](AssetLibrary& lib, const std::string& name) {
            return std::static_pointer_cast<void>(loader(lib, name));
        };
    }
    // Null when no such asset exists; a loader's error propagates as an exception.
    template <class A>
    std::shared_ptr<A> Find(const std::string& name) {
        return std::static_pointer_cast<A>(FindErased(typeid(A), name));
    }

  private:
    struct TypeTable {
        std::map<std::string, std::shared_ptr<void>, std::less<>> assets;
        std::function<std::shared_ptr<void>(AssetLibrary&, const std::string&)> loader;
    };
    TypeTable& Table(std::type_index type) { return tables_[type]; }
    std::shared_ptr<void> FindErased(std::type_index type, const std::string& name);

    std::filesystem::path root_;
    std::map<std::type_index, TypeTable> tables_;
};

}  // namespace gw
