#pragma once

#include <QObject>
#include <QPointer>

class NavigatorManager;

/// One thing open over the shown screen (a picture preview, a share panel, a choice list, a
/// question), on its navigator's stack of overlays. While any is open no screen is popped:
/// a back request (the back key, the header's back button) closes the top one, or, when
/// that one is a question, waits for its answer. The handle is a child of its owner, so the
/// owner's end closes it; a closed handle deletes itself.
class Overlay : public QObject
{
    Q_OBJECT

public:
    /// What a back request does to the overlay on top.
    enum class OnBack
    {
        Close,
        /// A question: only its own answer closes it.
        Wait
    };
    /// Who closed it.
    enum class ClosedBy
    {
        /// Its owner or its own controls (a pick, a button).
        Itself,
        /// A back request.
        Back,
        /// The navigator changed the screen.
        ScreenChange,
        /// Its owner went.
        OwnerGone
    };
    Q_ENUM(ClosedBy)

    ~Overlay() override;

    OnBack onBack() const { return m_onBack; }
    bool isOpen() const { return m_open; }
    /// Takes it off the stack and emits `closed`, once; harmless afterwards.
    void close() { closeBy(ClosedBy::Itself); }

Q_SIGNALS:
    void closed(Overlay::ClosedBy by);

private:
    friend class NavigatorManager;
    Overlay(NavigatorManager &navigator, OnBack onBack, QObject *owner);
    void closeBy(ClosedBy by);

    QPointer<NavigatorManager> m_navigator;
    const OnBack m_onBack;
    bool m_open = true;
};
