/*
 * Fills a static list of rivals and shows bars for as many as it added. Awake appends unlisted
 * users from the asset, restarts the id picker at the list's new size, and then takes users
 * through that picker. The list and the picker belong to the class, so they outlast an instance
 * until ResetClassState clears them.
 */
#include "utils/random_user_generator.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace Vantor::Utils {

std::vector<RandomUser> RandomUserGenerator::randomUsers;
RandomNoRepeate RandomUserGenerator::randomNoRepeate;

void RandomUserGenerator::ResetClassState() {
  randomUsers.clear();
  randomNoRepeate = RandomNoRepeate{};
}

void RandomUserGenerator::Awake() {
  if (!randomUserSO) return;
  // Each name once: a rival listed twice gives the made-up list away. With fewer names than
  // rivals, fewer rivals are listed.
  int drawn = 0;
  for (; drawn < usersCount; ++drawn) {
    std::optional<RandomUser> user = randomUserSO->RandomUnlistedUser(randomUsers);
    // With no free name left the loop stops early, and `drawn` then holds the number added, which
    // is also the number of bars built below.
    if (!user) break;
    randomUsers.push_back(std::move(*user));
  }
  randomNoRepeate.SetCount(static_cast<int>(randomUsers.size()));
  for (int i = 0; i < drawn; ++i) {
    const RandomUser user = GetRandomUser();
    Engine::Log::Info(fmt::format("Name: {0} || Sprite: {1}", user.Username, user.FlagSprite));
    Vantor::UI::UserBar* bar =
        GetScene().Instantiate(roPrefab, Engine::Vector3{}, Engine::Quaternion::Identity(), root.Get());
    bar->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    bar->SetUserBar(user);
  }
}

RandomUser RandomUserGenerator::GetRandomUser() {
  return randomUsers.at(static_cast<std::size_t>(randomNoRepeate.GetAvailable()));
}

}  // namespace Vantor::Utils
