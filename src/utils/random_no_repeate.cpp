/*
 * Keeps the ids still to be handed out in `available`. SetCount or Init fills it, GetAvailable
 * removes the id it returns, and an empty list is refilled at the next request.
 */
#include "utils/random_no_repeate.h"

#include <algorithm>
#include <stdexcept>

#include "engine/random.h"

namespace Vantor::Utils {

void RandomNoRepeate::Init() {
  available.clear();
  for (int id = 0; id < count; ++id) available.push_back(id);
}

void RandomNoRepeate::SetCount(int value) {
  count = value;
  Init();
}

void RandomNoRepeate::RemoveID(int removeID) {
  // An id not in the list is ignored, and a removed one returns at the next refill.
  auto it = std::find(available.begin(), available.end(), removeID);
  if (it != available.end()) available.erase(it);
}

void RandomNoRepeate::CheckAvailableIds() {
  if (available.empty()) Init();
}

int RandomNoRepeate::GetAvailable() {
  CheckAvailableIds();
  if (available.empty()) throw std::out_of_range("RandomNoRepeate has no ids to hand out: its count is not positive");
  const int index = Engine::Random::Range(0, static_cast<int>(available.size()));
  const int id = available[static_cast<std::size_t>(index)];
  // Erasing the drawn id keeps it from coming up again in this cycle.
  available.erase(available.begin() + index);
  return id;
}

}  // namespace Vantor::Utils
