#pragma once

#include "core/framework/Mediator.h"

class CompareView;
class LocalPictures;
class VeloraTracker;

/// Runs the comparison screen: the compared favourites with their pictures from the
/// favourites folder. Nothing here needs the network.
class CompareViewMediator final : public Mediator
{
    Q_OBJECT

public:
    CompareViewMediator(CompareView *view, LocalPictures &pictures, VeloraTracker &tracker);

    void onRegister() override;

private:
    CompareView *m_view;
    LocalPictures &m_pictures;
    VeloraTracker &m_tracker;
};
