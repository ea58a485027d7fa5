// The editing rules of the access-control window.
#include <gtest/gtest.h>

#include "admin/accessedit.h"

namespace {

TEST(AccessEdit, UserCellsAreCleanedAndNormalised)
{
    // The text of the cell above; a null pointer instead means the cell is in the first row.
    const QString above = QStringLiteral("LLLLLL");
    struct Case
    {
        int column;
        const char *typed;
        bool hasAbove;
        const char *result;
    };
    // Name and password are upper-cased and lose control characters. Notes are trimmed but keep
    // their case. Access letters are upper-cased. The active column keeps only an upper-cased S or
    // N taken from the first letter, and anything else leaves it empty.
    const Case cases[] = {
        {UserColName, "  rossi mario ", false, "ROSSI MARIO"},
        {UserColPassword, "pwd\t1", false, "PWD1"},
        {UserColNotes, " turno di notte ", false, "turno di notte"},
        {UserColAccess, "llnp", false, "LLNP"},
        {UserColActive, "si", false, "S"},
        {UserColActive, " n", false, "N"},
        {UserColActive, "x", false, ""},
        {UserColAccess, "+", true, "LLLLLL"},  // "+" takes the cell above
        {UserColName, "+", false, "+"},        // … not in the first row
        {UserColNotes, "+ ", true, "+"},       // only "+" alone
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommitUserCell(c.column, QString::fromUtf8(c.typed), c.hasAbove ? &above : nullptr),
                  QString::fromUtf8(c.result))
            << c.column << " " << c.typed;
}

TEST(AccessEdit, RowsAndSlots)
{
    UserSlot s;
    s.name = QStringLiteral("ROSSI");
    s.active = false;
    // Slot numbers are padded to two digits, and an inactive slot shows an empty active cell. The
    // cells run number, name, password, active, notes, access, the order SlotFromRowTexts reads
    // them back in.
    EXPECT_EQ(UserRowTexts(7, s), QStringList({QStringLiteral("07"), QStringLiteral("ROSSI"), QString(), QString(),
                                               QString(), QString()}));
    // A three-digit number is not cut.
    EXPECT_EQ(SlotNumberText(100), QStringLiteral("100"));
    // Row texts are cleaned as in CommitUserCell: name and password are upper-cased, notes and
    // access are trimmed, and "si" makes the slot active.
    const UserSlot back = SlotFromRowTexts({QStringLiteral("01"), QStringLiteral(" verdi "), QStringLiteral("pw"),
                                            QStringLiteral("si"), QStringLiteral(" nota "), QStringLiteral(" LLB ")});
    EXPECT_EQ(back.name, QStringLiteral("VERDI"));
    EXPECT_EQ(back.password, QStringLiteral("PW"));
    EXPECT_TRUE(back.active);
    EXPECT_EQ(back.notes, QStringLiteral("nota"));
    EXPECT_EQ(back.access, QStringLiteral("LLB"));
    // A row of only four cells still converts, and "N" leaves the slot inactive.
    EXPECT_FALSE(SlotFromRowTexts({QString(), QStringLiteral("X"), QString(), QStringLiteral("N")}).active);
}

TEST(AccessEdit, StatesAndTheAccessStringKeepEveryModuleInItsPlace)
{
    // Module 7 is not offered, so the nine states map to access positions 1-6 and 8-10.
    EXPECT_EQ(OfferedModules(), QList<int>({1, 2, 3, 4, 5, 6, 8, 9, 10}));
    // A new user: every module blocked.
    EXPECT_EQ(StatesFromAccessString(QString()), QStringList(9, QStringLiteral("Bloccato")));
    // In "LPNBLLXPLN" the seventh letter, X, belongs to module 7 and gets no state; the ninth
    // state comes from the tenth letter.
    const QStringList states = StatesFromAccessString(QStringLiteral("LPNBLLXPLN"));
    EXPECT_EQ(states, QStringList({QStringLiteral("Libero"), QStringLiteral("Protetto"), QStringLiteral("No modifica"),
                                   QStringLiteral("Bloccato"), QStringLiteral("Libero"), QStringLiteral("Libero"),
                                   QStringLiteral("Protetto"), QStringLiteral("Libero"), QStringLiteral("No modifica")}));
    // Back again: the reserved position keeps its letter, the later modules stay put.
    EXPECT_EQ(AccessStringFromStates(QStringLiteral("LPNBLLXPLN"), states), QStringLiteral("LPNBLLXPLN"));
    // With no old string, the reserved seventh position is filled with L while every offered
    // module gets B.
    EXPECT_EQ(AccessStringFromStates(QString(), QStringList(9, QStringLiteral("Bloccato"))),
              QStringLiteral("BBBBBBLBBB"));
    // Only the first letter counts; an empty state is free.
    QStringList typed(9, QStringLiteral("Libero"));
    typed[0] = QStringLiteral("protetto");
    typed[1] = QString();
    typed[8] = QStringLiteral("b");
    // States convert by their first letter whatever its case: "protetto" gives P, "b" gives B, and
    // the empty second state gives L.
    EXPECT_EQ(AccessStringFromStates(QString(), typed), QStringLiteral("PLLLLLLLLB"));
    EXPECT_EQ(NormaliseStateText(QStringLiteral(" n")), QStringLiteral("No modifica"));
    // An unknown first letter normalises to the blocked state and an empty text to the free one.
    EXPECT_EQ(NormaliseStateText(QStringLiteral("zz")), QStringLiteral("Bloccato"));
    EXPECT_EQ(NormaliseStateText(QString()), QStringLiteral("Libero"));
}

TEST(AccessEdit, AdministratorPasswordChange)
{
    struct Case
    {
        const char *old, *new1, *new2, *error;
    };
    // PasswordChangeError(current, old, new, repeated) returns the empty text when the change is
    // accepted. Spaces around the old and new passwords are ignored, a wrong old password is
    // reported before a mismatch of the new ones, and a blank new password is refused.
    const Case cases[] = {
        {"TRVO KLP", "NUOVA", "NUOVA", ""},
        {" TRVO KLP ", "NUOVA ", "NUOVA", ""},
        {"SBAGLIATA", "NUOVA", "NUOVA", "Password non riconosciuta"},
        {"SBAGLIATA", "NUOVA", "ALTRA", "Password non riconosciuta"},
        {"TRVO KLP", "NUOVA", "ALTRA", "Le nuove password non coincidono"},
        {"TRVO KLP", "", " ", "Inserire la nuova password"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PasswordChangeError(QStringLiteral("TRVO KLP"), QString::fromUtf8(c.old), QString::fromUtf8(c.new1),
                                      QString::fromUtf8(c.new2)),
                  QString::fromUtf8(c.error))
            << c.old << "/" << c.new1 << "/" << c.new2;
}

} // namespace
