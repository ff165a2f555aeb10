// Points, rectangles and transforms of the design space, whose y axis points up.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float factor) { return {a.x * factor, a.y * factor}; }
  friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  float length() const { return std::hypot(x, y); }
};

struct Size {
  float width = 0;
  float height = 0;

  friend constexpr bool operator==(Size, Size) = default;
  constexpr Vec2 corner() const { return {width, height}; }
  constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

/// The whole screen, which is stretched to the window on each axis.
inline constexpr Size kDesignSize{960, 540};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static constexpr Rect of(Size size) { return {0, 0, size.width, size.height}; }
  static constexpr Rect between(Vec2 low, Vec2 high) {
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
  constexpr float right() const { return x + width; }
  constexpr float top() const { return y + height; }
  constexpr Size size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }

  /// Edges count as inside.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
  constexpr bool contains(const Rect& r) const {
    return r.x >= x && r.right() <= right() && r.y >= y && r.top() <= top();
  }
  /// Rectangles that only touch do not overlap.
  constexpr bool overlaps(const Rect& r) const {
    return r.x < right() && x < r.right() && r.y < top() && y < r.top();
  }
  constexpr Rect intersection(const Rect& r) const {
    return between({std::max(x, r.x), std::max(y, r.y)},
                   {std::min(right(), r.right()), std::min(top(), r.top())});
  }
  constexpr Rect joined(const Rect& r) const {
    return between({std::min(x, r.x), std::min(y, r.y)},
                   {std::max(right(), r.right()), std::max(top(), r.top())});
  }
};

/// An affine transform, given by where it takes the two unit axes and the origin.
struct Transform {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin;

  constexpr Vec2 applyToOffset(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
  constexpr Vec2 apply(Vec2 p) const { return applyToOffset(p) + origin; }

  /// The upright rectangle around the transformed one.
  constexpr Rect apply(const Rect& r) const {
    const Vec2 start = apply(Vec2{r.x, r.y});
    const Vec2 a = xAxis * r.width;
    const Vec2 b = yAxis * r.height;
    return Rect::between(
        start + Vec2{std::min(a.x, 0.f) + std::min(b.x, 0.f), std::min(a.y, 0.f) + std::min(b.y, 0.f)},
        start + Vec2{std::max(a.x, 0.f) + std::max(b.x, 0.f), std::max(a.y, 0.f) + std::max(b.y, 0.f)});
  }

  /// `inner` first, then `outer`.
  friend constexpr Transform operator*(const Transform& outer, const Transform& inner) {
    return {outer.applyToOffset(inner.xAxis), outer.applyToOffset(inner.yAxis), outer.apply(inner.origin)};
  }

  /// Nothing for a transform that flattens the plane, such as a scale of 0.
  constexpr std::optional<Transform> inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (determinant == 0) return std::nullopt;
    Transform result{
        Vec2{yAxis.y, -xAxis.y} * (1 / determinant), Vec2{-yAxis.x, xAxis.x} * (1 / determinant), {}};
    result.origin = -result.applyToOffset(origin);
    return result;
  }
};

constexpr Vec2 lerp(Vec2 from, Vec2 to, float share) {
  return from + (to - from) * share;
}

}  // namespace engine
