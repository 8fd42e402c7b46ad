// Decoding speed of one captured page of 25 ads (resp_getNewAnnonces.amf): microseconds per
// page and MB/s, printed, never asserted. Usage: bench_amf_decode [SECONDS]

#include "services/amf/FlexMessaging.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? QByteArray(argv[1]).toDouble() : 2.0;
    QFile file(QStringLiteral(VELORA_TEST_DATA "/amf-vectors/resp_getNewAnnonces.amf"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    const QByteArray page = file.readAll();

    qsizetype ads = 0;
    qint64 pages = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < qint64(seconds * 1e9)) {
        for (int i = 0; i < 100; ++i, ++pages) {
            const std::optional<Flex::Reply> reply = Flex::decodeReply(page, u"/1"_s);
            ads += reply ? reply->result.elements().size() : 0;
        }
    }
    const double elapsed = timer.nsecsElapsed() / 1e9;
    if (ads != pages * 25) {
        std::fprintf(stderr, "the page did not decode to 25 ads\n");
        return 1;
    }
    std::printf("bench_amf_decode: %lld pages of %lld bytes in %.2f s\n", qint64(pages),
                qint64(page.size()), elapsed);
    std::printf("  %.1f us per page, %.1f MB/s\n", elapsed * 1e6 / pages,
                pages * page.size() / elapsed / 1e6);
    return 0;
}
