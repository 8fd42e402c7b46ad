#pragma once

#include "stores/StoreFixture.h"

#include "core/controllers/signals/Signals.h"
#include "core/models/AutoMarqueModel.h"
#include "core/models/BonneAffaireModel.h"
#include "core/platform/ScreenMetrics.h"
#include "core/services/AutoMarqueServices.h"
#include "core/services/BonneAffaireServices.h"
#include "core/services/GatewayCalls.h"
#include "core/services/MaSelectionService.h"
#include "core/utils/AnnonceUtils.h"
#include "support/GatewayProcess.h"
#include "support/RawHttpServer.h"
#include "support/RecordingGateway.h"
#include "wire/remoting/VoMapping.h"

#include <QNetworkReply>
#include <QSignalSpy>

/// One run of the app over a storage folder: a device profile, fresh models and signals, and
/// the three stores calling `gateway`, which must outlive them. A new Start over the same
/// folder is the next run.
struct Start
{
    Start(StoreFolder &folder, Gateway &gateway, int screenWidth = 480)
        : metrics(screenWidth, 240, QSizeF(screenWidth, 800), u"AND 6.4.2"_s),
          marques(gateway, folder.turns, folder.writer, folder.pictures, utils, marqueModel,
                  signals_.autoMarqueErrorSignal),
          deals(gateway, folder.turns, folder.writer, folder.pictures, utils, dealModel,
                signals_.bonneAffairesErrorSignal),
          selection(folder.writer, folder.pictures)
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
    AutoMarqueServices marques;
    BonneAffaireServices deals;
    MaSelectionService selection;
};

/// A picture server on loopback that answers every request with a few bytes naming its
/// path, for stores whose gateway answers come from the recording double.
struct PictureServer
{
    PictureServer()
    {
        server.handler = [this](const RawHttpServer::Request &request) {
            if (missingPictures.contains(request.path))
                return RawHttpServer::Response{404, "no such picture", {}, "text/plain"};
            return RawHttpServer::Response{200,
                                           pictureBytes("picture " + request.path),
                                           {},
                                           "image/png",
                                           pictureDelays.value(request.path)};
        };
    }
    QString base() const { return server.url({}).toString(); }
    /// The paths asked for, in order.
    QStringList requests() const
    {
        QStringList paths;
        for (const RawHttpServer::Request &request : server.requests)
            paths.append(QString::fromLatin1(request.path));
        return paths;
    }

    /// Milliseconds before the answer to a picture path; none by default.
    QHash<QByteArray, int> pictureDelays;
    /// Picture paths answered 404.
    QList<QByteArray> missingPictures;
    RawHttpServer server;
};

/// `count` brands with the ids 1, 2, ..., named "Marque N" (the third "Dacia"), their logos
/// under `base`, as the gateway lists them.
inline AmfValue brandList(int count, const QString &base)
{
    QList<AmfValue> list;
    for (int id = 1; id <= count; ++id) {
        Marque marque;
        marque.id = id;
        marque.name = id == 3 ? u"Dacia"_s : u"Marque %1"_s.arg(id);
        marque.file_logo = base + u"/marques/marque%1.png"_s.arg(id);
        list.append(VoMapping::toAmf(marque));
    }
    return AmfValue::array(std::move(list));
}

/// `count` good deals from the id `first`, each with a thumbnail and two pictures under
/// `base`, the first marked as a good-deal picture and the second not.
inline AmfValue dealList(int first, int count, const QString &base)
{
    QList<AmfValue> list;
    for (int id = first; id < first + count; ++id) {
        const QString photos = base + u"/photos/"_s + QString::number(id);
        Annonce deal;
        deal.id = id;
        deal.title = u"Annonce %1"_s.arg(id);
        deal.prix = u"%1 000 DH"_s.arg(id);
        deal.thumb = photos + u"/thumb.jpg"_s;
        deal.images = {Image{1, photos + u"/1.jpg"_s, true, false},
                       Image{2, photos + u"/2.jpg"_s, false, false}};
        list.append(VoMapping::toAmf(deal));
    }
    return AmfValue::array(std::move(list));
}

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
