#pragma once

#include "core/platform/DataStorage.h"

/// The application's access to the one storage folder it uses: the private folder. The
/// composition root makes it from the command line's storage root and hands it to whoever
/// stores files, so two apps in one process never share a folder.
class StorageService
{
public:
    explicit StorageService(const DataStorage::Roots &roots) : m_storage(roots) {}

    QString filePrivate() const { return m_storage.filePrivate(); }

private:
    DataStorage m_storage;
};
