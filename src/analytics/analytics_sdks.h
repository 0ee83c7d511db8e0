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

  // Installs SDKs for its lifetime and puts back the ones before it at its end.
  class Installation {
   public:
    Installation(PublisherSdk& publisher, FacebookSdk& facebook);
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
