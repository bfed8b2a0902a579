#include "platform/runner/dumps.h"

#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/json_values.h"
#include "platform/core/ui_hooks.h"
#include "platform/log/log.h"

namespace gw {

nlohmann::json DumpScene(Engine& engine) {
    nlohmann::json objects = nlohmann::json::array();
    engine.ForEachScene([&](Scene& scene) {
        for (auto& object : scene.objects()) {
            nlohmann::json o = {
                {"scene", scene.name()},
                {"path", object->path()},
                {"tag", object->tag},
                {"activeSelf", object->activeSelf()},
                {"activeInHierarchy", object->activeInHierarchy()},
                {"position", WriteVec(object->transform().position())},
                {"rotation", WriteVec(object->transform().eulerAngles())},
            };
            nlohmann::json components = nlohmann::json::array();
            for (auto& c : object->components()) {
                components.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}});
                if (auto* text = dynamic_cast<const TextHolder*>(c.get())) {
                    o["text"] = text->displayedText();
                }
            }
            o["components"] = std::move(components);
            objects.push_back(std::move(o));
        }
    });
    return {{"objects", objects}};
}

bool WriteJson(const std::filesystem::path& file, const nlohmann::json& document) {
    std::ofstream out(file);
    out << document.dump(2) << "\n";
    if (!out) {
        Log::Error("cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace gw
