/*
 * Simulates particles in a task and draws each as a turned and scaled piece of one picture. The
 * constructor loads the effect, resets the state through restart and starts the task. While the
 * emitter is shown, each update moves the particles, drops the dead and then sends out new ones;
 * drawing only reads the result. Positions are in the emitter's coordinates, and a trailing effect
 * also records the birthplace in the world.
 */
#include "engine/widgets/ParticleEmitter.h"

#include <numbers>

#include "engine/scene/Stage.h"

namespace engine {
namespace {

// Life stays above zero because colour and size divide the age by it.
constexpr float kShortestLife = 0.01f;

Vec2 direction(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

ParticleEmitter::ParticleEmitter(Stage& stage, std::string_view file)
    : Node(stage), file_(file), effect_(stage.assets().particles(file)) {
  // Stands in for a missing effect, so that the code below can use effect_ without a check.
  if (!effect_) effect_ = std::make_shared<const ParticleEffect>(ParticleEffect{.duration = 0});
  if (!effect_->picture.empty()) picture_ = stage.assets().picture(effect_->picture);
  blend_ = effect_->blend;
  restart();
  startTask(Task::Phase::Emitter, [this](Task&, double seconds) { update(static_cast<float>(seconds)); });
}

void ParticleEmitter::restart() {
  particles_.clear();
  age_ = 0;
  due_ = static_cast<float>(effect_->burst);
  stopped_ = false;
}

void ParticleEmitter::update(float seconds) {
  // Judged before the age grows, so the step that crosses the duration still emits.
  const bool emitting = !stopped_ && (effect_->isEndless() || age_ <= effect_->duration);
  age_ += seconds;
  if (isShown()) {
    move(seconds);
    if (emitting) {
      // The fraction left in due_ carries over: at a rate of 30 with steps of 0.05 seconds, 1.5
      // are due, one is emitted and 0.5 stays, so the next step emits two. Whole particles that
      // find no room are dropped, not owed.
      due_ = std::clamp(due_ + effect_->rate * seconds, 0.f, static_cast<float>(effect_->count));
      emit(static_cast<int>(due_));
      due_ -= std::floor(due_);
    }
  } else {
    // A hidden emitter keeps ageing, so it can run out without being seen.
    particles_.clear();
  }
  if (removeWhenFinished_ && !emitting && particles_.empty()) removeFromParent();
}

void ParticleEmitter::move(float seconds) {
  // Exponential decay gives the same drag over a stretch of time however it is cut into steps.
  const float kept = std::exp(-effect_->drag * seconds);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + effect_->gravity * seconds) * kept;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spinRate * seconds;
  }
  // Clearing the dead before emit runs frees their places under the effect's count.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleEmitter::emit(int count) {
  const ParticleEffect& effect = *effect_;
  count = std::min(count, effect.count - static_cast<int>(particles_.size()));
  if (count <= 0) return;

  Scatter& scatter = stage().scatter();
  const auto pick = [&](ParticleEffect::Varying value) {
    return value.mean + value.variance * scatter.next();
  };
  const Vec2 birthplace = effect.trail ? toWorld(Vec2{}) : Vec2{};
  while (count-- > 0) {
    const Vec2 heading = direction(pick(effect.angle));
    Particle particle{.birthplace = birthplace,
                      .position = effect.area * Vec2{scatter.next(), scatter.next()}};
    particle.position += heading * pick(effect.radius);
    particle.velocity = heading * pick(effect.speed);
    particle.life = std::max(pick(effect.life), kShortestLife);
    particle.startSize = std::max(pick(effect.startSize), 0.f);
    particle.endSize = effect.endSize ? std::max(pick(*effect.endSize), 0.f) : particle.startSize;
    particle.rotation = pick(effect.spin);
    particle.spinRate = pick(effect.spinRate);
    for (std::size_t i = 0; i < particle.colorShift.size(); ++i)
      particle.colorShift[i] = pick({0, effect.colorVariance[i]});
    particles_.push_back(particle);
  }
}

Color ParticleEmitter::colorOf(const Particle& particle) const {
  const float share = particle.age / particle.life;
  const auto component = [&](std::size_t i, float factor = 1) {
    const float start = effect_->startColor[i];
    const float value = start + (effect_->endColor[i] - start) * share + particle.colorShift[i];
    return static_cast<std::uint8_t>(std::clamp(value, 0.f, 255.f) * factor);
  };
  // Alpha alone fades in: with fadeIn at 0.2, a share of 0.1 halves it. A fadeIn of 0 fails the
  // comparison and is never divided by.
  return {component(0), component(1), component(2),
          component(3, share < effect_->fadeIn ? share / effect_->fadeIn : 1)};
}

void ParticleEmitter::draw(Canvas& canvas, const Transform& toWorld, Color color) const {
  if (!picture_ || !picture_->texture) return;
  // Before its first particle is out.
  canvas.ask(picture_->texture.get());
  const Vec2 middle = picture_->size.center();
  // Measured from the middle of the whole picture, so that the particle turns about that point
  // even when the inked part lies off centre.
  const Rect area{picture_->inked.x - middle.x, picture_->inked.y - middle.y, picture_->inked.width,
                  picture_->inked.height};

  for (const Particle& particle : particles_) {
    Vec2 axis = particle.rotation == 0 ? Vec2{1, 0} : direction(-particle.rotation);
    // Motion overrides the rotation, but a particle at rest keeps it, since a zero velocity has no
    // direction to normalise.
    if (effect_->alignToMotion && particle.velocity != Vec2{})
      axis = particle.velocity * (1 / particle.velocity.length());
    const float width =
        particle.startSize + (particle.endSize - particle.startSize) * particle.age / particle.life;
    axis = axis * (width / picture_->size.width);

    Transform placed = toWorld * Transform{axis, {-axis.y, axis.x}, particle.position};
    // Swaps the emitter's present origin for the one at birth, so its later travel does not drag
    // the particle along; its present turn and scale still apply.
    if (effect_->trail) placed.origin += particle.birthplace - toWorld.origin;
    canvas.draw(picture_->texture.get(), picture_->uv, area, {placed, colorOf(particle) * color, blend_});
  }
}

}  // namespace engine
