#pragma once

#include "device/DataStorage.h"

/// The application's access to the one storage folder it uses: the private folder.
class StorageService
{
public:
    static void init(const DataStorage::Roots &roots = DataStorage::Roots::fromPlatform())
    {
        DataStorage::init(roots);
    }
    static QString filePrivate() { return DataStorage::filePrivate(); }
};
