/*
 * Runs the gateway as a console program: it parses the options, starts the gateway and stays in
 * the event loop. Served calls and pictures are printed on stdout, while the listening line and
 * errors go to stderr.
 */
#include "DemoGateway.h"

#include <QGuiApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    // A server draws its pictures off screen, whatever display the shell has. The platform's
    // start-up chatter would come before the listening line, which must be the first one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fputs(qPrintable(text + u'\n'), stderr);
    });
    QGuiApplication app(argc, argv);
    // Null puts Qt's default handler back, so messages are filtered only while the application
    // object is built.
    qInstallMessageHandler(nullptr);
    QCoreApplication::setApplicationName(u"velora-gateway"_s);

    QString error;
    bool helpAsked = false;
    const auto options = GatewayOptions::parse(QCoreApplication::arguments(), &error, &helpAsked);
    // Asked-for help is a success on stdout with exit code 0; bad options exit with 2.
    if (!options) {
        std::fputs(qPrintable(error + u'\n'), helpAsked ? stdout : stderr);
        return helpAsked ? 0 : 2;
    }

    DemoGateway gateway(*options);
    const auto print = [](const QString &line) {
        std::fputs(line.toUtf8().append('\n').constData(), stdout);
        // Flushed line by line, so a reader on a pipe sees each call at once.
        std::fflush(stdout);
    };
    QObject::connect(&gateway, &DemoGateway::callReceived, print);
    QObject::connect(&gateway, &DemoGateway::pictureServed, print);
    if (!gateway.start()) {
        std::fprintf(stderr, "velora-gateway: cannot listen on 127.0.0.1:%u\n",
                     unsigned(options->port));
        return 1;
    }
    std::fprintf(stderr, "velora-gateway listening on %s\n",
                 gateway.baseUrl().toString().toUtf8().constData());
    std::fflush(stderr);
    return app.exec();
}
