// A node that sends out the particles of an effect file, from the time that it is on stage.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/ParticleEffect.h"
#include "engine/scene/Node.h"

namespace engine {

struct Picture;

class ParticleEmitter final : public Node {
public:
  ParticleEmitter(Stage& stage, std::string_view file);

  const std::string& file() const { return file_; }
  void setBlend(Blend blend) { blend_ = blend; }
  /// Removes the emitter when it has stopped emitting and its last particle has died.
  void removeWhenFinished() { removeWhenFinished_ = true; }
  /// Starts again from the beginning.
  void restart();
  /// Emits no more; the particles that are out live on.
  void stop() { stopped_ = true; }
  std::size_t particleCount() const { return particles_.size(); }

private:
  struct Particle {
    Vec2 birthplace;  ///< Where in the world the emitter stood.
    Vec2 position;
    Vec2 velocity;
    float age;
    float life;
    float startSize;
    float endSize;
    float rotation;
    float spinRate;
    ParticleEffect::Rgba colorShift;
  };

  void update(float seconds);
  void move(float seconds);
  void emit(int count);
  Color colorOf(const Particle& particle) const;
  void draw(Canvas& canvas, const Transform& toWorld, Color color) const override;

  std::string file_;
  std::shared_ptr<const ParticleEffect> effect_;
  std::shared_ptr<const Picture> picture_;
  Blend blend_ = Blend::Add;
  std::vector<Particle> particles_;
  float age_ = 0;
  float due_ = 0;
  bool stopped_ = false;
  bool removeWhenFinished_ = false;
};

}  // namespace engine
