/*
 * Checks what VeloraTracker makes of page views and events by sending them through a real
 * MeasurementClient to a loopback receiver and reading the JSON that arrives. Each test calls the
 * tracker once, waits for one event and strips the stamps the client adds, so that what remains to
 * compare is the tracker's own work. Whole objects are compared, which makes a surplus parameter
 * fail as well as a missing one.
 */
#include "analytics/AnalyticsFixture.h"

#include "core/services/VeloraTracker.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

/// A tracker reporting through the real client to a receiver on loopback.
struct TrackerRig : AnalyticsRig
{
    // The base class is built before the members, so the rig's `client` already exists when the
    // tracker is given it. On destruction the tracker goes first.
    explicit TrackerRig(const QString &versionText = u"AND 6.4.2"_s, int densityClass = 240)
        : tracker(client, versionText, densityClass)
    {
    }

    VeloraTracker tracker;
};

class TestVeloraTracker : public QObject
{
    Q_OBJECT

private slots:
    void pageViewPathCarriesPlatformAndDensity_data()
    {
        QTest::addColumn<QString>("versionText");
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("path");
        for (const QString &platform : {u"AND"_s, u"IOS"_s}) {
            for (const int density : {160, 240, 320}) {
                // For "AND 6.4.2", density 240 and page "home" this gives "/AND240::home": the
                // version number does not appear in the path.
                const QString expected = u'/' + platform + QString::number(density) + u"::home";
                QTest::addRow("%s %d", qPrintable(platform), density)
                    << platform + u" 6.4.2"_s << density << u"home"_s << expected;
            }
        }
        QTest::newRow("page name unchanged")
            << u"AND 6.4.2"_s << 240 << u"annonceDetails"_s << u"/AND240::annonceDetails"_s;
        // There is no blank after the platform here, so a tracker that split the text at the first
        // blank would report "/LNX6.4.2160::maSelection" instead.
        QTest::newRow("only the first three characters")
            << u"LNX6.4.2"_s << 160 << u"maSelection"_s << u"/LNX160::maSelection"_s;
    }
    void pageViewPathCarriesPlatformAndDensity()
    {
        QFETCH(QString, versionText);
        QFETCH(int, densityClass);
        QFETCH(QString, pageName);
        QFETCH(QString, path);
        TrackerRig rig(versionText, densityClass);
        QVERIFY(rig.start());

        rig.tracker.trackPageView(pageName);

        QTRY_COMPARE(rig.receiver.events().size(), 1);
        const QJsonObject expected{{u"name"_s, u"page_view"_s},
                                   {u"params"_s, QJsonObject{{u"page_location"_s, path}}}};
        QCOMPARE(CollectReceiver::withoutStamps(rig.receiver.events().first()), expected);
    }

    void eventReportsItsValuesUnchanged_data()
    {
        // An empty optional stands for an argument that is not given. `extraParams` lists the
        // parameters the row must add to the two fixed ones.
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<QJsonObject>("extraParams");
        QTest::newRow("label and value")
            << std::optional(u"annonce_id"_s) << std::optional(2147483647.0)
            << QJsonObject{{u"event_label"_s, u"annonce_id"_s}, {u"value"_s, 2147483647.0}};
        QTest::newRow("address label, fractional value")
            << std::optional(u"https://www.example.ma/annonce/12?x=1&y=é"_s) << std::optional(-12.5)
            << QJsonObject{{u"event_label"_s, u"https://www.example.ma/annonce/12?x=1&y=é"_s},
                           {u"value"_s, -12.5}};
        QTest::newRow("label only") << std::optional(u"marque_id"_s) << std::optional<double>()
                                    << QJsonObject{{u"event_label"_s, u"marque_id"_s}};
        // Zero is a value like any other: it has to be reported, whereas an absent value leaves
        // the parameter out altogether.
        QTest::newRow("value only")
            << std::optional<QString>() << std::optional(0.0) << QJsonObject{{u"value"_s, 0.0}};
        QTest::newRow("neither") << std::optional<QString>() << std::optional<double>()
                                 << QJsonObject{};
    }
    void eventReportsItsValuesUnchanged()
    {
        QFETCH(std::optional<QString>, label);
        QFETCH(std::optional<double>, value);
        QFETCH(QJsonObject, extraParams);
        TrackerRig rig;
        QVERIFY(rig.start());

        // The texts must pass through as they are, with their odd spelling, since the expected
        // parameters below repeat them letter for letter.
        rig.tracker.trackEvent(u"annonceDetails"_s, u"suuprimer-favoris"_s, label, value);

        QTRY_COMPARE(rig.receiver.events().size(), 1);
        QJsonObject params{{u"event_category"_s, u"annonceDetails"_s},
                           {u"event_action"_s, u"suuprimer-favoris"_s}};
        // The row's optional parameters join the category and action, so for "neither" the event
        // must carry exactly those two.
        for (auto it = extraParams.begin(); it != extraParams.end(); ++it)
            params.insert(it.key(), it.value());
        QCOMPARE(CollectReceiver::withoutStamps(rig.receiver.events().first()),
                 (QJsonObject{{u"name"_s, u"ui_event"_s}, {u"params"_s, params}}));
    }
};

// Sending needs an event loop but no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestVeloraTracker)
#include "tst_veloratracker.moc"
