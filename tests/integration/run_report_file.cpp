/*
 * Loads a run's report for the tests; ADD_FAILURE does not end the test, so callers continue with
 * the empty object.
 */
#include "integration/run_report_file.h"

#include <gtest/gtest.h>

#include <fstream>

Engine::Json ReadRunReport(const std::filesystem::path& report, const ProcessResult& run) {
  std::ifstream file(report);
  if (!file) {
    ADD_FAILURE() << "no report: " << run.output;
    return Engine::Json::object();
  }
  return Engine::Json::parse(file);
}
