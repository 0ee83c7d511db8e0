#pragma once

#include "analytics/facebook_sdk.h"
#include "analytics/publisher_sdk.h"

namespace Analytics {

// The outside SDKs the game reports to, reached from anywhere as the SDKs themselves would be.
// Until some are installed, reports go nowhere and Facebook never finishes initialising.
class Sdks {
 public:
  static PublisherSdk& Publisher();
  static FacebookSdk& Facebook();

  // The SDKs an installation puts in place, by name, so that a new SDK changes no caller that
  // does not use it. One left out keeps the one installed before.
  struct Chosen {
    PublisherSdk* publisher = nullptr;
    FacebookSdk* facebook = nullptr;
  };

  // Installs SDKs for its lifetime and puts back the ones before it at its end.
  class Installation {
   public:
    explicit Installation(Chosen sdks);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

   private:
    PublisherSdk* previousPublisher_;
    FacebookSdk* previousFacebook_;
  };

 private:
  static PublisherSdk* publisher_;
  static FacebookSdk* facebook_;
};

}  // namespace Analytics
