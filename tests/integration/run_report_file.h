#pragma once

#include <filesystem>

#include "engine/json.h"
#include "integration/process_runner.h"

// The JSON report the run wrote to `report`; without one, a test failure that shows the run's
// output, and an empty object.
Engine::Json ReadRunReport(const std::filesystem::path& report, const ProcessResult& run);
