// Reply forms besides the captured ones: what other gateways of the kind may answer.

#include "support/AmfTestHelpers.h"

#include "wire/amf/FlexMessaging.h"

using namespace Qt::StringLiterals;

namespace {

// Checks how replies are read when they are built by hand instead of captured, and how bytes that
// hold no call are refused as a request. This helper encodes a packet with a single message, and
// the tests pass the bytes to `Flex::decodeReply` or `Flex::decodeRequest`. The table-driven test
// compares the fields of the decoded reply with its row. The others cover picking one answer among
// several by its response URI, and the error texts given when nothing suitable is found.
QByteArray replyPacket(const QString &target, const AmfValue &body, AmfEncoding encoding,
                       quint16 version = 0)
{
    AmfPacket packet;
    packet.version = version;
    packet.messages.append({target, QString(), body, encoding});
    return packet.encode();
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void replyForms_data();
    void replyForms();
    void answerIsPickedByItsResponseUri();
    void requestWithoutCallIsRejected();
};

void TestMessages::replyForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isFault");
    // A row fills either the result or the fault columns and leaves the others null or empty, so
    // values leaking from one side to the other are caught too.
    QTest::addColumn<AmfValue>("result");
    QTest::addColumn<AmfValue>("faultCode");
    QTest::addColumn<QString>("faultString");
    QTest::addColumn<QString>("faultDetail");

    // Integers on purpose: AMF0 has only doubles, so the AMF0 row expects numbers back, whereas
    // the AMF3 row expects this very list.
    const AmfValue list = AmfValue::array({AmfValue::integer(1), AmfValue::integer(2)});
    QTest::newRow("plain AMF0 result")
        << replyPacket(u"/1/onResult"_s, list, AmfEncoding::Amf0) << false
        << AmfValue::array({AmfValue::number(1), AmfValue::number(2)}) << AmfValue() << QString()
        << QString();
    // The packet version and the encoding of a body are set separately. This row covers version 3,
    // the others use version 0.
    QTest::newRow("plain AMF3 result, packet version 3")
        << replyPacket(u"/1/onResult"_s, list, AmfEncoding::Amf3, 3) << false << list << AmfValue()
        << QString() << QString();
    // The result is the `body` member of the acknowledge message, not the message itself; the
    // plain rows above have no such wrapper to remove.
    QTest::newRow("acknowledge in AMF0")
        << replyPacket(u"/1/onResult"_s,
                       AmfValue::typedObject(Flex::AcknowledgeMessageClass,
                                             {member("body", AmfValue::string(u"ok"_s))}),
                       AmfEncoding::Amf0)
        << false << AmfValue::string(u"ok"_s) << AmfValue() << QString() << QString();
    // The code stays an `AmfValue`, so a text code arrives as text, where a captured fault holds a
    // number. The accent checks that the text survives as UTF-8.
    QTest::newRow("AMF3 error message with a text code")
        << replyPacket(u"/1/onStatus"_s,
                       AmfValue::typedObject(
                           Flex::ErrorMessageClass,
                           {member("faultCode", AmfValue::string(u"Server.Processing"_s)),
                            member("faultString", AmfValue::string(u"Méthode inconnue"_s)),
                            member("faultDetail", AmfValue::string(u"line 12"_s))}),
                       AmfEncoding::Amf3)
        << true << AmfValue() << AmfValue::string(u"Server.Processing"_s) << u"Méthode inconnue"_s
        << u"line 12"_s;
    // No class name identifies this object as a fault. `code`, `description` and `details` land in
    // `faultCode`, `faultString` and `faultDetail`. The integer 7 returns as a number because of
    // AMF0, and the number 3.5 becomes the text "3.5" because the detail is a string.
    QTest::newRow("classic AMF0 status object")
        << replyPacket(
               u"/1/onStatus"_s,
               AmfValue::anonymousObject({member("level", AmfValue::string(u"error"_s)),
                                          member("code", AmfValue::integer(7)),
                                          member("description", AmfValue::string(u"échec"_s)),
                                          member("details", AmfValue::number(3.5))}),
               AmfEncoding::Amf0)
        << true << AmfValue() << AmfValue::number(7) << u"échec"_s << u"3.5"_s;
    // A bare string has no members to look up, so it becomes the fault text itself and the code
    // stays null.
    QTest::newRow("status that is only a text")
        << replyPacket(u"/1/onStatus"_s, AmfValue::string(u"refusé"_s), AmfEncoding::Amf0) << true
        << AmfValue() << AmfValue() << u"refusé"_s << QString();
}

void TestMessages::replyForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isFault);
    QFETCH(AmfValue, result);
    QFETCH(AmfValue, faultCode);
    QFETCH(QString, faultString);
    QFETCH(QString, faultDetail);
    QString error;
    const std::optional<Flex::Reply> reply = Flex::decodeReply(bytes, u"/1"_s, &error);
    // Stops the row here with the decoder's message; the lines below dereference the optional.
    QVERIFY2(reply, qPrintable(error));
    QCOMPARE(reply->isFault, isFault);
    QCOMPARE(reply->result, result);
    QCOMPARE(reply->faultCode, faultCode);
    QCOMPARE(reply->faultString, faultString);
    QCOMPARE(reply->faultDetail, faultDetail);
}

void TestMessages::answerIsPickedByItsResponseUri()
{
    AmfPacket packet;
    packet.version = 0;
    // The three answers differ in value, kind and encoding, so taking the wrong one shows. The
    // fault sits in the middle and must not affect its neighbours.
    packet.messages.append({u"/1/onResult"_s, {}, AmfValue::integer(1), AmfEncoding::Amf3});
    packet.messages.append({u"/2/onStatus"_s, {}, AmfValue::string(u"non"_s), AmfEncoding::Amf0});
    packet.messages.append({u"/3/onResult"_s, {}, AmfValue::integer(3), AmfEncoding::Amf3});
    const QByteArray bytes = packet.encode();
    // The wanted answer is the last one, so a decoder that simply took the first message would
    // fail.
    QCOMPARE(Flex::decodeReply(bytes, u"/3"_s)->result, AmfValue::integer(3));
    QVERIFY(Flex::decodeReply(bytes, u"/2"_s)->isFault);
    QString error;
    // Other calls being answered does not help: the lookup fails and the error names the URI that
    // was asked for.
    QVERIFY(!Flex::decodeReply(bytes, u"/4"_s, &error));
    QCOMPARE(error, u"the reply holds no answer to /4"_s);
    // "/1" must not match "/1x/onResult" or be fooled by a prefix.
    QVERIFY(!Flex::decodeReply(replyPacket(u"/11/onResult"_s, AmfValue::null(), AmfEncoding::Amf3),
                               u"/1"_s));
}

void TestMessages::requestWithoutCallIsRejected()
{
    QString error;
    // The packet itself is well formed, but its body is an integer. The error has to name the
    // message class that was expected.
    QVERIFY(!Flex::decodeRequest(replyPacket(u"null"_s, AmfValue::integer(1), AmfEncoding::Amf3),
                                 &error));
    QVERIFY(error.contains(u"RemotingMessage"_s));
    // A packet without messages encodes and decodes, so the refusal must come from the request
    // layer, with its own text.
    AmfPacket empty;
    QVERIFY(!Flex::decodeRequest(empty.encode(), &error));
    QCOMPARE(error, u"request holds no call"_s);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
