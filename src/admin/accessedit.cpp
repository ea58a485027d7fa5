/*
 * Converts between user slots and the texts of the access window. A slot becomes a row of cells
 * and back again, and each typed cell is normalised on commit. An access string is split into
 * state texts for the offered modules and rebuilt from them. The grid path is UserRowTexts to show
 * a slot, CommitUserCell for each edit and SlotFromRowTexts to store the row. The "Accessi" page
 * path is StatesFromAccessString, then AccessStringFromStates with the previous string.
 */
#include "admin/accessedit.h"

#include "foundation/numbers.h"
#include "foundation/text.h"

QStringList UserGridHeaders()
{
    return {QStringLiteral("N."),        QStringLiteral("Nome Utente"), QStringLiteral("Password"),
            QStringLiteral("Attivo S/"), QStringLiteral("Note"),        QStringLiteral("Tipo Accesso")};
}

QString SlotNumberText(int slot)
{
    return ZeroPadLeft(FormatNumber(0, false, slot), 2);
}

QStringList UserRowTexts(int slot, const UserSlot &s)
{
    QStringList cells(UserColumnCount);
    cells[UserColNumber] = SlotNumberText(slot);
    cells[UserColName] = s.name;
    cells[UserColPassword] = s.password;
    cells[UserColActive] = s.active ? QStringLiteral("S") : QString();
    cells[UserColNotes] = s.notes;
    cells[UserColAccess] = s.access;
    return cells;
}

UserSlot SlotFromRowTexts(const QStringList &cells)
{
    // Missing trailing cells read as empty, so a short row yields an inactive slot with blank
    // fields.
    auto cell = [&cells](int c) { return c < cells.size() ? cells[c] : QString(); };
    UserSlot s;
    s.name = TrimUpper(cell(UserColName));
    s.password = TrimUpper(cell(UserColPassword));
    s.active = IsYes(cell(UserColActive));
    s.notes = TrimText(cell(UserColNotes));
    s.access = TrimText(cell(UserColAccess));
    return s;
}

QString CommitUserCell(int column, const QString &typed, const QString *above)
{
    // A copied cell above still goes through this column's case and S/N rules below; on the first
    // row a lone "+" is handled as ordinary text.
    QString text = (above && typed == QLatin1String("+")) ? *above : CleanThenTrim(typed);
    switch (column) {
    case UserColName:
    case UserColPassword:
    case UserColAccess:
        return UpperText(text);
    case UserColActive:
        return NormaliseSN(text);
    default:
        return text;
    }
}

QList<int> OfferedModules()
{
    QList<int> out;
    for (int m = 1; m <= ModuleCount; ++m)
        if (m != ReservedModule)
            out << m;
    return out;
}

QString StateTextForLetter(QChar letter)
{
    if (letter == u'L')
        return QStringLiteral("Libero");
    if (letter == u'P')
        return QStringLiteral("Protetto");
    if (letter == u'N')
        return QStringLiteral("No modifica");
    return QStringLiteral("Bloccato");
}

QString NormaliseStateText(const QString &typed)
{
    const QString t = TrimText(typed);
    // Example: " protetto" gives "Protetto", "x" gives "Bloccato" and "" gives "Libero".
    return StateTextForLetter(t.isEmpty() ? QLatin1Char('L') : t[0].toUpper());
}

QStringList StatesFromAccessString(const QString &access)
{
    QStringList out;
    for (int m : OfferedModules())
        out << StateTextForLetter(m <= access.size() ? access[m - 1] : QLatin1Char(' '));
    return out;
}

QString AccessStringFromStates(const QString &previous, const QStringList &states)
{
    const QList<int> modules = OfferedModules();
    QString out(ModuleCount, QLatin1Char('L'));
    // Example: a previous "PLLLLL" is too short, so position 7 stays "L"; states "Protetto", "",
    // "No modifica" put P, L and N at positions 1 to 3, and the seventh state lands at position 8.
    if (ReservedModule <= previous.size() && previous[ReservedModule - 1] != u' ')
        out[ReservedModule - 1] = previous[ReservedModule - 1];
    for (qsizetype i = 0; i < modules.size(); ++i) {
        const QString state = i < states.size() ? TrimText(states[i]) : QString();
        out[modules[i] - 1] = state.isEmpty() ? QLatin1Char('L') : state[0].toUpper();
    }
    return out;
}

QString PasswordChangeError(const QString &administratorPassword, const QString &oldPassword,
                            const QString &new1, const QString &new2)
{
    // Checks run in this order and the first failure wins; the stored password is compared as it
    // stands, and only the typed one is trimmed.
    if (TrimText(oldPassword) != administratorPassword)
        return QStringLiteral("Password non riconosciuta");
    if (TrimText(new1) != TrimText(new2))
        return QStringLiteral("Le nuove password non coincidono");
    // A blank password would let anyone in as administrator.
    if (IsBlank(new1))
        return QStringLiteral("Inserire la nuova password");
    return QString();
}
