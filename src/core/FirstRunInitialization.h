#pragma once
// Run by every scene's entry script at start-up, so the game works whichever scene the
// process starts in: the first call creates the default save record and loads the save
// file into it, later calls do nothing. It also has the progress saved whenever the app goes
// to the background (device/app_lifecycle.h).

class FirstRunInitialization {
public:
    FirstRunInitialization() = delete;
    static void Run();
};
