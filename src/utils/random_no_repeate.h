#pragma once

#include <vector>

namespace Vantor::Utils {

// Hands out the ids 0 to count - 1 in random order, each once, then starts a new cycle.
class RandomNoRepeate {
 public:
  std::vector<int> available;
  int count = 0;

  void Init();
  void SetCount(int value);
  void RemoveID(int removeID);
  int GetAvailable();

 private:
  void CheckAvailableIds();
};

}  // namespace Vantor::Utils
