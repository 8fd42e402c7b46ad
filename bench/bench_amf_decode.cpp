// Decoding speed of one captured page of 25 ads (resp_getNewAnnonces.amf): microseconds per
// page and MB/s, for the reply alone and for the reply read into records, printed, never
// asserted. Usage: bench_amf_decode [SECONDS per measure]

#include "amf/FlexMessaging.h"
#include "remoting/VoMapping.h"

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

    // Runs `decode` (which returns the number of ads it got) for `seconds`, then reports.
    const auto measure = [&](const char *what, auto decode) {
        qint64 pages = 0;
        qsizetype ads = 0;
        QElapsedTimer timer;
        timer.start();
        while (timer.nsecsElapsed() < qint64(seconds * 1e9)) {
            for (int i = 0; i < 100; ++i, ++pages)
                ads += decode();
        }
        const double elapsed = timer.nsecsElapsed() / 1e9;
        if (ads != pages * 25) {
            std::fprintf(stderr, "%s: the page did not give 25 ads\n", what);
            return false;
        }
        std::printf("%-18s %8.1f us per page  %7.1f MB/s  (%lld pages of %lld bytes)\n", what,
                    elapsed * 1e6 / pages, pages * page.size() / elapsed / 1e6, qint64(pages),
                    qint64(page.size()));
        return true;
    };
    const auto reply = [&] { return Flex::decodeReply(page, u"/1"_s); };
    const bool ok =
        measure("reply", [&] { return reply()->result.elements().size(); }) &&
        measure("reply to records", [&] { return VoMapping::annonces(reply()->result)->size(); });
    return ok ? 0 : 1;
}
