#include "analytics/analytics_sdks.h"

#include <gtest/gtest.h>

#include "recording_sdks.h"

namespace {

using Analytics::Sdks;

// Installations nest: each puts back what was there before it, and one that leaves an SDK out
// keeps the one installed before for that SDK.
TEST(Sdks, InstallationsNestAndAnSdkLeftOutKeepsTheOneBefore) {
  AnalyticsTest::RecordingPublisher firstPublisher;
  AnalyticsTest::RecordingPublisher secondPublisher;
  AnalyticsTest::FakeFacebook facebook;
  const auto nowhere = &Sdks::Publisher();
  {
    const Sdks::Installation outer({.publisher = &firstPublisher, .facebook = &facebook});
    EXPECT_EQ(&Sdks::Publisher(), &firstPublisher);
    EXPECT_EQ(&Sdks::Facebook(), &facebook);
    {
      const Sdks::Installation inner({.publisher = &secondPublisher});
      EXPECT_EQ(&Sdks::Publisher(), &secondPublisher);
      EXPECT_EQ(&Sdks::Facebook(), &facebook);
    }
    EXPECT_EQ(&Sdks::Publisher(), &firstPublisher);
  }
  EXPECT_EQ(&Sdks::Publisher(), nowhere);
  // With none installed, reports go nowhere and Facebook never finishes initialising.
  EXPECT_FALSE(Sdks::Facebook().IsInitialized());
}

}  // namespace
