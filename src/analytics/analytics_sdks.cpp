/*
 * Resolves the SDK on every call: the installed pointer if there is one, otherwise a shared object
 * whose calls do nothing. An installation saves both pointers, overwrites the chosen ones and
 * restores both at its end, so nested installations must end in reverse order.
 */
#include "analytics/analytics_sdks.h"

namespace Analytics {
namespace {

class Unconnected final : public PublisherSdk, public FacebookSdk {
 public:
  void GameStarted(const std::string&) override {}
  void GameFinished(bool, float, const std::string&, const Engine::Json&) override {}
  bool IsInitialized() const override { return false; }
  // Drops the callback without calling it, so nothing may depend on it arriving.
  void Init(std::function<void()>) override {}
  void ActivateApp() override {}
  void LogAppEvent(const std::string&, std::optional<float>, const std::optional<Engine::Json>&) override {}
};

Unconnected& Nowhere() {
  static Unconnected nowhere;
  return nowhere;
}

}  // namespace

PublisherSdk* Sdks::publisher_ = nullptr;
FacebookSdk* Sdks::facebook_ = nullptr;

PublisherSdk& Sdks::Publisher() { return publisher_ != nullptr ? *publisher_ : Nowhere(); }

FacebookSdk& Sdks::Facebook() { return facebook_ != nullptr ? *facebook_ : Nowhere(); }

// The pointers are borrowed, so an SDK must outlive its installation.
Sdks::Installation::Installation(Chosen sdks) : previousPublisher_(publisher_), previousFacebook_(facebook_) {
  if (sdks.publisher != nullptr) publisher_ = sdks.publisher;
  if (sdks.facebook != nullptr) facebook_ = sdks.facebook;
}

Sdks::Installation::~Installation() {
  publisher_ = previousPublisher_;
  facebook_ = previousFacebook_;
}

}  // namespace Analytics
