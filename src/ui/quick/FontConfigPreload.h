#pragma once

#include <thread>

/// Loads the system's font configuration on a thread of its own, started before the
/// application object: parsing it is the larger part of laying out the first text, and it
/// runs meanwhile the application object connects to the display and loads the graphics
/// driver, which takes longer. Qt then finds the configuration loaded. Where fonts are not
/// configured by fontconfig, this does nothing.
class FontConfigPreload
{
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload &) = delete;
    FontConfigPreload &operator=(const FontConfigPreload &) = delete;

    /// Returns once the configuration is loaded. Call it before anything lays out text:
    /// Qt would otherwise load a second configuration of its own meanwhile.
    void wait();

private:
    std::thread m_loading;
};
