/*
 * Provides small value types for vectors, colours, rotations and matrices, with the free functions
 * that blend, step and measure them. The scalar helpers come first because the rest is built on
 * them: angle stepping rests on repeat() and delta_angle(), and vector smoothing runs the scalar
 * smooth_damp() once per axis. Rotations are quaternions; euler(), look_rotation() and
 * from_to_rotation() build them, and Mat4::trs() turns one into a matrix together with a position
 * and a scale. Nothing here keeps state of its own, so smoothing velocities live with the caller.
 * Degenerate input such as a zero-length direction mostly gets a fixed fallback instead of a
 * division by zero.
 */
#pragma once
// The one math header: vectors, rotations, colours, matrices and the smoothing helpers.
//
// Conventions: left-handed, Y up, X right, Z forward. Angles are degrees at the API.
// Euler angles (x = pitch, y = yaw, z = roll) apply roll first, then pitch, then yaw.
// `a * b` on rotations applies `b` first. Positive yaw turns forward towards +X; positive
// pitch tilts forward down. The renderer converts to OpenGL's clip space in one place.

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Compared with plain lengths in some places and with squared lengths in others. Against a squared
// length it means a length of 0.001.
inline constexpr float kEpsilon = 1e-6f;

// ---- scalars ----

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
// `t` is clamped, so values outside 0..1 return an end point; lerp_unclamped() extrapolates
// instead.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where `v` lies between a and b, clamped to 0..1; 0 when a == b.
inline float inverse_lerp(float a, float b, float v) {
    // Works with a > b as well: for a = 10, b = 0, v = 2.5 it is -7.5 / -10 = 0.75. The equality
    // test keeps the division away from zero.
    return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
}
// Remainder that is never negative: repeat(-1, 360) == 359.
inline float repeat(float t, float length) {
    // The clamp catches rounding at the ends. A tiny negative `t` can round up to `length` itself,
    // so the result may equal `length`.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float ping_pong(float t, float length) {
    // Folds a double-length sawtooth into a triangle wave. For t = 3 and length = 2, repeat gives
    // 3 and the result is 2 - |3 - 2| = 1.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline float move_towards(float current, float target, float max_delta) {
    // Returning `target` itself makes the arrival exact, so callers can compare for equality and
    // the value does not oscillate around the target.
    if (std::fabs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}
// Shortest signed difference between two angles, in -180..180.
inline float delta_angle(float current, float target) {
    // From 350 to 10 the raw difference is -340, which repeat turns into 20. From 10 to 350 it is
    // 340, which becomes -20 below. Exactly half a turn stays +180.
    float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
inline float lerp_angle(float a, float b, float t) { return a + delta_angle(a, b) * clamp01(t); }
inline float move_towards_angle(float current, float target, float max_delta) {
    float d = delta_angle(current, target);
    // Within one step the caller's own `target` comes back, not current + d, which may differ from
    // it by full turns. From 350 towards 10 with a step of 5, the line below moves towards 370 and
    // gives 355.
    if (-max_delta < d && d < max_delta) return target;
    return move_towards(current, current + d, max_delta);
}
// Zero counts as positive, so the result is never 0.
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool approximately(float a, float b) {
    // The tolerance is relative for large values and has a floor of 0.000008 for small ones. The
    // relative part takes over once a magnitude exceeds 8; at 1000 it is 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}

// Critically damped smoothing towards `target`: reaches it in about `smooth_time` seconds
// without overshoot. `velocity` is the caller's state, carried between calls.
inline float smooth_damp(float current, float target, float& velocity, float smooth_time,
                         float dt, float max_speed = std::numeric_limits<float>::infinity()) {
    // The floor keeps omega finite, and keeps max_change from becoming infinity times zero, which
    // is NaN, under the default max_speed.
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.0f / smooth_time;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original_target = target;
    float max_change = max_speed * smooth_time;
    // Limits speed by limiting the distance the spring sees: `target` is pulled in to at most
    // max_change from `current`. The real target is kept for the overshoot test below.
    change = clamp(change, -max_change, max_change);
    target = current - change;
    // Starting at rest from 0 towards 10 with smooth_time 1 and dt 0.1: omega is 2, decay about
    // 0.819, change -10 and temp -2. That gives a velocity of about 3.28 and an output of 10 - 12
    // * 0.819, about 0.17.
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the original target.
    if ((original_target - current > 0.0f) == (out > original_target)) {
        out = original_target;
        // `out` already equals the target here, so the velocity becomes 0; the dt test avoids 0 /
        // 0.
        velocity = dt > 0.0f ? (out - original_target) / dt : 0.0f;
    }
    return out;
}
inline float smooth_damp_angle(float current, float target, float& velocity, float smooth_time,
                               float dt,
                               float max_speed = std::numeric_limits<float>::infinity()) {
    // Moves the target to within half a turn of `current`, so smoothing takes the short way. The
    // result can therefore leave 0..360, and `velocity` is in degrees per second.
    target = current + delta_angle(current, target);
    return smooth_damp(current, target, velocity, smooth_time, dt, max_speed);
}

// ---- vectors ----

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison of the components, with no tolerance; use approximately() per component for
    // computed values.
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vec3&) const = default;
    // Index 0 is x and 1 is y; every other index gives z, without a range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float sqr_length() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(sqr_length()); }
    Vec3 normalized() const {
        float l = length();
        // Vectors no longer than 0.00001 become zero instead of amplified noise. Callers must
        // expect a zero result; look_rotation() tests for it.
        return l > 1e-5f ? *this / l : Vec3{};
    }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
};
inline Vec3 operator*(float s, Vec3 v) { return v * s; }

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Same formula in either handedness; in our left-handed frame cross(up, forward) == right.
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp_unclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Steps along the straight line, so `max_delta` limits the whole move and not each axis. The
// kEpsilon test keeps d / len from dividing by almost nothing.
inline Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
    Vec3 d = target - current;
    float len = d.length();
    if (len <= max_delta || len < kEpsilon) return target;
    return current + d / len * max_delta;
}
inline Vec3 project_on_plane(Vec3 v, Vec3 normal) {
    float sq = dot(normal, normal);
    // Dividing by the squared length lets `normal` have any length. For v = (1, 2, 3) and normal
    // (0, 2, 0) the factor is 4 / 4, giving (1, 0, 3). A near-zero normal leaves v as it is.
    return sq < kEpsilon ? v : v - normal * (dot(v, normal) / sq);
}
inline Vec3 clamp_magnitude(Vec3 v, float max_length) {
    // Comparing squares saves the square root for vectors already within the limit.
    float sq = v.sqr_length();
    return sq > max_length * max_length ? v.normalized() * max_length : v;
}
// Unsigned angle in degrees between two directions.
inline float angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.sqr_length() * to.sqr_length());
    // A zero-length direction has no angle and reads as 0.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN; the clamp
    // prevents that.
    return std::acos(clamp(dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}
// Signed angle around `axis`: positive when turning from `from` to `to` is clockwise
// seen from the tip of `axis` looking down (as yaw is, around up).
inline float signed_angle(Vec3 from, Vec3 to, Vec3 axis) {
    // `axis` only decides the sign; the size is the full angle between the vectors, not one
    // projected on a plane. From forward to right around up the cross product is (0, 1, 0), so the
    // result is +90.
    float a = angle(from, to);
    return dot(axis, cross(from, to)) < 0.0f ? -a : a;
}
inline Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt,
                        float max_speed = std::numeric_limits<float>::infinity()) {
    // Per axis is enough for the camera rig and keeps each axis critically damped.
    Vec3 out;
    // velocity[i] is a reference into the caller's vector, so each axis keeps its own state.
    // `max_speed` also applies per axis, so a diagonal move can be faster in total.
    for (int i = 0; i < 3; ++i)
        out[i] = smooth_damp(current[i], target[i], velocity[i], smooth_time, dt, max_speed);
    return out;
}

// Has no constructors, unlike its neighbours; w defaults to 0, not 1.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vec4&) const = default;
};

// ---- colours ----

struct Color {
    // Alpha defaults to opaque while the colour channels default to black.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    // Scales alpha too: white * 0.5 is half transparent. Neither this nor the sum below clamps, so
    // channels can go beyond 1.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
};
inline Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// ---- rotations ----

struct Quat {
    // x, y, z hold the axis times the sine of half the angle and w its cosine; the default is no
    // rotation. q and -q are the same rotation but compare unequal, so use angle() to test for
    // closeness.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Quat&) const = default;
    static constexpr Quat identity() { return {0, 0, 0, 1}; }

    // Applies `o` first, then this.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        // Short form of q * v * inverse(q), valid only for a unit quaternion. For a 90 degree yaw,
        // y and w are about 0.707: t is (1.414, 0, 0) and the sum is (0, 0, 1) + (1, 0, 0) + (0,
        // 0, -1) = (1, 0, 0), so forward turns to right.
        Vec3 q{x, y, z};
        Vec3 t = cross(q, v) * 2.0f;
        return v + t * w + cross(q, t);
    }
    Quat inverse() const {
        // `n` is the squared length, so this undoes the product even for a quaternion that is not
        // unit length. A near-zero one gives identity.
        float n = x * x + y * y + z * z + w * w;
        if (n < 1e-12f) return identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quat normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n < 1e-12f) return identity();
        return {x / n, y / n, z / n, w / n};
    }

    static Quat angle_axis(float degrees, Vec3 axis) {
        Vec3 a = axis.normalized();
        // Half the angle, because a quaternion acts on both sides of the vector it rotates. The
        // axis need not be unit length, but it must not be zero.
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Roll (z) first, then pitch (x), then yaw (y).
    static Quat euler(float pitch, float yaw, float roll) {
        return angle_axis(yaw, Vec3::up()) * angle_axis(pitch, Vec3::right()) *
               angle_axis(roll, Vec3::forward());
    }
    static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }

    // Euler angles in 0..360 that rebuild this rotation through euler().
    Vec3 euler_angles() const {
        // The matrix formulas below hold only for a unit quaternion.
        Quat q = normalized();
        // Rotation matrix entries needed for the yaw * pitch * roll decomposition.
        float m12 = 2.0f * (q.y * q.z - q.w * q.x);
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        // -m12 is the sine of the pitch; the clamp keeps rounding from handing asin a value
        // outside its range. asin yields -90..90, so after wrapping, the pitch lies in 0..90 or
        // 270..360, and a pitch of 100 comes back as 80 with yaw and roll half a turn away.
        float sx = clamp(-m12, -1.0f, 1.0f);
        float pitch = std::asin(sx);
        float yaw, roll;
        if (std::fabs(sx) < 0.99999f) {
            yaw = std::atan2(m02, m22);
            roll = std::atan2(m10, m11);
        } else { // gimbal lock: fold roll into yaw
            // Within about 0.26 degrees of straight up or down, m02, m22, m10 and m11 approach
            // zero and atan2 on them would be noise. Yaw and roll then turn about the same line,
            // so only their combination is left: euler(90, 30, 10) reads back as (90, 20, 0).
            yaw = std::atan2(-m20, m00);
            roll = 0.0f;
        }
        return {repeat(pitch * kRad2Deg, 360.0f), repeat(yaw * kRad2Deg, 360.0f),
                repeat(roll * kRad2Deg, 360.0f)};
    }

    // Rotation whose forward (Z) is `forward` and whose up is as close to `up` as it can be.
    static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up()) {
        Vec3 f = forward.normalized();
        // A zero forward normalises to zero and has no direction to look in.
        if (f.sqr_length() < kEpsilon) return identity();
        Vec3 r = cross(up, f);
        // `up` is zero or parallel to forward, so it fixes no right axis. World up replaces it, or
        // world right when forward is nearly vertical, so the new cross product cannot vanish.
        if (r.sqr_length() < kEpsilon) r = cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::right(), f);
        r = r.normalized();
        // Already unit length, since f and r are perpendicular unit vectors; crossing again also
        // drops the part of `up` that lies along f.
        Vec3 u = cross(f, r);
        // Matrix with columns r, u, f to quaternion.
        float trace = r.x + u.y + f.z;
        Quat q;
        // Each branch solves first for a component that is large enough, so the division by `s`,
        // four times that component, stays well conditioned. Looking along right gives trace 1 and
        // y = w = 0.707. Looking along back gives trace -1 and takes the u.y branch with s = 4, y
        // = 1, w = 0.
        if (trace > 0.0f) {
            float s = std::sqrt(trace + 1.0f) * 2.0f;
            q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
        } else if (r.x > u.y && r.x > f.z) {
            float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
            q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
        } else if (u.y > f.z) {
            float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
            q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
        } else {
            float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
            q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
        }
        return q.normalized();
    }
    static Quat from_to_rotation(Vec3 from, Vec3 to) {
        Vec3 a = from.normalized(), b = to.normalized();
        float d = dot(a, b);
        if (d > 0.999999f) return identity();
        // Opposite directions: the cross product vanishes and any perpendicular axis will do. The
        // first choice fails when `a` lies along X, and then world up serves.
        if (d < -0.999999f) {
            Vec3 axis = cross(Vec3::right(), a);
            if (axis.sqr_length() < kEpsilon) axis = cross(Vec3::up(), a);
            return angle_axis(180.0f, axis);
        }
        Vec3 c = cross(a, b);
        // The cross product has length sin(angle) and w is 1 + cos(angle), which is in the ratio
        // of the half angle's sine to its cosine, so normalising is enough. At 90 degrees both are
        // 1 and become 0.707. A zero-length input ends up as identity.
        return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
    }
};

inline float dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Angle in degrees between two rotations.
inline float angle(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal. The cut-off below makes angles under about 0.16
    // degrees read as exactly 0.
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}
inline Quat slerp_unclamped(const Quat& a, Quat b, float t) {
    // Both inputs are expected to be unit length, since `d` is used as a cosine.
    float d = dot(a, b);
    if (d < 0.0f) { // take the short way round
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // This also keeps sin(theta), the divisor below, away from zero.
    if (d > 0.9995f) { // nearly parallel: a normalised linear blend is exact enough
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    // For rotations 90 degrees apart theta is 45 degrees, and at t = 0.5 both weights are 0.383 /
    // 0.707 = 0.541. A `t` outside 0..1 continues the turn past the ends.
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                a.w * wa + b.w * wb}
        .normalized();
}
inline Quat slerp(const Quat& a, const Quat& b, float t) { return slerp_unclamped(a, b, clamp01(t)); }
// Cheaper than slerp and follows the same arc, but the turning speed is not constant along it.
inline Quat lerp(const Quat& a, Quat b, float t) {
    t = clamp01(t);
    if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
}
inline Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
    float a = angle(from, to);
    // Also avoids dividing by zero, as angle() returns 0 for nearly equal rotations; the result
    // then snaps to `to`.
    if (a < 1e-4f) return to;
    // The cap at 1 stops at `to`. For rotations 90 degrees apart and a limit of 30, t is 1/3.
    return slerp_unclamped(from, to, std::min(1.0f, max_degrees / a));
}

// Spherical blend of directions (magnitudes blended linearly).
inline Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    float la = a.length(), lb = b.length();
    // A near-zero vector has no direction to turn, so the blend is linear.
    if (la < kEpsilon || lb < kEpsilon) return lerp(a, b, t);
    Quat q = slerp(Quat::identity(), Quat::from_to_rotation(a, b), t);
    // Direction and length are blended apart: halfway from forward * 2 to right * 4 points 45
    // degrees between them with length 3.
    return (q * (a / la)) * (la + (lb - la) * t);
}

// ---- matrices (column-major, column vectors) ----

struct Mat4 {
    // Four columns one after the other, so a translation sits in m[12] to m[14]. The default is
    // the identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    static Mat4 identity() { return Mat4{}; }

    // Scales first, then rotates, then translates. Each of the first three columns is a rotated
    // axis multiplied by its scale, and the fourth is the position.
    static Mat4 trs(Vec3 t, const Quat& r, Vec3 s) {
        Quat q = r.normalized();
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Mat4 o;
        o.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
        o.at(1, 0) = 2 * (xy + wz) * s.x;
        o.at(2, 0) = 2 * (xz - wy) * s.x;
        o.at(0, 1) = 2 * (xy - wz) * s.y;
        o.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
        o.at(2, 1) = 2 * (yz + wx) * s.y;
        o.at(0, 2) = 2 * (xz + wy) * s.z;
        o.at(1, 2) = 2 * (yz - wx) * s.z;
        o.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
        o.at(0, 3) = t.x;
        o.at(1, 3) = t.y;
        o.at(2, 3) = t.z;
        return o;
    }

    // The product applies `b` first, so a parent's matrix goes on the left of its child's.
    Mat4 operator*(const Mat4& b) const {
        Mat4 o;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(r, k) * b.at(k, c);
                o.at(r, c) = s;
            }
        return o;
    }
    Vec3 multiply_point(Vec3 p) const {
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        Vec3 o{at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
               at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
               at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
        // The perspective divide matters only for projections. For affine matrices w is 1 and it
        // is skipped; w = 0 is left undivided to avoid infinities.
        return (w != 0.0f && w != 1.0f) ? o / w : o;
    }
    // For directions and offsets: translation is ignored, while rotation and scale still apply, so
    // the length can change.
    Vec3 multiply_vector(Vec3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }
    // General 4x4 inverse (cofactor expansion); identity when singular.
    Mat4 inverse() const {
        const float* a = m;
        float inv[16];
        // Each entry is a signed 3x3 determinant, stored already transposed, so dividing by `det`
        // completes the inverse.
        inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
                 a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
                 a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
                 a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
                  a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
                 a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
                 a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
                 a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
                  a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
                 a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
                 a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
                  a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
                  a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
                 a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
                 a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
                  a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
                  a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // Reuses four of the cofactors to expand the determinant, so it costs only four more
        // products.
        float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
        // The limit is absolute, not relative to the matrix's scale: a uniform scale of 0.00001
        // has determinant 1e-15 and counts as singular.
        if (std::fabs(det) < 1e-12f) return identity();
        Mat4 o;
        for (int i = 0; i < 16; ++i) o.m[i] = inv[i] / det;
        return o;
    }
};

} // namespace engine
