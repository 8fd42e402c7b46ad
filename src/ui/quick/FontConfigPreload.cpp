/*
 * Runs FcInit() on a thread that wait() joins; the destructor waits too, since destroying a
 * joinable thread ends the program.
 */
#include "ui/quick/FontConfigPreload.h"

#ifdef VELORA_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontConfigPreload::FontConfigPreload()
{
#ifdef VELORA_WITH_FONTCONFIG
    m_loading = std::thread([] { FcInit(); });
#endif
}

FontConfigPreload::~FontConfigPreload()
{
    wait();
}

void FontConfigPreload::wait()
{
    if (m_loading.joinable())
        m_loading.join();
}
