#pragma once
// Whole-game scenes through the scripted platform: a script in, the state
// lines and the event traces out.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

struct Jelenet {
    int status = 0;
    std::string err;
    std::vector<nlohmann::json> allapotok;            // one per `state`
    std::vector<std::vector<std::string>> esemenyek;  // one per `events`
    std::vector<std::string> pixelek;                 // one per `pixel`

    const nlohmann::json& utolso() const { return allapotok.back(); }
};

// A game on a 640 x 480 desktop with nothing in the ship's way: the ship at
// (320, 240) facing right, a full tank, three lives, no enemies, no mines.
extern const std::string uresjatek;

// A fresh working directory for the program, for as long as it lives: the
// files the game reads from the working directory are made in it.
class Munkamappa {
  public:
    Munkamappa();
    ~Munkamappa();
    Munkamappa(const Munkamappa&) = delete;
    Munkamappa& operator=(const Munkamappa&) = delete;

  private:
    std::string elozo_;
    std::string mappa_;
};

// A 24-bit bitmap file of one colour (0x00RRGGBB) in the working directory.
void kepfajl(const std::string& nev, int w, int h, unsigned szin);

// Runs the script; a script that the simulator refuses fails the test.
Jelenet jelenet(std::string_view script);

// How many lines of a trace are exactly `sor`.
int hanyszor(const std::vector<std::string>& esemenyek, std::string_view sor);
