// A layout that an update brings: read, built, played, touched and drawn.

#include "Fuzzer.h"
#include "TrialStage.h"
#include "engine/layout/Layout.h"
#include "engine/layout/LayoutData.h"

// Text that does not parse as a layout ends the trial at once. One stage is kept for all inputs,
// and each layout is built into a new scene on it.
void fuzz::tryInput(std::string_view input) {
  using namespace engine;
  static TrialStage stage;

  auto parsed = LayoutData::parse(input);
  if (!parsed) return;
  const auto data = std::make_shared<const LayoutData>(std::move(*parsed));
  const Layout layout = Layout::build(data, stage.newScene());
  stage.play();

  // Clips take turns: the first is looped, the second played once, the third looped again.
  Play how = Play::Looped;
  for (const auto& clip : data->clips) {
    layout.play(clip.first, how);
    stage.play();
    how = how == Play::Once ? Play::Looped : Play::Once;
  }
  layout.animation().showFrame(layout.animation().length() / 2);
  stage.drag({480, 270}, {300, 400});
  stage.drag({100, 50}, {100, 50});
  stage.play();
}
