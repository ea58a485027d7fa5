#pragma once
// Window tests: acting on the next modal window. Header only, as the support
// library links no widgets; the window tests that include this do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace quarztest {

// How long a modal window may take to appear before the test fails.
inline constexpr int ModalWaitMs = 3000;

// Queued before the call that runs exec(): runs `act` on the next visible
// modal window that `matches` once it is active. When none appears within
// ModalWaitMs the test fails (naming `what`), and whatever modal window is
// active is closed so that exec() returns.
inline void OnNextModalWhere(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> act,
                             const std::string &what)
{
    constexpr int pollMs = 10;
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    // Each timer runs a copy; clearing *poll once done breaks the cycle of
    // the lambda holding its own shared pointer.
    *poll = [matches, act, what, tries, poll] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible() && matches(w)) {
            act(w);
            *poll = nullptr;
            return;
        }
        if (++*tries > ModalWaitMs / pollMs) {
            ADD_FAILURE() << "modal window " << what << " never appeared";
            if (w)
                w->close();
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(pollMs, qApp, *poll);
    };
    QTimer::singleShot(0, qApp, *poll);
}

// The next modal window with that objectName (any, when empty).
inline void OnNextModal(std::function<void(QWidget *)> act, const QString &objectName = QString())
{
    OnNextModalWhere([objectName](QWidget *w) { return objectName.isEmpty() || w->objectName() == objectName; },
                     std::move(act), objectName.isEmpty() ? std::string("(any)") : objectName.toStdString());
}

// The next modal window of type T.
template <class T>
void OnNextModalOf(std::function<void(T *)> act)
{
    OnNextModalWhere([](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
                     [act](QWidget *w) { act(qobject_cast<T *>(w)); }, T::staticMetaObject.className());
}

} // namespace quarztest
