#pragma once

#include "StoreFixture.h"

#include "amf/FlexMessaging.h"
#include "controllers/signals/Signals.h"
#include "device/ScreenMetrics.h"
#include "models/AutoMarqueModel.h"
#include "models/BonneAffaireModel.h"
#include "remoting/VoMapping.h"
#include "services/AutoMarqueServices.h"
#include "services/BonneAffaireServices.h"
#include "services/GatewayCalls.h"
#include "services/MaSelectionService.h"
#include "support/GatewayProcess.h"
#include "support/RawHttpServer.h"
#include "utils/AnnonceUtils.h"

#include <QNetworkReply>
#include <QSignalSpy>

/// One run of the app over a storage folder: a device profile, fresh models and signals, and
/// the three stores talking to `endpoint`. A new Start over the same folder is the next run.
struct Start
{
    Start(StoreFolder &folder, const QUrl &endpoint, int screenWidth = 480)
        : metrics(screenWidth, 240, QSizeF(screenWidth, 800), u"AND 6.4.2"_s),
          gateway(&folder.network, endpoint),
          marques(gateway, folder.databaseFile(), folder.pictures, utils, marqueModel,
                  signals_.autoMarqueErrorSignal),
          deals(gateway, folder.databaseFile(), folder.pictures, utils, dealModel,
                signals_.bonneAffairesErrorSignal),
          selection(folder.databaseFile(), folder.pictures)
    {
    }

    ScreenMetrics metrics;
    AnnonceUtils utils{metrics};
    AppSignals signals_;
    AutoMarqueModel marqueModel{signals_.autoMarqueCompleteSignal};
    BonneAffaireModel dealModel{signals_.bonneAffairesCompleteSignal};
    QSignalSpy marquesComplete{&signals_.autoMarqueCompleteSignal, &Signal::dispatched};
    QSignalSpy marquesError{&signals_.autoMarqueErrorSignal, &Signal::dispatched};
    QSignalSpy dealsComplete{&signals_.bonneAffairesCompleteSignal, &Signal::dispatched};
    QSignalSpy dealsError{&signals_.bonneAffairesErrorSignal, &Signal::dispatched};
    GatewayCalls gateway;
    AutoMarqueServices marques;
    BonneAffaireServices deals;
    MaSelectionService selection;
};

/// A gateway on loopback that answers every remoting call with `answer`, as a standard
/// gateway would, and every picture request with a few bytes naming its path: for the
/// answers the demo catalogue never gives (an empty list, no list, hostile URLs).
struct ScriptedGateway
{
    explicit ScriptedGateway(AmfValue first) : answer(std::move(first))
    {
        server.handler = [this](const RawHttpServer::Request &request) {
            if (request.method == "GET") {
                if (missingPictures.contains(request.path))
                    return RawHttpServer::Response{404, "no such picture", {}, "text/plain"};
                return RawHttpServer::Response{200,
                                               "picture " + request.path,
                                               {},
                                               "image/jpeg",
                                               pictureDelays.value(request.path)};
            }
            const auto calls = Flex::decodeRequest(request.body);
            if (!calls || calls->isEmpty())
                return RawHttpServer::Response{400, "not a remoting call"};
            const Flex::IncomingCall &call = calls->constFirst();
            const Flex::ReplyContext context{
                call.responseUri, call.request.messageId, u"scripted"_s, {}, 0};
            const qsizetype index = this->calls() - 1;
            const int delay = callDelays.value(index);
            if (index < faultsFirst)
                return RawHttpServer::Response{
                    200, Flex::encodeFault(context, AmfValue::number(500), u"scripted"_s),
                    RawHttpServer::Ending::ContentLength, "application/x-amf", delay};
            return RawHttpServer::Response{200, Flex::encodeResult(context, answer),
                                           RawHttpServer::Ending::ContentLength,
                                           "application/x-amf", delay};
        };
    }
    QUrl endpoint() const { return server.url(u"/amfphp/gateway.php"_s); }
    QString base() const { return server.url({}).toString(); }
    int calls() const
    {
        return int(
            std::count_if(server.requests.cbegin(), server.requests.cend(),
                          [](const RawHttpServer::Request &r) { return r.method == "POST"; }));
    }

    int pictureRequests() const { return int(server.requests.size()) - calls(); }

    AmfValue answer;
    /// Milliseconds before the answer to a picture path; none by default.
    QHash<QByteArray, int> pictureDelays;
    /// Picture paths answered 404.
    QList<QByteArray> missingPictures;
    /// The first calls answered with a fault.
    int faultsFirst = 0;
    /// Milliseconds before the answer to each call, in the order they came; none by default.
    QList<int> callDelays;
    RawHttpServer server;
};

/// The bytes at `url`, fetched directly.
inline QByteArray download(QNetworkAccessManager &network, const QString &url)
{
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    finished.wait(10000);
    return reply->readAll();
}

/// The calls of `gateway` to `method` so far.
inline QStringList callsTo(GatewayProcess &gateway, const QString &method)
{
    return gateway.calls().filter(method);
}
