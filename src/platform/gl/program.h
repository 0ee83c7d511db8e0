#pragma once

namespace Gl {

// Compiles and links a shader program; throws std::runtime_error with GL's log when it fails.
unsigned Link(const char* vertexSource, const char* fragmentSource);

}  // namespace Gl
