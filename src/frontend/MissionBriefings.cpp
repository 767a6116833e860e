/*
 * Looks up a mission's briefing in a fixed table by level number. The table's order is the
 * mapping, so an entry inserted or moved shifts the levels after it. Adjacent literals join into
 * one entry until a comma: a lost comma would merge two briefings and leave the last slot an empty
 * view, with no compile error.
 */
#include "frontend/MissionBriefings.h"

#include <array>

namespace MissionBriefings {
namespace {

// Index 0 is level 1. Keep every space: the trailing ones of levels 4, 7 and 8 are typed too.
constexpr std::array<std::string_view, kLastLevel> kBriefings = {
    "Alpha 1!!  This is your Driving Test pick some passeger and drop them in City so Let's Go.",
    "Commandor!!  This is mission One pick the Army Commandors and Drop them in The Army Base "
    "training Center",
    "Major!!  Enemies Buse are following you in the City  Shoot them and pick Army Cammandor Back "
    "at Army Base.",
    "Attention!! In the Sea Some Enimies Aircarft are flying Be safe and Shoot the Enimies AirCarft "
    "and Drop Army Mens in the other City ",
    "Commandor!!! In the City Enimies Robots are walking freely Be safe and shoot all the robots and "
    "Park the Bus",
    "Commandor!! One of our Army Campu under Robots Control Go their and Shoot them and free the "
    "armys Commandors",
    "OFFICER!! are going other City  but some enimies are in the Army Campu go shoot them and drop "
    "them other City by flying  ",
    "OFFICER!!  pick the army and Drop them in the city Enemies Busses and Enemies Robots are "
    "following you  ",
    "OFFICER!! Enemy Busses , aircarft and Robot are in the city Kills them",
    "Dirver!! You are doing a great job. Pick the armys and drop them at safe point thire are "
    "Enemies in the city shoot them and drop the army force safe.",
    "Colonel!! Never lose hope you can destroy them all.Be confident! Nation'll be proud of you",
    "Colonel!! Great Job you are a real hero. Few more efforts are required",
    "Colonel!! You are trapped and air crafts are comming deffend your power and destroy them all",
    "Colonel!! destruct their whole area show them the power of your Army",
    "Colonel!! Take the revenge hit them hard. One taste of battle they'll never try to look at us "
    "again",
    "Colonel!! Shoot your targets and defend your Glory. Victroy'll be our's",
    "Colonel!! Peace or War they need lessson.Let them show waht we could do",
    "Colonel!!  Because they love to be kicked around rather talks. so lets kick them out",
    "Colonel!! Its your last war win or lose now in your hands. Do your best to save your Nation",
};

} // namespace

// The returned view points into a string literal, so it stays valid for the whole run and callers
// need not copy it.
std::optional<std::string_view> ForLevel(int level) {
    // Both ends are checked before the subtraction is used as an index: level 0 would give -1,
    // which turns into a huge value once cast to an unsigned size.
    if (level < kFirstLevel || level > kLastLevel) return std::nullopt;
    // Level 4 reads index 3, and level 19 the last one, 18.
    return kBriefings[static_cast<std::size_t>(level - kFirstLevel)];
}

} // namespace MissionBriefings
