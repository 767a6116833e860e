#pragma once
// The persistent progress record, guarded by a digest of its own content. Member order
// here is the member order in the save file.

#include <memory>
#include <string>

class SaveData {
public:
    int Level = 1;   // highest level reached in mode 1; gun selection compares guns with it
    int Level2 = 1;  // mode 2
    int level3 = 1;  // mode 3
    int level4 = 1;  // mode 4
    int level5 = 1;  // mode 5
    int Coins = 0;   // reserved: kept in the file, no rule reads it (coins live in preferences)
    int Modes = 2;   // current mode 1..5: which counter a won level advances
    std::string hashOfSaveData; // SHA-256 of the same record with this member empty
    bool Notified = false;      // reserved

    // The current record shared by the whole game. Empty until a scene's first-run
    // initialisation creates it.
    static std::shared_ptr<SaveData> Instance;

    friend bool operator==(const SaveData&, const SaveData&) = default;
};
