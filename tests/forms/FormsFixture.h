#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/models/AnnonceSearchModel.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/platform/BackKey.h"
#include "core/platform/ScreenMetrics.h"
#include "core/services/AnnonceSearchService.h"
#include "core/services/SendMailService.h"
#include "core/services/SendMailToFriendService.h"
#include "core/utils/AnnonceUtils.h"
#include "support/MemoryViewStack.h"
#include "support/RecordingGateway.h"
#include "ui/views/SendMailToFriendView.h"
#include "ui/views/SendMailView.h"
#include "ui/views/components/Alerts.h"
#include "ui/views/components/SkinnableAlert.h"
#include "ui/views/components/Toaster.h"
#include "ui/views/mediators/SendMailToFriendViewMediator.h"
#include "ui/views/mediators/SendMailViewMediator.h"
#include "wire/remoting/VoMapping.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>
#include <type_traits>

/// Both mail forms outside any window: a form's view and its mediator with the real mail
/// and city services over the recording gateway, dialogs built by the real skin over an
/// item, the real toasts, and navigation over a view stack in memory on which the form was
/// pushed above the ad's details.
struct FormsRig
{
    static inline const QString GetVilles = QStringLiteral("Search.getVilles");

    /// With the 40 cities scripted as the city list's answer, or none.
    explicit FormsRig(bool withCities = true)
    {
        if (withCities)
            gateway.answer(GetVilles, villes());

        engine.addImportPath(QStringLiteral("qrc:/"));
        alerts.setDefaultParent(&application);
        stack.push(ViewNames::AnnonceDetailsView, {});
        stack.push(ViewNames::SendMailView, {});
    }

    /// The 40 cities, Casablanca and Rabat first, as the gateway lists them.
    static AmfValue villes()
    {
        QList<AmfValue> list;
        for (int id = 1; id <= 40; ++id) {
            const QString name = id == 1   ? QStringLiteral("Casablanca")
                                 : id == 2 ? QStringLiteral("Rabat")
                                           : QStringLiteral("Ville %1").arg(id);
            list.append(VoMapping::toAmf(Ville{QString::number(id), name}));
        }
        return AmfValue::array(std::move(list));
    }

    static AnnoncePtr annonce()
    {
        auto a = std::make_shared<Annonce>();
        a->id = 1042;
        a->title = QStringLiteral("Renault Clio");
        a->prix = QStringLiteral("90 000 DH");
        a->link = QStringLiteral("http://127.0.0.1/annonce/1042.html");
        return a;
    }

    /// The contact form comes on the display with the ad as its data.
    SendMailView &showContact()
    {
        return show<SendMailView>([this](SendMailView *view) {
            return std::make_unique<SendMailViewMediator>(view, dependencies(), contactService,
                                                          annonceSearch, annonceSearchService);
        });
    }
    SendMailToFriendView &showFriend()
    {
        return show<SendMailToFriendView>([this](SendMailToFriendView *view) {
            return std::make_unique<SendMailToFriendViewMediator>(view, dependencies(),
                                                                  friendService);
        });
    }
    template<typename View, typename Factory> View &show(Factory mediatorFor)
    {
        auto *view = new View;
        if constexpr (std::is_same_v<View, SendMailView>)
            view->setVilleCB(new MobileComboBox(view));
        ScreenData data;
        data.annonce = annonce();
        view->setScreenData(data);
        form.reset(view);
        mediator = mediatorFor(view);
        mediator->onRegister();
        return *view;
    }
    /// The form leaves the display.
    void leave()
    {
        mediator->onRemove();
        mediator.reset();
    }

    MailFormMediator::Dependencies dependencies()
    {
        return {appSignals, navigator, alerts, toaster};
    }
    /// The dialogs shown and not yet closed, oldest first.
    QList<SkinnableAlert *> dialogs() const
    {
        return application.findChildren<SkinnableAlert *>(Qt::FindDirectChildrenOnly);
    }
    /// The toasts asked for so far: the one showing, then those waiting.
    QStringList toasts() const
    {
        QStringList all;
        if (toaster.isShowing())
            all.append(toaster.text());
        return all + toaster.pending();
    }
    QStringList mailCalls() const { return gateway.callTexts().filter(QStringLiteral("Mail.")); }

    RecordingGateway gateway;
    ScreenMetrics metrics{480, 240, QSizeF(480, 800), QStringLiteral("AND 6.4.2")};
    AnnonceUtils utils{metrics};
    AppSignals appSignals;
    AnnonceSearchModel annonceSearch{appSignals};
    AnnonceSearchService annonceSearchService{gateway, annonceSearch, utils, appSignals};
    SendMailService contactService{gateway, appSignals};
    SendMailToFriendService friendService{gateway, appSignals};
    MemoryViewStack stack;
    int defaultBackActions = 0;
    BackKey backKey{[this] { ++defaultBackActions; }};
    NavigatorManager navigator{stack, appSignals, &backKey};
    QQmlEngine engine;
    QQuickItem application;
    Alerts alerts{engine, utils, QStringLiteral("AND 6.4.2"), &backKey};
    Toaster toaster{engine, utils};
    std::unique_ptr<MailFormView> form;
    std::unique_ptr<MailFormMediator> mediator;
};
