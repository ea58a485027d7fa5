#pragma once
// Support for the tests of the record windows: a program folder with an SSA
// table, the entry window created as the program creates it, helpers to act on
// modal windows and to type into fields.
#include "support/mixfixtures.h"
#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "foundation/placement.h"
#include "app/shellservices.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/occupation.h"
#include "mix/ssatable.h"
#include "mix/ui/eddati.h"
#include "mix/ui/mixflows.h"
#include "mix/ui/recordfiledialog.h"

namespace entrytest {

// Runs `act` on the modal window named `name` once it is the active modal
// window; fails the test when it does not appear within a few seconds.
inline void OnModal(const QString &name, std::function<void(QWidget *)> act)
{
    quarztest::OnNextModal(std::move(act), name);
}

template <typename T = QWidget>
T *Child(QWidget *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// Types a text into a field as a user does and leaves it (Tab).
inline void Type(QWidget *window, const QString &name, const QString &text)
{
    auto *e = Child<QLineEdit>(window, name);
    if (!e)
        return;
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(e, &in);
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &out);
}

inline QString Text(QWidget *window, const QString &name)
{
    if (auto *e = window->findChild<QLineEdit *>(name))
        return e->text();
    if (auto *l = window->findChild<QLabel *>(name))
        return l->text();
    ADD_FAILURE() << "no field " << name.toStdString();
    return QString();
}

inline void Click(QWidget *window, const QString &name)
{
    if (auto *b = Child<QAbstractButton>(window, name))
        b->click();
}

class RecordWindowTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        ResetLastUsed();
        ResetCurrentLoadedMix();
        ResetShellServices();
        ResetOccupation();
        ResetPlacementState();
        MixGlobal().currentYear = 2015;
        MixGlobal().currentNumber = QStringLiteral("1");
        writeWorkedExampleTable();
        window = std::make_unique<TForm_EdDati>();
        SetMixEntryWindow(window.get());
    }

    void TearDown() override
    {
        SetMixEntryWindow(nullptr);
        window.reset();
        MixFolderTest::TearDown();
    }

    // The table of the first selection (CEM 32,5, S1, D1, with admixture):
    // one aggregate, cement, water and one admixture, class R15.
    void writeWorkedExampleTable(const SsaSelection &sel = {})
    {
        SsaTable t;
        ResetSsaTable(t, 46000, sel, CurrentSsaPartitioning());
        quarztest::SetWorkedExample(t);
        writeTable(t, sel);
    }

    void writeTable(SsaTable &t, const SsaSelection &sel)
    {
        QString error;
        ASSERT_TRUE(quarztest::WriteSsaTableOf(t, sel, error)) << error.toStdString();
    }

    QString recordPath(const QString &number = QStringLiteral("1"), int year = 2015) const
    {
        return RecordFilePath(number, year);
    }

    LoadedMix readRecord(const QString &number = QStringLiteral("1"), int year = 2015) const
    {
        LoadedMix m;
        EXPECT_TRUE(LoadRecord(recordPath(number, year), m));
        return m;
    }

    std::unique_ptr<TForm_EdDati> window;
};

} // namespace entrytest
