#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/component.h"

namespace Engine {

// The parameters that drive a character's animation: named bools and one-shot triggers. The
// front end reads them to pose what it draws.
class Animator : public Component {
 public:
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
  // Takes a trigger: true once for every SetTrigger.
  bool ConsumeTrigger(const std::string& name) { return triggers_.erase(name) != 0; }

 private:
  std::map<std::string, bool> bools_;
  std::set<std::string> triggers_;
};

}  // namespace Engine
