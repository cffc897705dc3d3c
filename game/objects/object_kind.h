// The kind codes of the action stage's objects and the motion-state flags of their flags word.
#pragma once

#include <cstdint>

namespace vesk::action::obj {

using ObjectKind = std::int32_t;
inline constexpr ObjectKind KIND_EFFECT = 0x10000;
inline constexpr ObjectKind KIND_PLAYER = 0x10001;
inline constexpr ObjectKind KIND_ENEMY = 0x10002;
inline constexpr ObjectKind KIND_PLAYER_ATTACK = 0x10003;
inline constexpr ObjectKind KIND_ENEMY_ATTACK = 0x10004;
inline constexpr ObjectKind KIND_ITEM = 0x10005;
inline constexpr ObjectKind KIND_SPIRIT = 0x10006;
inline constexpr ObjectKind KIND_RECEIVER = 0x10007;

using MotionFlags = std::uint32_t;
inline constexpr MotionFlags MS_STAND = 0x1;
inline constexpr MotionFlags MS_INVINCIBLE = 0x2;
inline constexpr MotionFlags MS_MOVE = 0x4;
inline constexpr MotionFlags MS_JUMP = 0x8;
inline constexpr MotionFlags MS_SQUAT = 0x10;
inline constexpr MotionFlags MS_DASH = 0x20;
inline constexpr MotionFlags MS_DAMAGE = 0x40;
inline constexpr MotionFlags MS_DOWN = 0x80;
inline constexpr MotionFlags MS_DEAD = 0x100;
inline constexpr MotionFlags MS_PINCH = 0x200;
inline constexpr MotionFlags MS_SOAK = 0x400;
inline constexpr MotionFlags MS_LIBERATION_START = 0x800;
inline constexpr MotionFlags MS_LIBERATION = 0x1000;
inline constexpr MotionFlags MS_HELP = 0x2000;
inline constexpr MotionFlags MS_ATTACK = 0x4000;
inline constexpr MotionFlags MS_DASH_ATTACK = 0x8000;
inline constexpr MotionFlags MS_SKILL = 0x10000;
inline constexpr MotionFlags MS_HEAL = 0x20000;

// Kept when a new flags word is built for standing or jumping.
inline constexpr MotionFlags MS_PERSISTENT = MS_INVINCIBLE | MS_LIBERATION | MS_PINCH | MS_HEAL;

} // namespace vesk::action::obj
