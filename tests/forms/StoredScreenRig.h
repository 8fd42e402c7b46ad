#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/navigation/NavigatorManager.h"
#include "core/services/VeloraTracker.h"
#include "stores/CacheFixture.h"
#include "support/MemoryViewStack.h"
#include "support/RecordingAnalytics.h"

#include <memory>

/// A screen of stored ads (favourites, recently viewed) outside any window, with its
/// mediator, the real `Store` over a fresh storage folder, navigation over a view stack in
/// memory, and a tracker that reports to the recording analytics client.
template<typename View, typename Mediator, typename Store> struct StoredScreenRig
{
    /// The screen comes on the display: a new view and mediator, as each time it shows.
    View &show()
    {
        mediator.reset();
        view = std::make_unique<View>();
        mediator = std::make_unique<Mediator>(
            view.get(),
            typename Mediator::Dependencies{store, folder.pictures, navigator, tracker});
        mediator->onRegister();
        return *view;
    }
    StoreFolder folder;
    Store store{folder.writer, folder.pictures};
    AppSignals appSignals;
    MemoryViewStack stack;
    NavigatorManager navigator{stack, appSignals};
    RecordingAnalytics analytics;
    VeloraTracker tracker{analytics, QStringLiteral("AND 6.4.2"), 240};
    std::unique_ptr<View> view;
    std::unique_ptr<Mediator> mediator;
};
