/*
 * Drives the measurement client over real HTTP on loopback: events enter through send(), leave in
 * batches once the event loop runs, and are read back from the receiver's recorded hits. The
 * receiver's state picks the outcome: a 2xx status delivers a batch, 500 or a refused connection
 * keeps it for a retry, and 400 drops it. Numbered events turn loss, duplication and reordering
 * into a difference between two lists of integers. Sending is asynchronous, so the tests wait with
 * QTRY macros before they look at the result.
 */
#include "AnalyticsFixture.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// `to` is left out, so calls such as (0, 30) and (30, 40) join without a gap or a repeated number.
void sendNumbered(MeasurementClient &client, int from, int to)
{
    for (int n = from; n < to; ++n)
        client.send(u"numbered"_s, {{u"n"_s, n}});
}

// An event without a number `n` counts as -1, which sendNumbered() does not produce here, so a
// foreign event breaks the comparison instead of passing for 0.
QList<int> numbersOf(const QList<QJsonObject> &events)
{
    QList<int> numbers;
    for (const QJsonObject &event : events)
        numbers.append(event.value(u"params"_s).toObject().value(u"n"_s).toInt(-1));
    return numbers;
}

QList<int> range(int from, int to)
{
    QList<int> numbers;
    for (int n = from; n < to; ++n)
        numbers.append(n);
    return numbers;
}

// How a collect server reads a query value: as a form field, '+' meaning a blank.
QString formValue(const QUrlQuery &query, const QString &key)
{
    // The value is fetched with its escapes intact, and '+' is replaced before the escapes are
    // decoded. In the other order an encoded plus would turn into a blank as well: "a%2Bb" must
    // give "a+b", whereas "a+b" must give "a b".
    QByteArray raw = query.queryItemValue(key, QUrl::FullyEncoded).toLatin1();
    return QUrl::fromPercentEncoding(raw.replace('+', ' '));
}

QStringList capturedMessages;
QtMessageHandler previousHandler = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    capturedMessages.append(QString::fromLatin1(context.category) + u": "_s + message);
    previousHandler(type, context, message);
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data only fills the table that its
// namesake reads with QFETCH.
class TestMeasurementClient : public QObject
{
    Q_OBJECT

private slots:
    void postsOneBatchWithIdsAndEvents()
    {
        AnalyticsRig rig;
        QVERIFY(rig.start());

        rig.client.send(u"page_view"_s, {{u"page_location"_s, u"/AND240::home"_s}});
        rig.client.send(u"ui_event"_s, {{u"event_category"_s, u"auto-marques"_s}, {u"value"_s, 7}});
        QCOMPARE(rig.receiver.attempts, 0); // nothing leaves while the caller runs

        QTRY_COMPARE(rig.receiver.hits.size(), 1);
        const CollectReceiver::Hit &hit = rig.receiver.hits.first();
        QCOMPARE(formValue(hit.query, u"measurement_id"_s), AnalyticsRig::MeasurementId);
        QCOMPARE(formValue(hit.query, u"api_secret"_s), AnalyticsRig::Secret);
        // The secret contains '&' and '='. Left unencoded, they would split it into a third query
        // item.
        QCOMPARE(hit.query.queryItems().size(), 2);
        QCOMPARE(hit.contentType, "application/json");
        QCOMPARE(hit.body.value(u"client_id"_s).toString(), rig.client.clientId());
        QCOMPARE(rig.receiver.events(),
                 (QList<QJsonObject>{
                     {{u"name"_s, u"page_view"_s},
                      {u"params"_s, QJsonObject{{u"page_location"_s, u"/AND240::home"_s}}}},
                     {{u"name"_s, u"ui_event"_s},
                      {u"params"_s,
                       QJsonObject{{u"event_category"_s, u"auto-marques"_s}, {u"value"_s, 7}}}}}));
        // The receiver has the batch before the client has read the answer.
        QTRY_COMPARE(rig.client.pendingEvents(), 0);
    }

    void splitsLongQueuesIntoBatchesOfTwentyFive()
    {
        AnalyticsRig rig;
        QVERIFY(rig.start());

        sendNumbered(rig.client, 0, 60);

        QTRY_COMPARE(rig.receiver.events().size(), 60);
        // 60 events make batches of 25, 25 and 10; the size of the middle one follows from the
        // total and the two checked below.
        QCOMPARE(rig.receiver.hits.size(), 3);
        QCOMPARE(rig.receiver.hits[0].body.value(u"events"_s).toArray().size(), 25);
        QCOMPARE(rig.receiver.hits[2].body.value(u"events"_s).toArray().size(), 10);
        QCOMPARE(numbersOf(rig.receiver.events()), range(0, 60));
    }

    void keepsTheClientIdInTheSettings()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(u"settings.ini"_s);
        AnalyticsRig rig;
        QVERIFY(rig.start());
        const MeasurementClient::Config config{CollectReceiver::endpointAt(rig.port),
                                               AnalyticsRig::MeasurementId,
                                               AnalyticsRig::Secret,
                                               {}};

        QString firstId;
        {
            // The block ends the first run: client and store are destroyed, so the id can reach
            // the second run through the settings file alone.
            QSettingsStore settings(file);
            MeasurementClient client(&rig.network, settings, config);
            firstId = client.clientId();
            client.send(u"first"_s, {});
            QTRY_COMPARE(rig.receiver.hits.size(), 1);
        }
        QSettingsStore settings(file);
        MeasurementClient client(&rig.network, settings, config);
        client.send(u"second"_s, {});
        QTRY_COMPARE(rig.receiver.hits.size(), 2);

        // Two empty ids would be equal too and satisfy the comparisons below.
        QVERIFY(!firstId.isEmpty());
        QCOMPARE(settings.value(MeasurementClient::ClientIdKey).toString(), firstId);
        QCOMPARE(client.clientId(), firstId);
        QCOMPARE(rig.receiver.hits[0].body.value(u"client_id"_s).toString(), firstId);
        QCOMPARE(rig.receiver.hits[1].body.value(u"client_id"_s).toString(), firstId);
        QVERIFY(rig.client.clientId() != firstId); // another device, another id
    }

    void retriesInOrderAfterAFailure_data()
    {
        QTest::addColumn<bool>("receiverDown");
        QTest::newRow("receiver not running") << true;
        QTest::newRow("server error 500") << false;
    }
    void retriesInOrderAfterAFailure()
    {
        QFETCH(bool, receiverDown);
        AnalyticsRig rig;
        if (!receiverDown) {
            rig.receiver.status = CollectReceiver::StatusCode::InternalServerError;
            QVERIFY(rig.start());
        }

        sendNumbered(rig.client, 0, 30);
        QTRY_VERIFY(rig.client.isWaitingToRetry());
        sendNumbered(rig.client, 30, 40); // queued behind the failed batch, not sent ahead of it
        // A refused connection never reaches the handler, hence 0 attempts. With status 500 the
        // single attempt carried the first 25 of the 30 events, and the other 5 were held back
        // behind it.
        QCOMPARE(rig.receiver.attempts, receiverDown ? 0 : 1);
        QCOMPARE(rig.client.pendingEvents(), 40);

        if (receiverDown)
            QVERIFY(rig.start());
        rig.receiver.status = CollectReceiver::StatusCode::NoContent;
        // Flushing by hand keeps the test from sitting out the retry wait.
        rig.client.flush();

        QTRY_COMPARE(rig.client.pendingEvents(), 0);
        QCOMPARE(numbersOf(rig.receiver.events()), range(0, 40));
        QVERIFY(!rig.client.isWaitingToRetry());
    }

    void dropsABatchTheServerRefuses()
    {
        AnalyticsRig rig;
        rig.receiver.status = CollectReceiver::StatusCode::BadRequest;
        QVERIFY(rig.start());

        sendNumbered(rig.client, 0, 3);
        // The receiver answers 400 and records no hit, so an empty queue here means that the batch
        // was given up, not delivered.
        QTRY_COMPARE(rig.client.pendingEvents(), 0);
        QVERIFY(!rig.client.isWaitingToRetry());

        rig.receiver.status = CollectReceiver::StatusCode::NoContent;
        sendNumbered(rig.client, 3, 4);
        QTRY_COMPARE(rig.receiver.hits.size(), 1);
        QCOMPARE(numbersOf(rig.receiver.events()), QList<int>{3});
    }

    void boundedQueueDropsTheOldest()
    {
        AnalyticsRig rig;

        sendNumbered(rig.client, 0, 500);
        rig.client.flush(); // the first batch is on its way while more arrive
        sendNumbered(rig.client, 500, 520);
        QTRY_VERIFY(rig.client.isWaitingToRetry());
        // The queue was full at 500, so the 20 new events push out 0 to 19. Those belong to the
        // first batch, which was already under way, and its failure must not put them back on top
        // of the limit.
        QCOMPARE(rig.client.pendingEvents(), MeasurementClient::MaxQueuedEvents);
        sendNumbered(rig.client, 520, 530); // while waiting to retry
        QCOMPARE(rig.client.pendingEvents(), MeasurementClient::MaxQueuedEvents);

        QVERIFY(rig.start());
        rig.client.flush();
        QTRY_COMPARE(rig.client.pendingEvents(), 0);
        // 530 events went in and the 30 oldest fell out, 20 during the request and 10 during the
        // wait, which leaves 30 to 529.
        QCOMPARE(numbersOf(rig.receiver.events()), range(30, 530));
    }

    void offlineEventsLeaveAfterARestart()
    {
        // Two runs of the app: the first one offline, stopped with events waiting, more of
        // them than the queue holds; the second one online.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        AnalyticsRig rig;
        // The directory "data" does not exist in the fresh temporary directory, so the client has
        // to create it before it can save. The rig's own client has no queue file and stays out of
        // this test.
        const MeasurementClient::Config config{CollectReceiver::endpointAt(rig.port),
                                               AnalyticsRig::MeasurementId, AnalyticsRig::Secret,
                                               dir.filePath(u"data/analytics-queue.json"_s)};
        {
            MeasurementClient offline(&rig.network, rig.settings, config);
            sendNumbered(offline, 0, 520);
            QTRY_VERIFY(offline.isWaitingToRetry());
        }
        QFile saved(config.queueFile);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        saved.close();
        // Finding the event name proves that the file holds the queue in readable form, without
        // which the search for the secret would show nothing.
        QVERIFY(bytes.contains("numbered"));
        const QByteArray encoded = QUrl::toPercentEncoding(AnalyticsRig::Secret);
        QVERIFY(!bytes.contains("s3cr") && !bytes.contains(encoded));

        QVERIFY(rig.start());
        // No send() or flush() follows: creating the client is enough to get the saved events
        // delivered.
        MeasurementClient online(&rig.network, rig.settings, config);
        QTRY_COMPARE(online.pendingEvents(), 0);
        QCOMPARE(numbersOf(rig.receiver.events()), range(20, 520));
        QVERIFY(!QFile::exists(config.queueFile)); // nothing waits any more
    }

    void missingIdentifiersDisableSending_data()
    {
        QTest::addColumn<QUrl>("endpoint");
        QTest::addColumn<QString>("measurementId");
        const QUrl endpoint = CollectReceiver::endpointAt(CollectReceiver::freePort());
        QTest::newRow("no endpoint") << QUrl() << AnalyticsRig::MeasurementId;
        QTest::newRow("no measurement id") << endpoint << QString();
    }
    void missingIdentifiersDisableSending()
    {
        QFETCH(QUrl, endpoint);
        QFETCH(QString, measurementId);
        QNetworkAccessManager network;
        MemorySettingsStore settings;
        MeasurementClient client(&network, settings,
                                 {endpoint, measurementId, AnalyticsRig::Secret, {}});

        client.send(u"page_view"_s, {});
        // Checked right after send(), without waiting: a client that lacks an identifier discards
        // the event in the call itself and does not let it pile up.
        QCOMPARE(client.pendingEvents(), 0);
        QVERIFY(!client.isWaitingToRetry());
    }

    void neverLogsTheSecret()
    {
        // Everything on the sending side; the receiver stands for the remote server, whose own
        // request log sees the query as any collect server's does.
        QLoggingCategory::setFilterRules(u"*.debug=true\nqt.httpserver*=false"_s);
        capturedMessages.clear();
        previousHandler = qInstallMessageHandler(capture);

        // Three rigs, three kinds of failure: a refused connection, a 500 and a 400. Each is
        // expected to be logged once, hence the 3 messages counted below.
        AnalyticsRig offline, failing, refusing;
        failing.receiver.status = CollectReceiver::StatusCode::InternalServerError;
        refusing.receiver.status = CollectReceiver::StatusCode::BadRequest;
        QVERIFY(failing.start());
        QVERIFY(refusing.start());
        for (AnalyticsRig *rig : {&offline, &failing, &refusing})
            rig->client.send(u"page_view"_s, {});
        QTRY_VERIFY(offline.client.isWaitingToRetry() && failing.client.isWaitingToRetry());
        QTRY_COMPARE(refusing.client.pendingEvents(), 0);

        qInstallMessageHandler(previousHandler);
        QLoggingCategory::setFilterRules(QString());

        // The failures above were reported, so the check below looks at real output.
        QCOMPARE(capturedMessages.filter(u"velora.analytics"_s).size(), 3);
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(AnalyticsRig::Secret));
        for (const QString &message : std::as_const(capturedMessages)) {
            QVERIFY2(!message.contains(u"s3cr"_s) && !message.contains(encoded),
                     qPrintable(message));
        }
    }
};

// A core application suffices, as the tests need an event loop but no display. The moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMeasurementClient)
#include "tst_measurementclient.moc"
