#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/prefab.h"
#include "engine/transform.h"
#include "ui/user_bar.h"
#include "utils/random_no_repeate.h"
#include "utils/random_user.h"
#include "utils/random_user_so.h"

namespace Vantor::Utils {

struct RandomUserGeneratorSceneValues {
  std::shared_ptr<const RandomUserSO> randomUserSO;
  int usersCount = 10;
  Engine::Ref<Engine::Transform> root;
  Engine::Prefab<Vantor::UI::UserBar> roPrefab;
};

// At creation draws rivals whose names are not listed yet from the asset into a list every
// generator shares, and builds a bar for each of its own under `root`, in an order without repeats.
class RandomUserGenerator : public Engine::Component, private RandomUserGeneratorSceneValues {
 public:
  using SceneValues = RandomUserGeneratorSceneValues;

  explicit RandomUserGenerator(SceneValues values) : SceneValues(std::move(values)) {}

  static std::vector<RandomUser> randomUsers;
  static RandomNoRepeate randomNoRepeate;

  void Awake() override;

  static RandomUser GetRandomUser();
  static void ResetClassState();
};

}  // namespace Vantor::Utils
