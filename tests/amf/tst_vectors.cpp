// Bytes captured from a standard gateway: what we decode must be what they hold, types
// included, and what we encode must be what that gateway and a Flex client send.

#include "support/AmfTestHelpers.h"

#include "wire/amf/FlexMessaging.h"

using namespace Qt::StringLiterals;

namespace {

// Compares the codec with captured packets in both directions. Each `.amf` file is decoded and set
// against its `.json` twin, then encoded again and, except for one capture, compared byte for
// byte. Further tests read the captures as Flex replies and requests, rebuild them from their
// parts with fixed ids, and check single values for their exact wire type. The helpers below bring
// packet and fixture to one common form, so that both can be compared as JSON text.
QByteArray vector(const QString &name)
{
    return amfVector(name);
}

/// The packet in the fixtures' JSON form, without the body lengths (the bytes show those).
AmfValue packetAsJsonValue(const AmfPacket &packet)
{
    // The members are listed in the order of the fixtures, because the comparison is made on JSON
    // text, where order counts.
    QList<AmfValue> bodies;
    for (const AmfPacket::Message &m : packet.messages) {
        bodies.append(AmfValue::anonymousObject({
            {u"target"_s, AmfValue::string(m.target)},
            {u"response"_s, AmfValue::string(m.response)},
            {u"value"_s, m.value},
        }));
    }
    // The headers are written as an empty list and not taken from the packet, so a fixture
    // compared with this form must have none either.
    return AmfValue::anonymousObject({
        {u"version"_s, AmfValue::integer(packet.version)},
        {u"headers"_s, AmfValue::array({})},
        {u"bodies"_s, AmfValue::array(bodies)},
    });
}

// The `messageId` of the captured requests, which the captured fault repeats as its
// `correlationId`. The tests for both directions depend on it.
const QString capturedRequestId = u"5A1B7C2E-0D3F-4E5A-9B6C-7D8E9F0A1B2C"_s;

// Everything in a reply that does not come from the result or fault: the response URI, the
// request's id, two further ids and the time. They are fixed to the captured values, since fresh
// ones would change the bytes. The fields are filled by position, so their order matters.
Flex::ReplyContext capturedReplyContext()
{
    return {u"/1"_s, capturedRequestId, u"26B2D565-1E85-CB49-C290-000032C32840"_s,
            u"3560FA12-80EB-2F88-4AFF-0000106661C4"_s, 179801856800.0};
}

/// A fixture's JSON with the lengths of its bodies left out.
AmfValue withoutLengths(const AmfValue &fixture)
{
    QList<AmfValue> bodies;
    for (const AmfValue &body : fixture.value(u"bodies").elements()) {
        // A copy, because the fixture is const. Removing one member keeps the others in order,
        // which the text comparison needs.
        QList<AmfMember> members = body.members();
        members.removeIf([](const AmfMember &m) { return m.name == u"length"_s; });
        bodies.append(AmfValue::anonymousObject(members));
    }
    return AmfValue::anonymousObject({
        {u"version"_s, fixture.value(u"version")},
        {u"headers"_s, fixture.value(u"headers")},
        {u"bodies"_s, AmfValue::array(bodies)},
    });
}

} // namespace

class TestVectors : public QObject
{
    Q_OBJECT

private slots:
    void decodesAsCaptured_data();
    void decodesAsCaptured();
    void replies_data();
    void replies();
    void requestsDecode_data();
    void requestsDecode();
    void requestEncodesAsCaptured_data();
    void requestEncodesAsCaptured();
    void gatewayRepliesEncodeAsCaptured_data();
    void gatewayRepliesEncodeAsCaptured();
    void recordsKeepWireTypes();
};

void TestVectors::decodesAsCaptured_data()
{
    QTest::addColumn<QString>("name");
    // False turns off only the byte comparison; the row must still decode to its JSON and survive
    // a second round trip.
    QTest::addColumn<bool>("sameBytes");
    for (const char *name : {"req_getNewAnnonces", "req_getNewAnnonces_end",
                             "resp_contacterAnnonceur_true", "resp_fault", "resp_getNewAnnonces",
                             "resp_getNewAnnonces_end", "resp_ping", "resp_search_getAllMarques"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // The peer writes the string "2" inline although it is in its table already (it came
    // from an integer PHP key); we send a reference, which is just as valid.
    QTest::newRow("resp_types") << u"resp_types"_s << false;
}

// Every capture decodes to its JSON (member order, 42 vs 42.0) and encodes back to its bytes.
void TestVectors::decodesAsCaptured()
{
    QFETCH(QString, name);
    QFETCH(bool, sameBytes);
    const QByteArray bytes = vector(name + u".amf"_s);
    QString error;
    const std::optional<AmfPacket> packet = AmfPacket::decode(bytes, &error);
    QVERIFY2(packet, qPrintable(error));

    const std::optional<AmfValue> expected = Amf::fromJson(vector(name + u".json"_s), &error);
    QVERIFY2(expected, qPrintable(error));
    // Comparing text rather than values makes a changed member order or number type visible, and a
    // failure shows both sides.
    QCOMPARE(Amf::toJson(packetAsJsonValue(*packet)), Amf::toJson(withoutLengths(*expected)));

    // Same references, same traits, same lengths: byte for byte what the peer sent.
    const QByteArray encoded = packet->encode();
    // This pins the choices that leave the meaning unchanged, such as sending a reference or
    // repeating a value inline.
    if (sameBytes)
        QCOMPARE(encoded, bytes);
    // For the row with other bytes this is the proof that the encoding still means the same.
    const std::optional<AmfPacket> again = AmfPacket::decode(encoded);
    QVERIFY(again);
    QCOMPARE(Amf::toJson(packetAsJsonValue(*again)), Amf::toJson(packetAsJsonValue(*packet)));
}

void TestVectors::replies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isFault");
    // Expected results are JSON text, which lets true, an empty list and null share one column.
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("contact sent") << u"resp_contacterAnnonceur_true"_s << false
                                  << QByteArray("true");
    QTest::newRow("end of list") << u"resp_getNewAnnonces_end"_s << false << QByteArray("[]");
    QTest::newRow("ping") << u"resp_ping"_s << false << QByteArray("null");
    // A fault has no result, hence null, the same as the ping; only `isFault` tells the two apart.
    QTest::newRow("fault") << u"resp_fault"_s << true << QByteArray("null");
}

void TestVectors::replies()
{
    QFETCH(QString, name);
    QFETCH(bool, isFault);
    QFETCH(QByteArray, result);
    QString error;
    const std::optional<Flex::Reply> reply =
        Flex::decodeReply(vector(name + u".amf"_s), u"/1"_s, &error);
    QVERIFY2(reply, qPrintable(error));
    QCOMPARE(reply->isFault, isFault);
    QCOMPARE(Amf::toJson(reply->result, false), result);
    // The expected values are written here and not in the table because a single row is a fault.
    // The code is a number, and the empty detail must come out as an empty string.
    if (isFault) {
        QCOMPARE(reply->faultCode, AmfValue::number(42));
        QCOMPARE(reply->faultString, u"Panne du serveur de test"_s);
        QCOMPARE(reply->faultDetail, QString());
        QCOMPARE(reply->correlationId, capturedRequestId);
    }
    // An answer to another call of the client is no answer to this one.
    QVERIFY(!Flex::decodeReply(vector(name + u".amf"_s), u"/2"_s, &error));
    QVERIFY(error.contains(u"/2"_s));
}

void TestVectors::requestsDecode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<AmfValue>>("arguments");
    // The number of arguments differs between the rows: the later page carries a second integer,
    // and both must keep their order.
    QTest::newRow("first page") << u"req_getNewAnnonces"_s
                                << QList<AmfValue>{AmfValue::integer(14)};
    QTest::newRow("later page") << u"req_getNewAnnonces_end"_s
                                << QList<AmfValue>{AmfValue::integer(14), AmfValue::integer(1001)};
}

void TestVectors::requestsDecode()
{
    QFETCH(QString, name);
    QFETCH(QList<AmfValue>, arguments);
    QString error;
    const auto calls = Flex::decodeRequest(vector(name + u".amf"_s), &error);
    QVERIFY2(calls, qPrintable(error));
    // Checked before `first()`, which needs a list that is not empty.
    QCOMPARE(calls->size(), 1);
    const Flex::IncomingCall &call = calls->first();
    QCOMPARE(call.responseUri, u"/1"_s);
    QCOMPARE(call.request.destination, u"amfphp2"_s);
    QCOMPARE(call.request.source, u"Nouvelles"_s);
    QCOMPARE(call.request.operation, u"getNewAnnonces"_s);
    QCOMPARE(call.request.arguments, arguments);
    QCOMPARE(call.request.messageId, capturedRequestId);
    QCOMPARE(call.request.endpoint, u"my-amf"_s);
    QCOMPARE(call.request.dsId, u"nil"_s);
    // The client has no id yet in these captures, and that must be read as null.
    QVERIFY(call.request.clientId.isNull());
}

void TestVectors::requestEncodesAsCaptured_data()
{
    // The same rows serve both directions: what decoding must yield there is the input to encoding
    // here.
    requestsDecode_data();
}

void TestVectors::requestEncodesAsCaptured()
{
    QFETCH(QString, name);
    QFETCH(QList<AmfValue>, arguments);
    Flex::Request request;
    request.source = u"Nouvelles"_s;
    request.operation = u"getNewAnnonces"_s;
    request.arguments = arguments;
    request.messageId = capturedRequestId;
    // Destination, endpoint and the remaining fields are not set, so this also pins the defaults
    // of `Flex::Request`: changing one breaks the byte comparison. The 1 becomes the response URI
    // "/1".
    QCOMPARE(Flex::encodeRequest(request, 1), vector(name + u".amf"_s));

    // A live call differs only in its id and clock, and still reads back as sent.
    request.messageId = Flex::newMessageId();
    // The time ends in odd milliseconds. It is far below 2^53, so a double holds it exactly and an
    // equal value must come back.
    request.timestamp = 1717243200123.0;
    const auto calls = Flex::decodeRequest(Flex::encodeRequest(request, 7));
    QVERIFY(calls);
    // Another call number than above, to show that the URI follows the argument.
    QCOMPARE(calls->first().responseUri, u"/7"_s);
    QCOMPARE(calls->first().request.messageId, request.messageId);
    QCOMPARE(calls->first().request.timestamp, request.timestamp);
    QCOMPARE(calls->first().request.arguments, arguments);
}

void TestVectors::gatewayRepliesEncodeAsCaptured_data()
{
    QTest::addColumn<QString>("name");
    // Each row needs a capture made with the ids and time of `capturedReplyContext()`, otherwise
    // the bytes cannot match.
    QTest::newRow("result true") << u"resp_contacterAnnonceur_true"_s;
    QTest::newRow("empty list") << u"resp_getNewAnnonces_end"_s;
    QTest::newRow("25 ads") << u"resp_getNewAnnonces"_s;
    QTest::newRow("brands") << u"resp_search_getAllMarques"_s;
    QTest::newRow("fault") << u"resp_fault"_s;
}

// The demo gateway answers with the same bytes as a standard one.
void TestVectors::gatewayRepliesEncodeAsCaptured()
{
    QFETCH(QString, name);
    const QByteArray bytes = vector(name + u".amf"_s);
    const std::optional<Flex::Reply> reply = Flex::decodeReply(bytes, u"/1"_s);
    QVERIFY(reply);
    // Only the fault fields or the result are taken from the decoded reply; the envelope is built
    // anew. Equal bytes therefore show that decoding kept class names, member order and number
    // types.
    const QByteArray encoded = reply->isFault
                                   ? Flex::encodeFault(capturedReplyContext(), reply->faultCode,
                                                       reply->faultString, reply->faultDetail)
                                   : Flex::encodeResult(capturedReplyContext(), reply->result);
    QCOMPARE(encoded, bytes);
}

void TestVectors::recordsKeepWireTypes()
{
    const std::optional<Flex::Reply> reply =
        Flex::decodeReply(vector(u"resp_getNewAnnonces.amf"_s), u"/1"_s);
    QVERIFY(reply);
    // The reference points into `reply`, which lives until the end of the test.
    const QList<AmfValue> &ads = reply->result.elements();
    QCOMPARE(ads.size(), 25);
    const AmfValue &first = ads.first();
    QCOMPARE(first.className(), u"vo.Annonce"_s);
    QVERIFY(!first.isDynamic());
    // The class is not dynamic, so its members are exactly the sealed ones declared in its traits.
    QCOMPARE(first.sealedCount(), first.members().size());
    // The three types must stay apart: an integer id, a real boolean, and a year sent as text that
    // must not turn into a number.
    QCOMPARE(first.value(u"id"), AmfValue::integer(1060));
    QCOMPARE(first.value(u"is_vendu"), AmfValue::boolean(false));
    QCOMPARE(first.value(u"annee"), AmfValue::string(u"2015"_s));
    QCOMPARE(first.value(u"images").elements().size(), 4);
    QCOMPARE(first.value(u"images").elements()[1].value(u"source"),
             AmfValue::string(u"http://img.peer.invalid/photos/1060_2.jpg"_s));
    // Traits sent by reference give the same member order as the inline ones.
    QCOMPARE(ads.last().members().size(), first.members().size());
    // The sizes were compared just before, so the index is valid in both lists.
    for (qsizetype i = 0; i < first.members().size(); ++i)
        QCOMPARE(ads.last().members()[i].name, first.members()[i].name);

    // A copy, not a reference: the reply is a temporary that ends with this statement.
    const AmfValue types = Flex::decodeReply(vector(u"resp_types.amf"_s), u"/1"_s)->result;
    QCOMPARE(types.value(u"int28max"), AmfValue::integer(AmfValue::IntegerMax));
    // AMF3 integers have 29 bits with sign, from -268435456 to 268435455. One above the maximum no
    // longer fits and travels as a double.
    QCOMPARE(types.value(u"int28maxPlus1"), AmfValue::number(268435456.0));
    QCOMPARE(types.value(u"intNeg28min"), AmfValue::integer(AmfValue::IntegerMin));
    // A whole value sent as a double stays a number and is not narrowed to the integer 3.
    QCOMPARE(types.value(u"floatWhole"), AmfValue::number(3.0));
    QCOMPARE(types.value(u"utf8"), AmfValue::string(u"Fès é ç à"_s));
    // An object reference is the very object read before.
    QVERIFY(types.value(u"sameObject2").isSameContainer(types.value(u"sameObject1")));
    // One array with both parts: `elements()` gives the dense one, while `value()` finds the entry
    // stored under a key.
    QCOMPARE(types.value(u"mixed").elements(), QList<AmfValue>{AmfValue::string(u"a"_s)});
    QCOMPARE(types.value(u"mixed").value(u"k"), AmfValue::string(u"v"_s));
}

QTEST_GUILESS_MAIN(TestVectors)
#include "tst_vectors.moc"
