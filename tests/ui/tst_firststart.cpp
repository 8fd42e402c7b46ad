#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "support/LoopbackPort.h"
#include "views/components/AutoMarque.h"
#include "views/components/BonneAffaire.h"

#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

/// The real app started for the first time while its gateway is down: both home panels say
/// so, and once the gateway is up a tap on each panel loads it. A process of its own, as
/// its storage folder must start empty.
class TestFirstStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { AppFixture::failOnQmlWarnings(); }

    void aTapOnAPanelRetriesOnceTheGatewayIsUp()
    {
        constexpr int Timeout = 15000;
        const quint16 port = unusedLoopbackPort();
        AppFixture f({u"--gateway"_s, u"http://127.0.0.1:%1"_s.arg(port)});
        auto *grid = qobject_cast<AutoMarque *>(f.item(u"carousel"_s));
        auto *panel = qobject_cast<BonneAffaire *>(f.item(u"headList"_s));
        QTRY_COMPARE_WITH_TIMEOUT(grid->messagesState(), u"noInternet"_s, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(panel->messagesState(), u"noInternet"_s, Timeout);

        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--port"_s, QString::number(port)}),
                 qPrintable(gateway.errorString()));
        f.click(grid);
        QTRY_COMPARE_WITH_TIMEOUT(gateway.calls(), QStringList{u"Marques.getAllMarques []"_s},
                                  Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(grid->marqueList() && grid->marqueList()->rowCount() == 30,
                                 Timeout);
        QCOMPARE(grid->messagesState(), QString());
        QCOMPARE(panel->messagesState(), u"noInternet"_s);

        f.click(panel);
        QTRY_COMPARE_WITH_TIMEOUT(gateway.calls().filter(u"BonnesAffaires."_s).size(), 1,
                                  Timeout);
        const QAbstractItemModel *deals = panel->scrollingAnnonces()->annoncesList();
        QTRY_VERIFY_WITH_TIMEOUT((deals = panel->scrollingAnnonces()->annoncesList()) &&
                                     deals->rowCount() == 8,
                                 Timeout);
        QCOMPARE(panel->messagesState(), QString());
    }
};

QTEST_MAIN(TestFirstStart)
#include "tst_firststart.moc"
