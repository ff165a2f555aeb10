/*
 * Shows its text for two seconds, fades for one and then removes itself, three seconds in all.
 */
#include "app/views/common/TipsBox.h"

#include "engine/Nodes.h"

namespace app {
namespace {

constexpr double kShownSeconds = 2;
constexpr double kFadeSeconds = 1;

}  // namespace

void TipsBox::onCreate() {
  // The fade runs on the box itself; the cascade carries it to the label.
  setCascade(true);
  runAction(cca::seq({cca::delay(kShownSeconds), cca::fadeOut(kFadeSeconds), cca::removeSelf()}));
}

void TipsBox::setTips(std::string_view text) {
  label("tips").setText(text);
}

}  // namespace app
