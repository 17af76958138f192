#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
class Node;
}

// Small helpers about the screen's shape, a node's children and JSON text.
class Util {
 public:
  // A value of a DicToJsonString entry; nullptr stands for an absent value.
  using JsonValue = std::variant<std::nullptr_t, bool, int, long long, float, double, std::string>;
  // Entries in insertion order, which is the order they are written in.
  using JsonEntries = std::vector<std::pair<std::string, JsonValue>>;

  // A tall phone whose top edge carries a notch: height / width above 1.99.
  static bool HaveNotch();
  // A tablet-shaped screen: width / height above 0.72.
  static bool IsPad();

  // Destroys at once every child from `startIdx` on; a start below 0 counts as 0, one at or past
  // the child count destroys nothing.
  static void ClearChildren(engine::Node* parent, int startIdx = 0);
  static std::vector<engine::Node*> GetChildren(const engine::Node* parent);

  // One flat object, {"key":value,...}; strings are quoted, keys and strings are not escaped,
  // booleans read True or False, an absent value writes nothing after its colon.
  static std::string DicToJsonString(const JsonEntries& kv);

  // Reads the JSON array held in the text resource `jsonPath` into the `list` field of a new T
  // (T needs a from_json that reads "list"). A missing resource or unreadable text gives a
  // default T and a log line.
  template <class T>
  static T LoadJson(const std::string& jsonPath);

 private:
  static std::string ValueText(const JsonValue& value);
};

template <class T>
T Util::LoadJson(const std::string& jsonPath) {
  const std::optional<std::string> text = engine::Resources::LoadText(jsonPath);
  if (!text) {
    engine::Log::Warning("JSON resource not found: " + jsonPath);
    return T{};
  }
  try {
    return nlohmann::json::parse("{\"list\":" + *text + "}").get<T>();
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Warning("JSON resource " + jsonPath + " unreadable: " + e.what());
    return T{};
  }
}
