#pragma once

#include <nlohmann/json.hpp>

namespace Engine {

// JSON objects keep their fields in written order, and floats are 32-bit so that they are written
// in their shortest form (0.02, not 0.019999999552965164).
using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

}  // namespace Engine
