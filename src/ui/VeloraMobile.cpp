#include "ui/VeloraMobile.h"

#include "ui/MainContainer.h"
#include "ui/MainContext.h"
#include "ui/PlatformEdges.h"
#include "ui/mediation/MediatedView.h"
#include "ui/quick/QtViewStack.h"
#include "ui/quick/StartupTrace.h"
#include "ui/views/components/SplashScreen.h"
#include "ui/views/skins/AppTheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcShell, "velora.shell", QtWarningMsg)

VeloraMobile::VeloraMobile(AppOptions options, QObject *parent)
    : QObject(parent), m_trace(StartupTrace::fromEnvironment()), m_options(std::move(options)),
      m_exit([] { QCoreApplication::quit(); }),
      m_context(std::make_unique<MainContext>(*this, m_options))
{
    if (m_trace)
        m_trace->countDownloads(&m_context->platform().network());
}

VeloraMobile::~VeloraMobile()
{
    // Views and their mediators go before the context that they refer to; the screens go
    // before the window whose size their bindings read.
    delete m_container;
    delete m_window;
}

void VeloraMobile::exit()
{
    m_exit();
}

bool VeloraMobile::start()
{
    QQmlEngine &engine = m_context->platform().engine();
    QQmlComponent windowComponent(&engine, QUrl(u"qrc:/Velora/VeloraMobile.qml"_s));
    m_window = qobject_cast<QQuickWindow *>(windowComponent.create());
    m_splash = m_window ? m_window->property("splash").value<SplashScreen *>() : nullptr;
    if (!m_splash) {
        qCWarning(lcShell).noquote()
            << "the window cannot be made:"
            << (m_window ? u"it has no splash"_s : windowComponent.errorString());
        delete m_window;
        return false;
    }
    m_context->attachTo(*m_window);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && hasScreens())
                    activate();
            });

    // The window shows at once. Its first frame sets up the graphics, which holds the UI
    // thread; the screens are built after it (below), from a container compiled meanwhile on
    // the QML engine's loading thread.
    m_screens = std::make_unique<QQmlComponent>(&engine, QUrl(u"qrc:/Velora/MainContainer.qml"_s),
                                                QQmlComponent::Asynchronous);
    connect(m_screens.get(), &QQmlComponent::statusChanged, this, &VeloraMobile::buildScreens);
    // With data stored, the screens are built while the first frame is drawn, so that what
    // the stores hold shows soonest, in the next frame, which readies its own pipelines: a
    // frame drawn in between to ready them would cost a whole frame, on a renderer without a
    // graphics unit more than it spares. On a first start, with only loading panels to show,
    // the frame after the first readies the home screen's pipelines and the screens are
    // built once it is drawn: the UI thread then never waits for the pipelines to be readied
    // before it can draw again.
    const auto once =
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection);
    connect(
        m_window, &QQuickWindow::afterSynchronizing, this,
        [this, once] {
            const auto build = [this] {
                m_firstFrameUnderWay = true;
                buildScreens();
            };
            if (m_context->hadStoredData()) {
                build();
                return;
            }
            m_splash->warmUp();
            connect(m_window, &QQuickWindow::frameSwapped, this, build, once);
        },
        once);
    if (m_trace)
        traceStart();
    m_window->show();
    if (!m_options.screenshot.isEmpty()) {
        QTimer::singleShot(m_options.screenshotDelayMs, this, &VeloraMobile::saveScreenshot);
    }
    return true;
}

void VeloraMobile::saveScreenshot()
{
    const QString file = m_options.screenshot;
    const QDir folder = QFileInfo(file).absoluteDir();
    QImageWriter writer(file);
    QString reason;
    if (!folder.exists())
        reason = u"the folder "_s + QDir::toNativeSeparators(folder.path()) + u" does not exist"_s;
    else if (!writer.write(m_window->grabWindow()))
        reason = writer.errorString();
    if (reason.isEmpty()) {
        QCoreApplication::quit();
        return;
    }
    // Told whatever the logging rules say: it is the outcome the command asked for.
    std::fprintf(stderr, "velora-mobile: cannot save the screenshot %s: %s\n", qPrintable(file),
                 qPrintable(reason));
    QCoreApplication::exit(1);
}

void VeloraMobile::buildScreens()
{
    if (m_screensBuilt || !m_firstFrameUnderWay || m_screens->isLoading())
        return;
    // Kept until the end: the component may still be emitting the change that calls this.
    m_screensBuilt = true;
    QQmlComponent *component = m_screens.get();
    const auto fail = [](const QString &reason) {
        qCCritical(lcShell).noquote() << "the screens cannot be built:" << reason;
        QCoreApplication::exit(1);
    };
    // The views complete only after start-up, so that each finds its mediator's mapping.
    QObject *created = component->beginCreate(m_context->platform().engine().rootContext());
    auto *container = qobject_cast<MainContainer *>(created);
    if (!container) {
        delete created;
        fail(component->errorString());
        return;
    }
    container->setParent(m_window->contentItem());
    container->setParentItem(m_window->contentItem());
    m_context->startup();
    component->completeCreate();
    if (const QStringList missing = container->missingParts(); !missing.isEmpty()) {
        delete container;
        fail(u"their container has no "_s + missing.join(u", "_s));
        return;
    }
    m_container = container;
    m_context->platform().navigator().attach(*container);
    // Filled on a later turn: building the screens and filling them are two shorter holds of
    // the UI thread. The splash covers the frame between.
    QMetaObject::invokeMethod(this, &VeloraMobile::showScreens, Qt::QueuedConnection);
}

void VeloraMobile::showScreens()
{
    // The home screen is ready: its panels show what the stores hold, or their loading state.
    MediatedView::settleAll(m_window);
    m_screensShown = true;
    m_splash->dismiss();
    if (m_trace)
        m_trace->markNextFrame(u"homeReady"_s);
    activate();
    Q_EMIT screensBuilt();
}

MainContainer *VeloraMobile::screens() const
{
    return m_container;
}

bool VeloraMobile::hasScreens() const
{
    return m_screensShown && m_container;
}

void VeloraMobile::traceStart()
{
    connect(m_splash, &SplashScreen::phaseChanged, m_trace.get(), [this] {
        if (m_splash->isGone())
            m_trace->markNextFrame(u"splashGone"_s);
    });
    m_trace->watch(m_window, [this] {
        return m_container && m_container->home()->isFilled() && m_splash->isGone();
    });
}

void VeloraMobile::activate()
{
    m_context->theme().applyTextSizes();
    m_container->header()->focusHome();
}
