// RecordingHaptics, the motor of machines without one.

#include "engine/haptics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/log_capture.h"

namespace {

using Engine::HapticEvent;
using Engine::HapticType;
using Engine::RecordingHaptics;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

// Only the kind of event and its type are compared; the milliseconds of a pulse are left
// unchecked.
auto PulseOf(HapticType type) { return AllOf(Field(&HapticEvent::isPulse, true), Field(&HapticEvent::type, type)); }
// The counterpart for vibrations: the length is compared and the type is ignored.
auto VibrationOf(int milliseconds) {
  return AllOf(Field(&HapticEvent::isPulse, false), Field(&HapticEvent::milliseconds, milliseconds));
}

// One type is pulsed twice with other events between, so the test covers both the order of the
// record and the counts by type. The vibration of 0 ms shows that a request with no length is
// still recorded.
TEST(RecordingHapticsTest, PulsesAndVibrationsAreRecordedInOrder) {
  RecordingHaptics haptics;
  haptics.Pulse(HapticType::LightImpact);
  haptics.Vibrate(40);
  haptics.Pulse(HapticType::Failure);
  haptics.Pulse(HapticType::LightImpact);
  haptics.Vibrate(0);

  // ElementsAre wants exactly these five events in this order, so an extra or missing one fails
  // too.
  EXPECT_THAT(haptics.Events(),
              ElementsAre(PulseOf(HapticType::LightImpact), VibrationOf(40), PulseOf(HapticType::Failure),
                          PulseOf(HapticType::LightImpact), VibrationOf(0)));
  EXPECT_EQ(haptics.PulseCount(HapticType::LightImpact), 2);
  EXPECT_EQ(haptics.PulseCount(HapticType::Failure), 1);
  // A type that was never pulsed counts as zero.
  EXPECT_EQ(haptics.PulseCount(HapticType::Success), 0);
}

TEST(RecordingHapticsTest, ClearForgetsEverything) {
  RecordingHaptics haptics;
  haptics.Pulse(HapticType::Success);
  haptics.Vibrate(10);
  haptics.Clear();
  EXPECT_THAT(haptics.Events(), IsEmpty());
  // The count must go back to zero with the list, whether it is derived from the events or kept
  // beside them.
  EXPECT_EQ(haptics.PulseCount(HapticType::Success), 0);
}

TEST(RecordingHapticsTest, EveryRequestIsLoggedAtDebugLevel) {
  // The capture has to exist before the requests are made, or their messages would be missed.
  Engine::LogCapture capture;
  RecordingHaptics haptics;
  haptics.Pulse(HapticType::HeavyImpact);
  haptics.Vibrate(25);
  EXPECT_THAT(capture.Messages(), ElementsAre("Haptic pulse HeavyImpact", "Vibration of 25 ms"));
  // The messages are compared by text alone, so the level is checked apart: both of them must be
  // at Debug.
  EXPECT_EQ(capture.Count(Engine::LogLevel::Debug), 2);
}

TEST(HapticTypeNameTest, EveryTypeHasItsName) {
  const std::pair<HapticType, std::string> names[] = {{HapticType::LightImpact, "LightImpact"},
                                                      {HapticType::MediumImpact, "MediumImpact"},
                                                      {HapticType::HeavyImpact, "HeavyImpact"},
                                                      {HapticType::Success, "Success"},
                                                      {HapticType::Failure, "Failure"}};
  // The names are spelled out because the log message for a pulse contains them.
  for (const auto& [type, name] : names) EXPECT_EQ(Engine::HapticTypeName(type), name);
}

}  // namespace
