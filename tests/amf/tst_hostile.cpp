// Bytes from the network are hostile until decoded: every malformed input must end in a clean
// error, quickly, without a crash and without allocating more than the input can justify.

#include "support/AmfTestHelpers.h"

#include "wire/amf/FlexMessaging.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

// Feeds damaged and contradictory bytes to the AMF3, AMF0 and packet decoders and checks that each
// refusal carries an error text. The captured packets named here are cut at every offset and
// randomly edited, while hand-written byte strings target one rule apiece, with `nested` and
// `referenceChain` building the deep or explosive ones. A further test probes the limits from both
// sides, so that tightening them by mistake fails as surely as loosening them. The tests share no
// state beyond this list and the row-filling function that two of them use.
const char *const capturedVectors[] = {
    "req_getNewAnnonces.amf", "req_getNewAnnonces_end.amf",    "resp_contacterAnnonceur_true.amf",
    "resp_fault.amf",         "resp_getNewAnnonces.amf",       "resp_getNewAnnonces_end.amf",
    "resp_ping.amf",          "resp_search_getAllMarques.amf", "resp_types.amf",
};

/// `times` copies of a value's opening bytes, closed by a null.
QByteArray nested(const char *hexUnit, int times, const char *closing = "01")
{
    // With unit 090301 and two copies the bytes are 09 03 01 09 03 01 01: an array of one element,
    // whose element is an array of one element, which is null. AMF0 callers pass 05 as the closing
    // byte, since null has another marker there.
    return QByteArray(QByteArray::fromHex(hexUnit).repeated(times) + QByteArray::fromHex(closing));
}

QByteArray u29(int value) // values below 2^14 are enough here
{
    // The high bit of a byte announces another one, and each of these bytes carries seven bits of
    // value. So 201 becomes 81 49: 201 >> 7 is 1, and the low seven bits are 73. From 2^14 on the
    // first byte would lose bits.
    QByteArray b;
    if (value >= 0x80)
        b += char(0x80 | (value >> 7));
    b += char(value & 0x7f);
    return b;
}

/// [e0, e1, ...] where e0 = [] and each next element refers to the one before `refs` times.
QByteArray referenceChain(int length, int refs)
{
    // The low bit 1 marks an inline array, the bits above it give the count, and 01 is the empty
    // key that ends the associative part. This outer array takes object index 0, which is why e0
    // gets index 1.
    QByteArray b = QByteArray::fromHex("09") % u29((length << 1) | 1) % QByteArray::fromHex("01");
    b += QByteArray::fromHex("090101"); // e0, object index 1
    for (int i = 1; i < length; ++i) {
        // For length 3 and two references, e1 is 09 05 01 09 02 09 02: two elements, both pointing
        // at index 1. Its expanded size is 1 + 2 * 1 = 3 and that of e2 is 1 + 2 * 3 = 7, so size
        // doubles per step while the bytes grow linearly. With one reference only the depth grows,
        // by one per step.
        b += QByteArray::fromHex("09") + u29((refs << 1) | 1) + QByteArray::fromHex("01");
        for (int r = 0; r < refs; ++r)
            b += QByteArray::fromHex("09") + u29(i << 1); // e(i-1) has object index i
    }
    return b;
}

} // namespace

// Qt Test runs the private slots as tests, and calls a slot ending in `_data` beforehand to fill
// the rows of its namesake. Renaming one of a pair therefore means renaming the other.
class TestHostile : public QObject
{
    Q_OBJECT

private slots:
    void truncatedAtEveryOffset_data();
    void truncatedAtEveryOffset();
    void rejected_data();
    void rejected();
    void limitsHoldUpToTheBound();
    void mutatedCapturesNeverCrash_data();
    void mutatedCapturesNeverCrash();
};

void TestHostile::truncatedAtEveryOffset_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : capturedVectors)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestHostile::truncatedAtEveryOffset()
{
    QFETCH(QString, name);
    const QByteArray bytes = amfVector(name);
    // The loop stops one byte short of the full packet, because only a proper prefix has to fail.
    // Length 0 is included.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        QString error;
        // The view borrows from `bytes`, so no copy is made per offset.
        const QByteArrayView prefix(bytes.constData(), length);
        if (AmfPacket::decode(prefix, &error))
            QFAIL(qPrintable(
                u"a packet cut at %1 of %2 bytes decoded"_s.arg(length).arg(bytes.size())));
        QVERIFY(!error.isEmpty());
        // The message layer on top must refuse the same prefix too, not just the packet decoder.
        QVERIFY(!Flex::decodeReply(prefix, u"/1"_s));
    }
}

namespace {

// Selects the decoder that `rejected` hands a row's bytes to.
enum class Layer
{
    Amf3,
    Amf0,
    Packet
};

} // namespace

void TestHostile::rejected_data()
{
    QTest::addColumn<Layer>("layer");
    QTest::addColumn<QByteArray>("bytes");
    // Holds only a fragment of the expected message. It has to be specific enough to show that the
    // intended check fired and not some earlier one.
    QTest::addColumn<QString>("error");
    QTest::newRow("AMF3: empty") << Layer::Amf3 << QByteArray() << u"truncated"_s;
    // ff ff ff ff is the largest 29-bit value; without its inline bit it declares a string of 2^28
    // - 1 bytes, and none follow.
    QTest::newRow("AMF3: string longer than the data")
        << Layer::Amf3 << QByteArray::fromHex("06ffffffff") << u"truncated"_s;
    QTest::newRow("AMF3: byte array longer than the data")
        << Layer::Amf3 << QByteArray::fromHex("0cffffff7f00") << u"truncated"_s;
    // A count is compared with the bytes left before elements are read, hence "exceeds" where a
    // string gives "truncated".
    QTest::newRow("AMF3: array count beyond the data")
        << Layer::Amf3 << QByteArray::fromHex("09ffffffff01") << u"exceeds"_s;
    // The low four bits are flags, so the sealed count is 2^25 - 1. The externalizable flag is set
    // as well, yet the count is what must be reported.
    QTest::newRow("AMF3: sealed count beyond the data")
        << Layer::Amf3 << QByteArray::fromHex("0affffffff01") << u"exceeds"_s;
    QTest::newRow("AMF3: vector<int> count beyond the data")
        << Layer::Amf3 << QByteArray::fromHex("0dffffffff00") << u"exceeds"_s;
    // 05 declares two doubles, which need sixteen bytes; fewer follow the fixed flag.
    QTest::newRow("AMF3: vector<double> count beyond the data")
        << Layer::Amf3 << QByteArray::fromHex("0f05000000000000000000") << u"exceeds"_s;
    QTest::newRow("AMF3: vector<object> count beyond the data")
        << Layer::Amf3 << QByteArray::fromHex("10ffffffff0001") << u"exceeds"_s;
    QTest::newRow("AMF3: dictionary count beyond the data")
        << Layer::Amf3 << QByteArray::fromHex("11ffffffff00") << u"exceeds"_s;
    // The low bit of 02 is 0, so this is a reference to index 1, while the string table is still
    // empty.
    QTest::newRow("AMF3: bad string reference")
        << Layer::Amf3 << QByteArray::fromHex("0602") << u"bad string reference"_s;
    QTest::newRow("AMF3: bad object reference")
        << Layer::Amf3 << QByteArray::fromHex("0a02") << u"bad object reference"_s;
    // Dates share the object table, which is why the message speaks of an object.
    QTest::newRow("AMF3: bad date reference")
        << Layer::Amf3 << QByteArray::fromHex("0800") << u"bad object reference"_s;
    // 05 ends in the bits 01: an inline object whose traits are a reference, here to index 5 >> 2
    // = 1.
    QTest::newRow("AMF3: bad traits reference")
        << Layer::Amf3 << QByteArray::fromHex("0a05") << u"bad traits reference"_s;
    // The element 09 00 refers to object index 0, the array still being read. Such a loop would
    // have no finite depth or size.
    QTest::newRow("AMF3: array holding itself")
        << Layer::Amf3 << QByteArray::fromHex("0903010900") << u"loop"_s;
    QTest::newRow("AMF3: object holding itself")
        << Layer::Amf3 << QByteArray::fromHex("0a0b0103610a0001") << u"loop"_s;
    QTest::newRow("AMF3: deep nesting") << Layer::Amf3 << nested("090301", 100) << u"nesting"_s;
    QTest::newRow("AMF3: deep object nesting")
        << Layer::Amf3 << nested("0a0b010361", 100) << u"nesting"_s;
    // Each array refers twice to the previous one: 2^n values from a few bytes.
    QTest::newRow("AMF3: reference bomb") << Layer::Amf3 << referenceChain(40, 2) << u"expands"_s;
    // Each array wraps the previous one by reference: depth grows with no lexical nesting.
    QTest::newRow("AMF3: nesting through references")
        << Layer::Amf3 << referenceChain(100, 1) << u"through references"_s;
    QTest::newRow("AMF3: unknown marker")
        << Layer::Amf3 << QByteArray::fromHex("12") << u"unsupported AMF3 marker"_s;
    // 07 sets the inline, inline traits and externalizable flags. The class name abc has no known
    // reader, so the length of its data cannot be determined.
    QTest::newRow("AMF3: unknown externalizable")
        << Layer::Amf3 << QByteArray::fromHex("0a0707616263") << u"externalizable"_s;
    QTest::newRow("AMF3: trailing bytes")
        << Layer::Amf3 << QByteArray::fromHex("0101") << u"trailing"_s;
    QTest::newRow("AMF0: long string longer than the data")
        << Layer::Amf0 << QByteArray::fromHex("0cffffffff") << u"truncated"_s;
    QTest::newRow("AMF0: strict array count beyond the data")
        << Layer::Amf0 << QByteArray::fromHex("0affffffff") << u"exceeds"_s;
    // After the member a = null, the last 00 is half of the two-byte length of the next name.
    QTest::newRow("AMF0: object without its end")
        << Layer::Amf0 << QByteArray::fromHex("030001610500") << u"truncated"_s;
    QTest::newRow("AMF0: bad reference")
        << Layer::Amf0 << QByteArray::fromHex("070005") << u"bad AMF0 reference"_s;
    QTest::newRow("AMF0: object holding itself")
        << Layer::Amf0 << QByteArray::fromHex("0300016107000000000009") << u"loop"_s;
    // The objects are never closed, so the depth check has to fire before the missing ends are
    // reached.
    QTest::newRow("AMF0: deep nesting")
        << Layer::Amf0 << nested("03000161", 100, "05") << u"nesting"_s;
    QTest::newRow("AMF0: movie clip")
        << Layer::Amf0 << QByteArray::fromHex("04") << u"unsupported AMF0 marker"_s;
    QTest::newRow("AMF0: record set")
        << Layer::Amf0 << QByteArray::fromHex("0e") << u"unsupported AMF0 marker"_s;
    // Marker 11 switches to AMF3, and the inner error text must come through the AMF0 decoder.
    QTest::newRow("AMF0: bad AMF3 inside")
        << Layer::Amf0 << QByteArray::fromHex("110602") << u"bad string reference"_s;
    // The first two characters are read as the version number: "<h" gives 0x3c68, or 15464.
    QTest::newRow("packet: HTML error page")
        << Layer::Packet << "<html><body>Fatal error</body></html>"_ba << u"version"_s;
    QTest::newRow("packet: many headers, no data")
        << Layer::Packet << QByteArray::fromHex("0003ffff") << u"truncated"_s;
    QTest::newRow("packet: body length beyond the data")
        << Layer::Packet << QByteArray::fromHex("00000000000100022f310000ffffff0005")
        << u"declared length"_s;
    // Two bytes are declared, but the null value 05 uses only one of them.
    QTest::newRow("packet: body shorter than declared")
        << Layer::Packet << QByteArray::fromHex("00000000000100022f310000000000020505")
        << u"differs"_s;
    QTest::newRow("packet: trailing bytes")
        << Layer::Packet << QByteArray::fromHex("0000000000000000") << u"trailing"_s;
}

void TestHostile::rejected()
{
    QFETCH(Layer, layer);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QString actual;
    // The decoders return different optional types, so each branch is reduced to a bool before the
    // conditional can join them.
    const bool decoded = layer == Layer::Amf3   ? Amf::decodeAmf3(bytes, &actual).has_value()
                         : layer == Layer::Amf0 ? Amf::decodeAmf0(bytes, &actual).has_value()
                                                : AmfPacket::decode(bytes, &actual).has_value();
    QVERIFY(!decoded);
    QVERIFY2(actual.contains(error), qPrintable(actual));
}

void TestHostile::limitsHoldUpToTheBound()
{
    // The limits refuse only what exceeds them.
    const AmfLimits limits;
    // The null at the centre adds no level: exactly `maxDepth` arrays pass and one more fails.
    QVERIFY(Amf::decodeAmf3(nested("090301", limits.maxDepth)));
    QVERIFY(!Amf::decodeAmf3(nested("090301", limits.maxDepth + 1)));
    // A chain of n elements is n + 1 levels deep, counting the outer array, so this one sits
    // exactly on the limit.
    QVERIFY(Amf::decodeAmf3(referenceChain(limits.maxDepth - 1, 1)));
    QVERIFY(Amf::decodeAmf3(referenceChain(18, 2))); // 2^19 values once expanded: fine
    // Depth 8 and expanded size 100. The chain of 9 is 10 levels deep, and the vector has 200
    // elements although it nests nothing.
    const AmfLimits tight{8, 100};
    QVERIFY(!Amf::decodeAmf3(referenceChain(9, 1), nullptr, tight));
    QVERIFY(
        !Amf::decodeAmf3(Amf::encodeAmf3(AmfValue::vectorInt(QList<qint32>(200))), nullptr, tight));
}

void TestHostile::mutatedCapturesNeverCrash_data()
{
    truncatedAtEveryOffset_data();
}

// A quick, deterministic taste of what the fuzz target does at length: any answer is fine as
// long as it comes, and a decoded value stays within the limits.
void TestHostile::mutatedCapturesNeverCrash()
{
    QFETCH(QString, name);
    const QByteArray original = amfVector(name);
    QRandomGenerator random(qHash(name));
    const AmfLimits limits;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = original;
        const int edits = 1 + random.bounded(4);
        for (int e = 0; e < edits; ++e) {
            // `bounded` excludes its upper end, so `at` is a valid index as long as the array is
            // not empty.
            const qsizetype at = random.bounded(bytes.size());
            switch (random.bounded(3)) {
            case 0:
                bytes[at] = char(random.bounded(256));
                break;
            case 1:
                // In a length or count, ff sets the continuation bit and the highest value bits,
                // which random bytes rarely do together.
                bytes[at] = char(0xff);
                break;
            default:
                // `remove` stops at the end of the array, so a run reaching past it is harmless.
                bytes.remove(at, 1 + random.bounded(8));
                break;
            }
            // A removal may have taken the last byte, and the next edit would then have no
            // position to choose.
            if (bytes.isEmpty())
                break;
        }
        QString error;
        if (const auto packet = AmfPacket::decode(bytes, &error)) {
            for (const AmfPacket::Message &m : packet->messages) {
                QVERIFY(m.value.depth() <= limits.maxDepth);
                QVERIFY(m.value.expandedSize() <= limits.maxExpandedSize);
            }
        } else {
            QVERIFY(!error.isEmpty());
        }
    }
}

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
