// Decoding a gateway reply page into records beside memcpy of the same bytes, in paired
// rounds (memcpy, then decode, order alternating): the captured 25-ad page, and pages of
// other sizes made of distinct ads, the demo catalogue's first ones in the order its
// gateway pages them, to show that the cost per ad stays flat. A page that repeated the
// same ads would send their strings and traits by reference after the first time and look
// cheaper per ad the larger it grows.
// Prints rows of the benchmarks' table.
// Usage: bench_amf_decode [FILE] [--sizes N,N,...] [--rounds N] [--short]
//                         [--calls N [--distinct ADS]]
//   FILE: a reply to the call "/1" whose result is a list of vo.Annonce
//         (default: the captured resp_getNewAnnonces.amf)
//   --calls N: decodes FILE N times and prints nothing, for instruction counts:
//         valgrind --tool=callgrind --toggle-collect='*decodeIntoRecords*' bench_amf_decode --calls
//         100
//     --distinct ADS: decodes a page of the first ADS distinct catalogue ads instead

#include "BenchTable.h"
#include "Catalogue.h"
#include "wire/amf/FlexMessaging.h"
#include "wire/remoting/AnnoncePageReader.h"
#include "wire/remoting/VoMapping.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

/// Keeps the compiler from dropping work whose result nothing reads.
template<typename T> void keep(const T &value)
{
    asm volatile("" : : "r"(&value) : "memory");
}

/// Nanoseconds per run of `work`, run in batches for about `ms` milliseconds.
template<typename Work> double nsPerRun(int ms, Work work)
{
    qint64 runs = 0;
    QElapsedTimer clock;
    clock.start();
    do {
        for (int i = 0; i < 16; ++i, ++runs)
            work();
    } while (clock.elapsed() < ms);
    return double(clock.nsecsElapsed()) / double(runs);
}

// Never inlined, so that callgrind can count its instructions alone
// (valgrind --tool=callgrind --toggle-collect='*decodeIntoRecords*').
[[gnu::noinline]] qsizetype decodeIntoRecords(const QByteArray &page)
{
    const std::optional<VoMapping::PageReply> reply = AnnoncePageReader::decode(page, u"/1"_s);
    return reply && reply->page ? reply->page->annonces.size() : -1;
}

/// Every ad of the demo catalogue's new ads feed, page after page, as its gateway serves them.
AnnonceRecords catalogueAds()
{
    const Catalogue catalogue(QUrl(u"http://127.0.0.1:8765"_s));
    constexpr int FontSize = 16;
    AnnonceRecords ads;
    for (AnnonceRecords page = catalogue.newAnnonces(FontSize, std::nullopt); !page.isEmpty();
         page = catalogue.newAnnonces(FontSize, page.last()->id))
        ads.append(page);
    return ads;
}

/// A reply of the first `count` of `ads`, encoded as a gateway sends a page (strings and
/// traits by reference).
QByteArray pageOf(const AnnonceRecords &ads, int count)
{
    QList<AmfValue> elements;
    for (int i = 0; i < count; ++i)
        elements.append(VoMapping::toAmf(*ads[i]));
    return Flex::encodeResult({u"/1"_s, {}, {}, u"ID"_s, 0}, AmfValue::array(elements));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double loadAtStart = loadAverage();
    QStringList args = app.arguments().mid(1);
    const bool quick = args.removeAll(u"--short"_s) > 0;
    const auto option = [&args](const QString &name, const QString &fallback) {
        const qsizetype at = args.indexOf(name);
        if (at < 0)
            return fallback;
        const QString value = args.value(at + 1);
        args.remove(at, std::min<qsizetype>(2, args.size() - at));
        return value;
    };
    const int rounds = quick ? 1 : option(u"--rounds"_s, u"10"_s).toInt();
    const int calls = option(u"--calls"_s, u"0"_s).toInt();
    const int distinctAds = option(u"--distinct"_s, u"0"_s).toInt();
    const QStringList sizes = option(u"--sizes"_s, u"25,100,400"_s).split(u',');
    const int ms = quick ? 5 : 200;
    QFile file(
        args.value(0, QStringLiteral(VELORA_TEST_DATA "/amf-vectors/resp_getNewAnnonces.amf")));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    const QByteArray captured = file.readAll();
    const std::optional<Flex::Reply> reply = Flex::decodeReply(captured, u"/1"_s);
    const std::optional<AnnonceRecords> ads =
        reply ? VoMapping::annonces(reply->result) : std::nullopt;
    if (!ads || ads->isEmpty()) {
        std::fprintf(stderr, "%s holds no page of ads\n", qPrintable(file.fileName()));
        return 1;
    }

    if (calls > 0) {
        const AnnonceRecords distinct = distinctAds > 0 ? catalogueAds() : AnnonceRecords();
        const QByteArray page = distinctAds > 0
                                    ? pageOf(distinct, std::min<int>(distinctAds, distinct.size()))
                                    : captured;
        for (int i = 0; i < calls; ++i)
            keep(decodeIntoRecords(page));
        return 0;
    }

    QByteArray copy(captured.size(), Qt::Uninitialized);
    BenchRow decode{
        u"AMF decode into records (%1 B, %2 ads) / memcpy"_s.arg(captured.size()).arg(ads->size()),
        u"us"_s,
        {},
        {},
        u"<= 150"_s};
    for (int round = 0; round < rounds; ++round) {
        const auto copyNs = [&] {
            return nsPerRun(ms, [&] {
                std::memcpy(copy.data(), captured.constData(), captured.size());
                keep(copy);
            });
        };
        const auto decodeNs = [&] {
            return nsPerRun(ms, [&] { keep(decodeIntoRecords(captured)); });
        };
        const double c = round % 2 ? copyNs() : 0;
        const double d = decodeNs();
        decode.values.append(d / 1000);
        decode.anchors.append((round % 2 ? c : copyNs()) / 1000);
    }
    decode.print();

    // The cost per ad of each page size beside that of the first size, in the same round.
    const AnnonceRecords distinct = catalogueAds();
    QList<std::pair<int, QByteArray>> pages;
    for (const QString &size : sizes) {
        const int count = size.toInt();
        if (count > 0 && count <= distinct.size())
            pages.append({count, pageOf(distinct, count)});
    }
    for (qsizetype i = 1; i < pages.size(); ++i) {
        BenchRow row{
            u"AMF decode per ad, %1 distinct ads / %2"_s.arg(pages[i].first).arg(pages[0].first),
            u"us"_s,
            {},
            {},
            pages[i].first == 400 ? u"<= 1.1"_s : u"-"_s};
        for (int round = 0; round < rounds; ++round) {
            const auto perAd = [&](const std::pair<int, QByteArray> &page) {
                if (decodeIntoRecords(page.second) != page.first)
                    std::fprintf(stderr, "a %d-ad page did not decode\n", page.first);
                return nsPerRun(ms, [&] { keep(decodeIntoRecords(page.second)); }) / 1000 /
                       page.first;
            };
            const double base = round % 2 ? perAd(pages[0]) : 0;
            row.values.append(perAd(pages[i]));
            row.anchors.append(round % 2 ? base : perAd(pages[0]));
        }
        row.print();
    }
    printLoad(u"AMF decoding"_s, loadAtStart);
    return 0;
}
