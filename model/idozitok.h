#pragma once
// The five timers: each id with its period. All game time outside paints
// advances by them.
#include <cstdint>

constexpr std::uint32_t idozito = 1;  // the input, flight and repaint tick
constexpr std::uint32_t idozitoperiodus = 25;

constexpr std::uint32_t alkepvalto = 2;  // the ship's sub-image and turn step
constexpr std::uint32_t alkepvaltoperiodus = 250;

constexpr std::uint32_t jatekosvisszater = 3;  // once: respawn or game over
constexpr std::uint32_t jatekosvisszaterperiodus = 2000;

constexpr std::uint32_t ellcsinalo = 4;  // the enemy spawner
constexpr std::uint32_t ellcsinaloperiodus = 500;

constexpr std::uint32_t jatuzemanyaglevono = 5;  // the fuel-deduction permission
constexpr std::uint32_t jatuzemanyaglevonoperiodus = 500;
