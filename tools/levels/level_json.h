#pragma once
// The small JSON pieces level templates are made of: vectors, references,
// transforms, drawn and solid boxes, trigger volumes, effect spawners.
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace levels {

using Json = nlohmann::ordered_json;

constexpr int kDefaultLayer = 0;
constexpr int kTriggerLayer = 2;

Json Vec(glm::vec3 v);
Json Ref(int id);  // an object or component of the same template, by local id
Json Asset(const std::string& path);
// Scale and rotation (Euler degrees) are written only when they are not the identity.
Json Transform(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 rotation = glm::vec3(0.0f));
Json Renderer(const std::string& mesh, const std::string& material);
Json UnitBoxCollider();
// A solid box of the unit mesh: ground, wall or prop.
Json SolidBox(const std::string& name, glm::vec3 centre, glm::vec3 size, const std::string& material,
              glm::vec3 rotation = glm::vec3(0.0f));
// A flat marking on a trigger (pad, hatch, finish line): drawn only.
Json Marking(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& mesh, const std::string& material,
             glm::vec3 rotation = glm::vec3(0.0f));
Json TriggerVolume(int id, glm::vec3 size);
Json Effect(int id, int source, bool useSourceTransform, float lifeTime);
Json InputReader(const char* name, int id, const char* down, const char* up);
// A child copied from another template.
Json Nested(const std::string& templatePath, const std::string& name, int id);

}  // namespace levels
