/*
 * Turns the live scenes into one JSON document and writes JSON documents to disk. The dump visits
 * each object of each scene the engine hands over, then its components, asking type information
 * for field values and optional interfaces for further details and shown text. Building and
 * writing are separate, so the writer serves other documents too.
 */
#include "platform/runner/dumps.h"

#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/json_values.h"
#include "platform/core/registry.h"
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
                {"tag", object->tag()},
                {"activeSelf", object->activeSelf()},
                {"activeInHierarchy", object->activeInHierarchy()},
                {"position", WriteVec(object->transform().position())},
                {"rotation", WriteVec(object->transform().eulerAngles())},
            };
            nlohmann::json components = nlohmann::json::array();
            for (auto& c : object->components()) {
                nlohmann::json entry = {{"type", c->typeName()}, {"enabled", c->enabled()}};
                // Components without type information, or whose type lists no fields, get no
                // "fields" key at all rather than an empty one.
                if (const TypeInfo* type = c->type(); type && !type->fields.empty()) {
                    nlohmann::json fields = nlohmann::json::object();
                    for (const FieldInfo& field : type->fields)
                        fields[field.name] = field.write(*c);
                    entry["fields"] = std::move(fields);
                }
                if (auto* details = dynamic_cast<const DumpDetails*>(c.get())) {
                    entry["details"] = details->DumpDetail();
                }
                components.push_back(std::move(entry));
                // The text is stored on the object, not on the component's entry; if several
                // components hold text, the last one wins.
                if (auto* text = dynamic_cast<const TextHolder*>(c.get())) {
                    o["text"] = text->displayedText();
                }
            }
            o["components"] = std::move(components);
            objects.push_back(std::move(o));
        }
    });
    // The JSON library reads a braced list of pairs that start with a string as an object, so the
    // doubled braces give {"objects": [...]}.
    return {{"objects", objects}};
}

bool WriteJson(const std::filesystem::path& file, const nlohmann::json& document) {
    std::ofstream out(file);
    out << document.dump(2) << "\n";
    // A stream that failed to open stays in its failed state and ignores output, so this one test
    // covers opening as well as errors met while writing.
    if (!out) {
        Log::Error("cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace gw
