/*
 * Each frame matches the notice to the store's failing state, calling SetActive only on a change.
 */
#include "ui/save_notice.h"

#include "engine/scene.h"

namespace Vantor::UI {

void SaveNotice::Update() {
  if (!notice) return;
  const bool failing = GetScene().Store().SavesFailing();
  if (notice->ActiveSelf() != failing) notice->SetActive(failing);
}

}  // namespace Vantor::UI
