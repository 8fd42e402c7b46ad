// The transfer timeout of the real app: a gateway or a picture server that takes the requests
// and never answers must not keep the home screen loading for ever.

#include "core/services/LocalPictures.h"
#include "support/AppFixture.h"
#include "support/RawHttpServer.h"
#include "ui/MainContext.h"
#include "wire/amf/FlexMessaging.h"
#include "wire/remoting/VoMapping.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

class TimeoutTest : public QObject
{
    Q_OBJECT

    // One device for every test, whose settings shorten the transfer timeout.
    const QTemporaryDir m_device;

private Q_SLOTS:
    void initTestCase()
    {
        QSettings settings(m_device.path() + u"/velora.ini"_s, QSettings::IniFormat);
        settings.setValue(u"service/timeoutMs"_s, 300);
    }

    void aCallNeverAnsweredEndsAsAFault()
    {
        RawHttpServer server;
        server.handler = [](const RawHttpServer::Request &) {
            return RawHttpServer::Response{
                200, {}, RawHttpServer::Ending::ContentLength, "application/x-amf", 3'600'000};
        };
        AppFixture f({u"--gateway"_s, server.url({}).toString()}, m_device.path());
        QQuickItem *grid = f.item(u"carousel"_s);
        QQuickItem *deals = f.item(u"headList"_s);
        QTRY_VERIFY(server.requests.size() >= 2); // both panels asked, and get no answer
        QTRY_COMPARE_WITH_TIMEOUT(grid->property("messagesState").toString(), u"noInternet"_s,
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(deals->property("messagesState").toString(), u"noInternet"_s,
                                  10000);
    }

    void aPictureNeverSentEndsAsAFault()
    {
        // The calls are answered at once: one brand whose logo the server never sends.
        RawHttpServer server;
        server.handler = [&server](const RawHttpServer::Request &request) {
            if (request.method == "GET") {
                return RawHttpServer::Response{
                    200, {}, RawHttpServer::Ending::ContentLength, "image/png", 3'600'000};
            }
            const Flex::IncomingCall call = Flex::decodeRequest(request.body)->constFirst();
            QList<AmfValue> records;
            if (call.request.operation == u"getAllMarques"_s) {
                Marque marque;
                marque.id = 3;
                marque.name = u"Dacia"_s;
                marque.file_logo = server.url(u"/marques/dacia.png"_s).toString();
                records.append(VoMapping::toAmf(marque));
            }
            return RawHttpServer::Response{
                200, Flex::encodeResult({call.responseUri, call.request.messageId, {}, {}, 0},
                                        AmfValue::array(records))};
        };
        AppFixture f({u"--gateway"_s, server.url({}).toString()}, m_device.path());
        LocalPictures &pictures = f.app().context().localPictures();
        QTRY_VERIFY(std::any_of(server.requests.cbegin(), server.requests.cend(),
                                [](const auto &request) { return request.method == "GET"; }));
        QTRY_COMPARE_WITH_TIMEOUT(pictures.pendingDownloads(), 0, 10000);
    }
};

QTEST_MAIN(TimeoutTest)
#include "tst_timeout.moc"
