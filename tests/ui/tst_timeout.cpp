// The transfer timeout of the real app: a gateway that takes the requests and never answers
// must not keep the home screen loading for ever.

#include "support/AppFixture.h"
#include "support/RawHttpServer.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

class TimeoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aCallNeverAnsweredEndsAsAFault()
    {
        const QTemporaryDir device;
        {
            QSettings settings(device.path() + u"/velora.ini"_s, QSettings::IniFormat);
            settings.setValue(u"service/timeoutMs"_s, 300);
        }
        RawHttpServer server;
        server.handler = [](const RawHttpServer::Request &) {
            return RawHttpServer::Response{
                200, {}, RawHttpServer::Ending::ContentLength, "application/x-amf", 3'600'000};
        };
        AppFixture f({u"--gateway"_s, server.url({}).toString()}, device.path());
        QQuickItem *grid = f.item(u"carousel"_s);
        QQuickItem *deals = f.item(u"headList"_s);
        QTRY_VERIFY(server.requests.size() >= 2); // both panels asked, and get no answer
        QTRY_COMPARE_WITH_TIMEOUT(grid->property("messagesState").toString(), u"noInternet"_s,
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(deals->property("messagesState").toString(), u"noInternet"_s,
                                  10000);
    }
};

QTEST_MAIN(TimeoutTest)
#include "tst_timeout.moc"
