/*
 * Drives MeasurementClient against a real HTTP receiver on loopback and checks what arrives there,
 * what stays queued and what reaches the log. A test typically sends events, lets the event loop
 * run inside a QTRY macro until a batch lands or fails, and then reads the receiver's hits and the
 * client's pendingEvents(). Most events carry a running number, so that one list comparison shows
 * loss, duplication and disorder together. Time comes from a ManualClock, which makes session ids,
 * engagement and the age of queued events exact. After a failure the tests call flush() or build a
 * second client on the same queue file instead of waiting for the client's own retry.
 */
#include "analytics/AnalyticsFixture.h"
#include "support/LogCapture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Sends the numbers from `from` up to but not including `to`, so calls such as (0, 30) and (30,
// 40) join without a gap or a repeat.
void sendNumbered(MeasurementClient &client, int from, int to)
{
    for (int n = from; n < to; ++n)
        client.send(u"numbered"_s, {{u"n"_s, n}});
}

// Reads the numbers back in order of arrival. An event without a whole number `n` gives -1, which
// sendNumbered() is not asked to send here, so a comparison with range() fails on it.
QList<int> numbersOf(const QList<QJsonObject> &events)
{
    QList<int> numbers;
    for (const QJsonObject &event : events)
        numbers.append(event.value(u"params"_s).toObject().value(u"n"_s).toInt(-1));
    return numbers;
}

// Takes the same half-open bounds as sendNumbered(), so a test can repeat its arguments: range(30,
// 530) holds 500 numbers, 30 to 529.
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
    // The value is fetched still encoded, because the order matters: a bare '+' becomes a blank
    // first, and only then is %2B decoded to '+'. Decoding first would turn both into blanks. The
    // '+' in the rig's secret makes a client that leaves it unencoded fail.
    QByteArray raw = query.queryItemValue(key, QUrl::FullyEncoded).toLatin1();
    return QUrl::fromPercentEncoding(raw.replace('+', ' '));
}

// These are milliseconds, the unit of advanceMs(). Event times are in microseconds, hence the
// factor 1000 wherever the two meet.
constexpr qint64 Minute = 60'000;
constexpr qint64 Hour = 60 * Minute;

/// What the client stamps on an event: its session, engagement and time.
struct Stamps
{
    qint64 sessionId;
    qint64 engagementMs;
    qint64 timestampMicros;
    bool operator==(const Stamps &) const = default;
};

// Collects the three stamps of each event. A missing or non-numeric stamp reads as -1 and so
// cannot pass for a real one. JSON numbers are read as doubles, which hold whole numbers exactly
// up to 2^53, about 9.0e15.
QList<Stamps> stampsOf(const QList<QJsonObject> &events)
{
    QList<Stamps> stamps;
    for (const QJsonObject &event : events) {
        const QJsonObject params = event.value(u"params"_s).toObject();
        stamps.append({qint64(params.value(u"session_id"_s).toDouble(-1)),
                       qint64(params.value(u"engagement_time_msec"_s).toDouble(-1)),
                       qint64(event.value(u"timestamp_micros"_s).toDouble(-1))});
    }
    return stamps;
}

// QtTest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// Stamps. It makes a failed comparison print the values; the returned array is a new allocation
// that QtTest frees.
char *toString(const Stamps &stamps)
{
    return QTest::toString(u"session %1, engaged %2 ms, at %3 us"_s.arg(stamps.sessionId)
                               .arg(stamps.engagementMs)
                               .arg(stamps.timestampMicros));
}

// A session's id is the time of its first event in whole seconds, the rest cut off by the integer
// division. This is the id of a session that begins before a test moves the clock.
constexpr qint64 startSeconds = ManualClock::DefaultStartMicros / 1'000'000;
} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without that ending, which then runs once per row.
class TestMeasurementClient : public QObject
{
    Q_OBJECT

private slots:
    // Two events sent in one go must share one request, with the identifiers in the query and the
    // events in the JSON body.
    void postsOneBatchWithIdsAndEvents()
    {
        AnalyticsRig rig;
        QVERIFY(rig.start());

        rig.client.send(u"page_view"_s, {{u"page_location"_s, u"/AND240::home"_s}});
        rig.client.send(u"ui_event"_s, {{u"event_category"_s, u"auto-marques"_s}, {u"value"_s, 7}});
        QCOMPARE(rig.receiver.attempts, 0); // nothing leaves while the caller runs

        // The receiver lives in this same thread, so the request can only be sent and answered
        // while QTRY_COMPARE runs the event loop.
        QTRY_COMPARE(rig.receiver.hits.size(), 1);
        const CollectReceiver::Hit &hit = rig.receiver.hits.first();
        QCOMPARE(formValue(hit.query, u"measurement_id"_s), AnalyticsRig::MeasurementId);
        QCOMPARE(formValue(hit.query, u"api_secret"_s), AnalyticsRig::Secret);
        // The secret contains "&mid=y". Left unencoded, it would split off a third query item.
        QCOMPARE(hit.query.queryItems().size(), 2);
        QCOMPARE(hit.contentType, "application/json");
        QCOMPARE(hit.body.value(u"client_id"_s).toString(), rig.client.clientId());
        const qint64 time = ManualClock::DefaultStartMicros;
        // The clock does not move between the two sends, so both events have the same time and
        // session. Their engagement is 1 and not 0, although no time has passed.
        QCOMPARE(
            rig.receiver.events(),
            (QList<QJsonObject>{{{u"name"_s, u"page_view"_s},
                                 {u"params"_s, QJsonObject{{u"page_location"_s, u"/AND240::home"_s},
                                                           {u"session_id"_s, startSeconds},
                                                           {u"engagement_time_msec"_s, 1}}},
                                 {u"timestamp_micros"_s, time}},
                                {{u"name"_s, u"ui_event"_s},
                                 {u"params"_s, QJsonObject{{u"event_category"_s, u"auto-marques"_s},
                                                           {u"value"_s, 7},
                                                           {u"session_id"_s, startSeconds},
                                                           {u"engagement_time_msec"_s, 1}}},
                                 {u"timestamp_micros"_s, time}}}));
        // The receiver has the batch before the client has read the answer.
        QTRY_COMPARE(rig.client.pendingEvents(), 0);
    }

    void stampsSessionEngagementAndTime()
    {
        // A session lasts while events come less than 30 minutes apart; engagement is the
        // time since the previous event of the session.
        AnalyticsRig rig;
        QVERIFY(rig.start());
        const qint64 t0 = ManualClock::DefaultStartMicros;
        const auto sendAfter = [&](qint64 milliseconds, int n) {
            rig.clock.advanceMs(milliseconds);
            rig.client.send(u"numbered"_s, {{u"n"_s, n}});
        };

        // The gaps probe the limit from both sides: exactly 30 minutes keeps event 2 in the first
        // session, one millisecond more puts event 3 into a second one.
        sendAfter(0, 0);
        sendAfter(4'000, 1);
        sendAfter(30 * Minute, 2); // just within the session
        sendAfter(30 * Minute + 1, 3);
        sendAfter(250, 4);

        QTRY_COMPARE(rig.receiver.events().size(), 5);
        // The four advances up to event 3 add up to 0 + 4,000 + 1,800,000 + 1,800,001 = 3,604,001
        // ms, which is 60 minutes and 4,001 ms.
        const qint64 t3 = t0 + (60 * Minute + 4'001) * 1000;
        const qint64 secondSession = t3 / 1'000'000;
        // The first event of each session has engagement 1, the others the gap before them in
        // milliseconds: 4,000, then 30 minutes, then 250.
        QCOMPARE(stampsOf(rig.receiver.events()),
                 (QList<Stamps>{{startSeconds, 1, t0},
                                {startSeconds, 4'000, t0 + 4'000'000},
                                {startSeconds, 30 * Minute, t0 + (30 * Minute + 4'000) * 1000},
                                {secondSession, 1, t3},
                                {secondSession, 250, t3 + 250'000}}));
    }

    void queuedEventsKeepTheirTimeAcrossARestart_data()
    {
        QTest::addColumn<qint64>("restartAfterMs");
        QTest::addColumn<QList<int>>("delivered");
        // The first run's events are two hours apart; the second run reports one more.
        QTest::newRow("ten minutes later") << 10 * Minute << QList<int>{0, 1, 2};
        // At the restart event 0 is 2 + 71 = 73 hours old and event 1 is 71 hours old, so only
        // event 0 is past the limit.
        QTest::newRow("older than 72 hours dropped") << 71 * Hour << QList<int>{1, 2};
    }
    void queuedEventsKeepTheirTimeAcrossARestart()
    {
        QFETCH(qint64, restartAfterMs);
        QFETCH(QList<int>, delivered);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        AnalyticsRig rig;
        const MeasurementClient::Config config =
            rig.config(dir.filePath(u"analytics-queue.json"_s));
        const qint64 t0 = ManualClock::DefaultStartMicros;
        {
            // The receiver is not started yet, so this client fails to deliver. It is destroyed at
            // the end of the block, and the queue file has to carry both events, with their
            // original stamps, to the next client.
            MeasurementClient offline(&rig.network, rig.settings, rig.clock, config);
            offline.send(u"numbered"_s, {{u"n"_s, 0}});
            rig.clock.advanceMs(2 * Hour);
            offline.send(u"numbered"_s, {{u"n"_s, 1}});
            QTRY_VERIFY(offline.isWaitingToRetry());
        }
        rig.clock.advanceMs(restartAfterMs);
        const qint64 restart = rig.clock.nowMicros();
        QVERIFY(rig.start());
        MeasurementClient online(&rig.network, rig.settings, rig.clock, config);
        online.send(u"numbered"_s, {{u"n"_s, 2}});

        QTRY_COMPARE(online.pendingEvents(), 0);
        QCOMPARE(numbersOf(rig.receiver.events()), delivered);
        // Two hours without use end a session; a new run is a new session, however soon.
        const qint64 t1 = t0 + 2 * Hour * 1000;
        // The list is indexed by event number, so the numbers in `delivered` pick out the stamps
        // to expect. Each event opens a session of its own, hence three different ids and an
        // engagement of 1 throughout.
        const QList<Stamps> all{
            {startSeconds, 1, t0}, {t1 / 1'000'000, 1, t1}, {restart / 1'000'000, 1, restart}};
        QList<Stamps> expected;
        for (const int n : delivered)
            expected.append(all[n]);
        QCOMPARE(stampsOf(rig.receiver.events()), expected);
        // Once the queue has been delivered, its file must be gone, or a later run could send the
        // same events again.
        QVERIFY(!QFile::exists(config.queueFile));
    }

    void splitsLongQueuesIntoBatchesOfTwentyFive()
    {
        AnalyticsRig rig;
        QVERIFY(rig.start());

        sendNumbered(rig.client, 0, 60);

        QTRY_COMPARE(rig.receiver.events().size(), 60);
        // 60 events make batches of 25, 25 and 10.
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
        const MeasurementClient::Config config = rig.config();

        QString firstId;
        {
            // The block ends the first run before the second store opens the same file, so the id
            // can only come back from what was written there.
            QSettingsStore settings(file);
            MeasurementClient client(&rig.network, settings, rig.clock, config);
            firstId = client.clientId();
            client.send(u"first"_s, {});
            QTRY_COMPARE(rig.receiver.hits.size(), 1);
        }
        QSettingsStore settings(file);
        MeasurementClient client(&rig.network, settings, rig.clock, config);
        client.send(u"second"_s, {});
        QTRY_COMPARE(rig.receiver.hits.size(), 2);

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
    // In one row nothing listens on the port, in the other the server answers 500. Both must leave
    // the events queued and deliver them in order once the receiver accepts them.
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
        // A closed port never reaches the receiver's counter. With the 500 answer the count stays
        // at 1: neither the 5 events beyond the first batch of 25 nor the 10 sent later started
        // another request.
        QCOMPARE(rig.receiver.attempts, receiverDown ? 0 : 1);
        QCOMPARE(rig.client.pendingEvents(), 40);

        if (receiverDown)
            QVERIFY(rig.start());
        rig.receiver.status = CollectReceiver::StatusCode::NoContent;
        // This sends at once, so the test does not depend on how long the client waits before a
        // retry.
        rig.client.flush();

        QTRY_COMPARE(rig.client.pendingEvents(), 0);
        QCOMPARE(numbersOf(rig.receiver.events()), range(0, 40));
        QVERIFY(!rig.client.isWaitingToRetry());
    }

    // A 400 answer counts as final, unlike a 500: the batch leaves the queue and no retry is
    // planned.
    void dropsABatchTheServerRefuses()
    {
        AnalyticsRig rig;
        rig.receiver.status = CollectReceiver::StatusCode::BadRequest;
        QVERIFY(rig.start());

        sendNumbered(rig.client, 0, 3);
        QTRY_COMPARE(rig.client.pendingEvents(), 0);
        QVERIFY(!rig.client.isWaitingToRetry());

        rig.receiver.status = CollectReceiver::StatusCode::NoContent;
        sendNumbered(rig.client, 3, 4);
        QTRY_COMPARE(rig.receiver.hits.size(), 1);
        // The receiver records only batches it answers with a 2xx status, so the refused one is
        // not among the hits. Finding just event 3 shows that events 0 to 2 were not sent again.
        QCOMPARE(numbersOf(rig.receiver.events()), QList<int>{3});
    }

    // 530 events go in while nothing listens, and the last 500 must survive. The drop has to work
    // both while a batch is on its way and while the client waits to retry.
    void boundedQueueDropsTheOldest()
    {
        AnalyticsRig rig;

        sendNumbered(rig.client, 0, 500);
        rig.client.flush(); // the first batch is on its way while more arrive
        sendNumbered(rig.client, 500, 520);
        QTRY_VERIFY(rig.client.isWaitingToRetry());
        QCOMPARE(rig.client.pendingEvents(), MeasurementClient::MaxQueuedEvents);
        sendNumbered(rig.client, 520, 530); // while waiting to retry
        QCOMPARE(rig.client.pendingEvents(), MeasurementClient::MaxQueuedEvents);

        QVERIFY(rig.start());
        rig.client.flush();
        QTRY_COMPARE(rig.client.pendingEvents(), 0);
        // 530 sent less 500 kept leaves 30 dropped, numbers 0 to 29. They include the whole first
        // batch of 25, although it had already been tried.
        QCOMPARE(numbersOf(rig.receiver.events()), range(30, 530));
    }

    void offlineEventsLeaveAfterARestart()
    {
        // Two runs of the app: the first one offline, stopped with events waiting, more of
        // them than the queue holds; the second one online.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        AnalyticsRig rig;
        // The `data` directory does not exist in the fresh temporary directory, so the client has
        // to create it to save its queue.
        const MeasurementClient::Config config =
            rig.config(dir.filePath(u"data/analytics-queue.json"_s));
        {
            MeasurementClient offline(&rig.network, rig.settings, rig.clock, config);
            sendNumbered(offline, 0, 520);
            QTRY_VERIFY(offline.isWaitingToRetry());
        }
        // The file is read between the two runs: the first client has gone by now, and the second
        // one removes the file once it has delivered the events.
        QFile saved(config.queueFile);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        saved.close();
        // Finding the events first proves that the file has content, so the missing secret below
        // means something.
        QVERIFY(bytes.contains("numbered"));
        const QByteArray encoded = QUrl::toPercentEncoding(AnalyticsRig::Secret);
        QVERIFY(!bytes.contains("s3cr") && !bytes.contains(encoded));

        QVERIFY(rig.start());
        // Nothing is sent or flushed on this client. Loading the saved queue must be enough to
        // start the delivery, here of events 20 to 519.
        MeasurementClient online(&rig.network, rig.settings, rig.clock, config);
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
        ManualClock clock;
        MeasurementClient client(&network, settings, clock,
                                 {endpoint, measurementId, AnalyticsRig::Secret, {}});

        client.send(u"page_view"_s, {});
        // This is checked without running the event loop, so send() itself must discard the event
        // instead of queueing it for a request that cannot be made.
        QCOMPARE(client.pendingEvents(), 0);
        QVERIFY(!client.isWaitingToRetry());
    }

    void logsFailuresNeverTheSecret_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QList<QtMsgType>>("expected");
        // By default only lost events are told; the retries of what is not lost yet are
        // information.
        QTest::newRow("default") << QString() << QList<QtMsgType>{QtWarningMsg};
        QTest::newRow("everything") << u"velora.analytics.info=true"_s
                                    << QList<QtMsgType>{QtInfoMsg, QtInfoMsg, QtWarningMsg};
    }
    void logsFailuresNeverTheSecret()
    {
        // Everything on the sending side; the receiver stands for the remote server, whose own
        // request log sees the query as any collect server's does.
        QFETCH(QString, rules);
        QFETCH(QList<QtMsgType>, expected);
        QList<QtMsgType> types;
        QList<LogCapture::Line> lines;
        {
            // The capture is built before the three rigs and so outlives them, which puts their
            // clients' whole lives, destruction of the rigs aside from the copied lines, under the
            // chosen logging rules.
            LogCapture log(rules);
            AnalyticsRig offline, failing, refusing;
            failing.receiver.status = CollectReceiver::StatusCode::InternalServerError;
            refusing.receiver.status = CollectReceiver::StatusCode::BadRequest;
            QVERIFY(failing.start());
            QVERIFY(refusing.start());
            // Each failure is awaited before the next one starts. That fixes the order of the
            // messages: two kept batches logged as information, then the refused one as a warning.
            offline.client.send(u"page_view"_s, {});
            QTRY_VERIFY(offline.client.isWaitingToRetry());
            failing.client.send(u"page_view"_s, {});
            QTRY_VERIFY(failing.client.isWaitingToRetry());
            refusing.client.send(u"page_view"_s, {});
            QTRY_COMPARE(refusing.client.pendingEvents(), 0);
            // All captured lines are kept for the search for the secret, whatever their category,
            // while only the client's own category counts for the expected types.
            lines = log.lines();
            for (const LogCapture::Line &line : log.of(u"velora.analytics"_s))
                types.append(line.type);
        }

        // The failures above were reported, so the check below looks at real output.
        QCOMPARE(types, expected);
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(AnalyticsRig::Secret));
        for (const LogCapture::Line &line : std::as_const(lines)) {
            QVERIFY2(!line.text.contains(u"s3cr"_s) && !line.text.contains(encoded),
                     qPrintable(line.text));
        }
    }
};

// The client needs an event loop but no GUI, so a core application is enough. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestMeasurementClient)
#include "tst_measurementclient.moc"
