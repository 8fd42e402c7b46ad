// AMF0 and AMF3 values: round trips of every kind, the exact wire form where peers depend on
// it (integer range, references, traits), and the JSON view used by tools and fixtures.

#include "support/AmfTestHelpers.h"

#include "wire/amf/AmfCodec.h"

using namespace Qt::StringLiterals;

namespace {

// Decodes as UTF-8 because the literals in these tests hold accented and Japanese characters.
AmfValue str(const char *utf8)
{
    return AmfValue::string(QString::fromUtf8(utf8));
}

// QByteArray::fromHex skips characters that are not hex digits, so byte strings may contain spaces
// for grouping.
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

} // namespace

// Round trips alone would miss an encoder and a decoder that share the same mistake, so fixed byte
// strings pin the format as well. For AMF3 they are compared with the encoder's output, for AMF0
// they are fed to the decoder.
class TestCodec : public QObject
{
    Q_OBJECT

private slots:
    void amf3RoundTrip_data();
    void amf3RoundTrip();
    void amf3WireForm_data();
    void amf3WireForm();
    void amf0RoundTrip_data();
    void amf0RoundTrip();
    void amf0WireForm_data();
    void amf0WireForm();
    void sharedContainersTravelAsReferences();
    void integersAndDoublesStayDistinct();
    void json_data();
    void json();
};

void TestCodec::amf3RoundTrip_data()
{
    QTest::addColumn<AmfValue>("value");
    // One container used twice in a later row, which lets the encoder write the second use as a
    // reference.
    const AmfValue shared = AmfValue::anonymousObject({member("shared", str("même objet"))});
    QTest::newRow("undefined") << AmfValue();
    QTest::newRow("null") << AmfValue::null();
    QTest::newRow("true") << AmfValue::boolean(true);
    QTest::newRow("false") << AmfValue::boolean(false);
    // These values sit on both sides of the points where the variable-length integer grows: 127 is
    // the last to fit in one byte, 16383 in two and 2097151 in three. Negative numbers take four
    // bytes, as their top bits are set.
    for (qint32 i : {0, 1, -1, 127, 128, 16383, 16384, 2097151, 2097152, -2097153,
                     AmfValue::IntegerMax, AmfValue::IntegerMin})
        QTest::newRow(qPrintable(u"int %1"_s.arg(i))) << AmfValue::integer(i);
    QTest::newRow("double") << AmfValue::number(1.5);
    QTest::newRow("whole double") << AmfValue::number(3.0);
    QTest::newRow("negative zero") << AmfValue::number(-0.0);
    // Passes only if comparing two AmfValues treats NaN as equal to NaN, unlike the comparison of
    // plain doubles.
    QTest::newRow("NaN") << AmfValue::number(qQNaN());
    QTest::newRow("infinity") << AmfValue::number(qInf());
    QTest::newRow("empty string") << AmfValue::string({});
    QTest::newRow("UTF-8 string") << str("Fès é ç à — 東京");
    // Plain ASCII up to the last character, so a decoder that judged the text by its beginning
    // would spoil the end.
    QTest::newRow("UTF-8 only at the end of a long text") << str("Marrakech à");
    // 70000 characters of two bytes each make 140000 bytes. The length on the wire counts bytes
    // and not characters.
    QTest::newRow("long string") << AmfValue::string(QString(70000, u'é'));
    QTest::newRow("date") << AmfValue::date(1717243200123.0);
    QTest::newRow("xml") << AmfValue::xml(u"<a b=\"1\"/>"_s);
    QTest::newRow("xml document") << AmfValue::xmlDocument(u"<doc/>"_s);
    QTest::newRow("byte array") << AmfValue::byteArray(hex("00ff0a11"));
    QTest::newRow("empty array") << AmfValue::array({});
    QTest::newRow("dense array") << AmfValue::array(
        {AmfValue::integer(1), str("deux"), AmfValue::number(3.5)});
    QTest::newRow("mixed array") << AmfValue::array(
        {str("a")}, {member("k", str("v")), member("n", AmfValue::null())});
    QTest::newRow("anonymous object")
        << AmfValue::anonymousObject({member("b", AmfValue::integer(1)), member("a", str("x"))});
    QTest::newRow("typed object") << AmfValue::typedObject(
        u"vo.Ville"_s, {member("id", str("1")), member("name", str("Fès"))});
    // One sealed member, id, which belongs to the class traits, and one dynamic member, more,
    // which is written with its name after the sealed values.
    QTest::newRow("typed dynamic object")
        << AmfValue::object(u"vo.Extra"_s, {member("id", AmfValue::integer(3))},
                            {member("more", AmfValue::boolean(true))}, true);
    QTest::newRow("object without members") << AmfValue::anonymousObject({});
    QTest::newRow("ArrayCollection") << AmfValue::arrayCollection(
        {AmfValue::typedObject(u"vo.Image"_s, {member("id", AmfValue::integer(7))})});
    QTest::newRow("ObjectProxy") << AmfValue::externalizable(
        AmfValue::ObjectProxyClass, AmfValue::anonymousObject({member("k", str("v"))}));
    // Vector elements are full 32-bit numbers, so the 29-bit limit of single integers does not
    // apply to them.
    QTest::newRow("vector<int>") << AmfValue::vectorInt({0, -1, INT32_MAX, INT32_MIN});
    QTest::newRow("fixed vector<uint>") << AmfValue::vectorUInt({0, 1, UINT32_MAX}, true);
    QTest::newRow("vector<double>") << AmfValue::vectorDouble({0.5, -2, 1e300});
    QTest::newRow("vector<object>")
        << AmfValue::vectorObject(u"vo.Ville"_s, {AmfValue::typedObject(u"vo.Ville"_s, {})});
    // Keys may be values of any kind: here a string and an object.
    QTest::newRow("dictionary") << AmfValue::dictionary(
        {{str("key"), AmfValue::integer(1)}, {AmfValue::anonymousObject({}), AmfValue::null()}},
        true);
    QTest::newRow("shared object twice") << AmfValue::array({shared, shared});
    // "Rabat" occurs three times, twice as a member and once as an element, and the class twice,
    // so string and traits references are both used when decoding.
    QTest::newRow("repeated traits and strings")
        << AmfValue::array({AmfValue::typedObject(u"vo.Ville"_s, {member("name", str("Rabat"))}),
                            AmfValue::typedObject(u"vo.Ville"_s, {member("name", str("Rabat"))}),
                            AmfValue::date(0), AmfValue::byteArray({}), str("Rabat")});
}

void TestCodec::amf3RoundTrip()
{
    QFETCH(AmfValue, value);
    QString error;
    const std::optional<AmfValue> decoded = Amf::decodeAmf3(Amf::encodeAmf3(value), &error);
    QVERIFY2(decoded, qPrintable(error));
    QCOMPARE(*decoded, value);
    // Checks that members stay on their side: a sealed member that came back as a dynamic one
    // would change this count.
    QCOMPARE(decoded->sealedCount(), value.sealedCount());
    QCOMPARE(decoded->isDynamic(), value.isDynamic());
    // A decoded object keeps its names with its class: listed and looked up, they are its own.
    QCOMPARE(decoded->members(), value.members());
    // Looks each name up as well as listing it, because the names of a decoded object come from
    // its traits and lookup has to find them there.
    for (const AmfMember &m : value.members()) {
        QVERIFY(decoded->contains(m.name));
        QCOMPARE(decoded->value(m.name), m.value);
    }
}

void TestCodec::amf3WireForm_data()
{
    QTest::addColumn<AmfValue>("value");
    QTest::addColumn<QByteArray>("bytes");
    // 04 marks an integer. 128 needs two groups of seven bits, 1 and 0; the high bit on the first
    // byte says that another follows, giving 81 00.
    QTest::newRow("int 128 takes two bytes") << AmfValue::integer(128) << hex("048100");
    // All 29 bits are set: three groups of seven and a last byte that carries eight bits, hence ff
    // four times.
    QTest::newRow("int -1 is 29-bit two's complement")
        << AmfValue::integer(-1) << hex("04ffffffff");
    QTest::newRow("largest int") << AmfValue::integer(AmfValue::IntegerMax) << hex("04bfffffff");
    // Only bit 28 is set. It is the top bit of the first group, which becomes 40 and, with the
    // continuation bit, c0.
    QTest::newRow("smallest int") << AmfValue::integer(AmfValue::IntegerMin) << hex("04c0808000");
    // 1 << 28 is one more than IntegerMax, so the marker changes to 05 and eight bytes of double
    // follow.
    QTest::newRow("int beyond 29 bits goes as a double")
        << AmfValue::integer(1 << 28) << hex("0541b0000000000000");
    // 07 is the length 3 shifted left by one with the low bit set for "inline"; the 01 after it
    // ends the empty keyed part. The first "ab" is written as 05 plus its bytes, the second as 00,
    // a reference to entry 0. An empty string is always written inline as 01 and takes no place in
    // the string table.
    QTest::newRow("repeated string is a reference")
        << AmfValue::array({str("ab"), str("ab"), AmfValue::string({})})
        << hex("0907"
               "01"
               "06056162"
               "0600"
               "0601");
    // 0b sets the bits for inline object, inline traits and dynamic, with no sealed members. The
    // following 01 is the empty class name, and the final 01 is the empty key that ends the
    // dynamic members.
    QTest::newRow("anonymous object is dynamic with inline traits")
        << AmfValue::anonymousObject({member("a", AmfValue::integer(1))})
        << hex("0a0b010361040101");
    // 13 stands for inline traits with one sealed member, followed by the class name T and the
    // member name a. The second object needs only 01, an inline object using traits entry 0, and
    // then its value.
    QTest::newRow("second typed object refers to the traits")
        << AmfValue::array({AmfValue::typedObject(u"T"_s, {member("a", AmfValue::null())}),
                            AmfValue::typedObject(u"T"_s, {member("a", AmfValue::boolean(true))})})
        << hex("0905"
               "01"
               "0a13035403"
               "6101"
               "0a01"
               "03");
    // 07 marks inline externalizable traits and 43 the class name length, 33 shifted left with the
    // low bit set. The body is a complete AMF3 value, here the empty array 09 01 01.
    QTest::newRow("ArrayCollection is externalizable")
        << AmfValue::arrayCollection({})
        << (hex("0a0743") + AmfValue::ArrayCollectionClass.toLatin1() + hex("090101"));
}

void TestCodec::amf3WireForm()
{
    QFETCH(AmfValue, value);
    QFETCH(QByteArray, bytes);
    // Compared as hex so that a mismatch is printed as readable digits.
    QCOMPARE(Amf::encodeAmf3(value).toHex(), bytes.toHex());
}

// Has its own expected column because AMF0 cannot carry each kind of value unchanged.
void TestCodec::amf0RoundTrip_data()
{
    QTest::addColumn<AmfValue>("value");
    QTest::addColumn<AmfValue>("expected");
    auto same = [](const char *name, const AmfValue &v) { QTest::newRow(name) << v << v; };
    same("undefined", AmfValue());
    same("null", AmfValue::null());
    same("bool", AmfValue::boolean(true));
    same("number", AmfValue::number(-12.25));
    same("empty string", AmfValue::string({}));
    same("UTF-8 string", str("Fès"));
    // 70000 bytes exceed the 65535 that the two-byte length of a normal AMF0 string can express,
    // so the long form is needed.
    same("long string", AmfValue::string(QString(70000, u'x')));
    same("date", AmfValue::date(1717243200123.0));
    same("xml document", AmfValue::xmlDocument(u"<doc/>"_s));
    same("strict array", AmfValue::array({AmfValue::number(1), str("a")}));
    same("ECMA array", AmfValue::array({}, {member("k", str("v")), member("b", AmfValue::null())}));
    same("anonymous object",
         AmfValue::anonymousObject({member("z", str("1")), member("a", str("2"))}));
    same("typed object", AmfValue::typedObject(u"flex.messaging.messages.ErrorMessage"_s,
                                               {member("faultCode", AmfValue::number(42))}));
    // AMF0 has no marker for byte arrays, so the value has to travel as AMF3 inside the AMF0 data.
    same("byte array through the AMF3 switch", AmfValue::byteArray(hex("0102")));
    same("ArrayCollection through the AMF3 switch",
         AmfValue::arrayCollection({AmfValue::integer(1)}));
    // Numbers in AMF0 are doubles only, so an integer loses its kind but keeps its value.
    QTest::newRow("integer is a number") << AmfValue::integer(42) << AmfValue::number(42);
    // An ECMA array is a list of named entries. The dense element at index 0 therefore comes back
    // under the key "0", ahead of k.
    QTest::newRow("ECMA array takes its dense part as keys")
        << AmfValue::array({str("a")}, {member("k", str("v"))})
        << AmfValue::array({}, {member("0", str("a")), member("k", str("v"))});
}

void TestCodec::amf0RoundTrip()
{
    QFETCH(AmfValue, value);
    QFETCH(AmfValue, expected);
    QString error;
    const std::optional<AmfValue> decoded = Amf::decodeAmf0(Amf::encodeAmf0(value), &error);
    QVERIFY2(decoded, qPrintable(error));
    QCOMPARE(*decoded, expected);
}

// Bytes are the input here, since several forms may mean one value: "hi" appears once with a
// two-byte length (marker 02) and once with a four-byte length (marker 0c).
void TestCodec::amf0WireForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<AmfValue>("value");
    QTest::newRow("number") << hex("003ff8000000000000") << AmfValue::number(1.5);
    QTest::newRow("string") << hex("0200026869") << str("hi");
    QTest::newRow("long string") << hex("0c000000026869") << str("hi");
    // The last two bytes, 01 23, are the time zone field. They must be consumed but leave the time
    // at 0.
    QTest::newRow("date ignores its time zone")
        << hex("0b00000000000000000123") << AmfValue::date(0);
    QTest::newRow("unsupported is undefined") << hex("0d") << AmfValue();
    // The count says 7 but one entry follows. The decoder has to stop at the end mark 00 00 09 and
    // not wait for six more entries.
    QTest::newRow("ECMA array count is only a hint")
        << hex("0800000007"
               "00016b"
               "020001"
               "76"
               "000009")
        << AmfValue::array({}, {member("k", str("v"))});
    // A reference repeats the first object; AMF3 inside AMF0 has its own tables.
    QTest::newRow("reference") << hex("0a00000002"
                                      "03"
                                      "00016105"
                                      "000009"
                                      "070001")
                               << AmfValue::array(
                                      {AmfValue::anonymousObject({member("a", AmfValue::null())}),
                                       AmfValue::anonymousObject({member("a", AmfValue::null())})});
    // 11 switches to AMF3 for the value that follows it.
    QTest::newRow("switch to AMF3")
        << hex("11"
               "0a0b01"
               "036104"
               "7f01")
        << AmfValue::anonymousObject({member("a", AmfValue::integer(127))});
}

void TestCodec::amf0WireForm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(AmfValue, value);
    QString error;
    const std::optional<AmfValue> decoded = Amf::decodeAmf0(bytes, &error);
    QVERIFY2(decoded, qPrintable(error));
    QCOMPARE(*decoded, value);
}

// References keep identity as well as saving space: after decoding, the elements must be one
// container and not equal copies.
void TestCodec::sharedContainersTravelAsReferences()
{
    const AmfValue shared =
        AmfValue::typedObject(u"vo.Image"_s, {member("id", AmfValue::integer(1))});
    const AmfValue list = AmfValue::array({shared, shared, shared});
    const QByteArray amf3 = Amf::encodeAmf3(list);
    // One inline object then two 1-byte object references (index 1; the array is index 0).
    QVERIFY(amf3.endsWith(hex("0a020a02")));
    const AmfValue decoded = *Amf::decodeAmf3(amf3);
    QVERIFY(decoded.elements()[2].isSameContainer(decoded.elements()[0]));
    // Counts the shared object each time it is used: 1 for the array plus 3 times 2 for the object
    // and its id gives 7.
    QCOMPARE(decoded.expandedSize(), 7);

    const QByteArray amf0 = Amf::encodeAmf0(list);
    // Two references to index 1, each the marker 07 with a two-byte index; the array itself holds
    // index 0.
    QVERIFY(amf0.endsWith(hex("07000107 0001")));
    const AmfValue decoded0 = *Amf::decodeAmf0(amf0);
    QVERIFY(decoded0.elements()[1].isSameContainer(decoded0.elements()[0]));
}

// fromNumber picks the integer kind for whole numbers within the 29-bit range and the double kind
// otherwise.
void TestCodec::integersAndDoublesStayDistinct()
{
    QVERIFY(AmfValue::integer(42) != AmfValue::number(42));
    QCOMPARE(AmfValue::fromNumber(42), AmfValue::integer(42));
    QCOMPARE(AmfValue::fromNumber(42.5), AmfValue::number(42.5));
    // 268435456 is one above IntegerMax and must stay a double, while its negative is exactly
    // IntegerMin and still fits.
    QCOMPARE(AmfValue::fromNumber(268435456), AmfValue::number(268435456));
    QCOMPARE(AmfValue::fromNumber(-268435456), AmfValue::integer(AmfValue::IntegerMin));
    // Negative zero must stay a double, because an integer zero would lose the sign.
    QCOMPARE(AmfValue::fromNumber(-0.0).type(), AmfValue::Type::Double);
    QCOMPARE(AmfValue::number(1e12).toInt(), 0); // out of range: no silent wrap
    // Conversion cuts towards zero; rounding or flooring would give -8.
    QCOMPARE(AmfValue::number(-7.9).toInt(), -7);
    QCOMPARE(AmfValue::number(qQNaN()).toInt(), 0);
    // Dates outside any calendar (hostile bytes) give no date, and still print.
    QCOMPARE(AmfValue::date(8.64e15).toDateTime().date().year(), 275760);
    QVERIFY(!AmfValue::date(1e300).toDateTime().isValid());
    QVERIFY(!AmfValue::date(-qInf()).toDateTime().isValid());
    QCOMPARE(Amf::toJson(AmfValue::date(qQNaN())), "\"\""_ba);
}

void TestCodec::json_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<AmfValue>("value");
    // The spelling decides the kind: 42 is an integer, 42.0 and 1.5e3 are doubles. A whole number
    // without a point still becomes a double when it is above the integer range.
    QTest::newRow("numbers keep their kind")
        << "[42, 42.0, -1, 1.5e3, 268435456, 179801856800.0]"_ba
        << AmfValue::array({AmfValue::integer(42), AmfValue::number(42), AmfValue::integer(-1),
                            AmfValue::number(1500), AmfValue::number(268435456),
                            AmfValue::number(179801856800.0)});
    // The names are deliberately not in alphabetical order, so a parser that sorted its keys would
    // fail.
    QTest::newRow("members keep their order")
        << R"({"zeta": "z", "alpha": null, "nested": {"b": true, "a": false}})"_ba
        << AmfValue::anonymousObject(
               {member("zeta", str("z")), member("alpha", AmfValue::null()),
                member("nested",
                       AmfValue::anonymousObject({member("b", AmfValue::boolean(true)),
                                                  member("a", AmfValue::boolean(false))}))});
    // The escapes cover an accented letter, quotes inside the text and a surrogate pair, whose two
    // halves have to be joined into one character.
    QTest::newRow("typed object")
        << R"({"_class": "vo.Ville", "id": "1", "name": "F\u00e8s \"x\" \ud83d\ude97"})"_ba
        << AmfValue::typedObject(u"vo.Ville"_s,
                                 {member("id", str("1")), member("name", str("Fès \"x\" 🚗"))});
    // An array with both parts is written as an object, with the named entries under _assoc and
    // the elements under _dense.
    QTest::newRow("mixed array") << R"({"_assoc": {"k": "v"}, "_dense": ["a"]})"_ba
                                 << AmfValue::array({str("a")}, {member("k", str("v"))});
}

void TestCodec::json()
{
    QFETCH(QByteArray, json);
    QFETCH(AmfValue, value);
    QString error;
    const std::optional<AmfValue> parsed = Amf::fromJson(json, &error);
    QVERIFY2(parsed, qPrintable(error));
    QCOMPARE(*parsed, value);
    // The written text need not match the row's text; what counts is that reading it back gives
    // the same value, with either setting of toJson's second argument.
    QCOMPARE(*Amf::fromJson(Amf::toJson(value)), value);
    QCOMPARE(*Amf::fromJson(Amf::toJson(value, false)), value);
    // Removing the last character takes away the closing bracket or brace of each row, so parsing
    // has to fail and must also say why.
    QVERIFY(!Amf::fromJson(json.chopped(1), &error));
    QVERIFY(!error.isEmpty());
}

// Needs no window system: this macro creates only a core application object.
QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
