/*
 * Gives the static pointer its one definition, shared by all includers.
 */
#include "core/SaveData.h"

std::shared_ptr<SaveData> SaveData::Instance;
