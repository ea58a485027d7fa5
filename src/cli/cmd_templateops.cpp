// "template transform" and "template list": the whole-template operations of
// the template editor and the template chooser's list, without windows.
#include "cli/commands.h"

#include <QFileInfo>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "mix/mixglobal.h"
#include "printing/template.h"
#include "printing/templateops.h"

namespace {

const QString TransformUsage = QStringLiteral(
    "template transform FILE.Pmp OUT.Pmp --mode azzera|trasla|riduci [--x-from N] [--x-to N] [--y-from N] "
    "[--y-to N] [--x] [--y] [--amount-x N] [--amount-y N]");
const QString ListUsage =
    QStringLiteral("template list [--program-folder DIR] [--category CODE ...] [--not]");

} // namespace

int RunTemplateTransform(const QStringList &args)
{
    // The range and amount options take values; --x and --y are plain flags.
    const QString mode = QStringLiteral("--mode"), xFrom = QStringLiteral("--x-from"), xTo = QStringLiteral("--x-to"),
                  yFrom = QStringLiteral("--y-from"), yTo = QStringLiteral("--y-to"), ax = QStringLiteral("--amount-x"),
                  ay = QStringLiteral("--amount-y"), xFlag = QStringLiteral("--x"), yFlag = QStringLiteral("--y");
    const CliArgs a = ParseCliArgs(args, {mode, xFrom, xTo, yFrom, yTo, ax, ay}, {xFlag, yFlag});
    if (!a.ok || a.positional.size() != 2)
        return CliUsage(TransformUsage);
    WholeTemplateRequest r;
    // The mode is trimmed and lowercased, so " Riduci " is accepted; a missing or empty mode means
    // trasla, and any other word prints usage.
    const QString m = LowerText(TrimText(a.value(mode)));
    if (m == QStringLiteral("azzera"))
        r.mode = WholeTemplateMode::Azzera;
    else if (m == QStringLiteral("riduci"))
        r.mode = WholeTemplateMode::Riduci;
    else if (m == QStringLiteral("trasla") || m.isEmpty())
        r.mode = WholeTemplateMode::Trasla;
    else
        return CliUsage(TransformUsage);
    bool bad = false;
    // A missing option yields its fallback, and any unparsable value sets bad, which is checked
    // once after every option has been read.
    auto number = [&a, &bad](const QString &name, int fallback) {
        return a.hasValue(name) ? ParseIntFlag(a.value(name), bad) : fallback;
    };
    r.xFrom = number(xFrom, 0);
    // Without range options the ranges cover 0..999 on both axes, and the amounts default to 0.
    r.xTo = number(xTo, 999);
    r.yFrom = number(yFrom, 0);
    r.yTo = number(yTo, 999);
    r.amountX = number(ax, 0);
    r.amountY = number(ay, 0);
    r.x = a.has(xFlag);
    r.y = a.has(yFlag);
    if (bad)
        return CliUsage(TransformUsage);

    const QString in = a.positional[0], out = a.positional[1];
    if (!QFileInfo(in).isFile())
        return CliCannotRead(in);
    PrintTemplate t;
    const TemplateLoadResult loaded = LoadTemplateFile(t, in);
    // A file that does not open or has a bad signature reports cannot-read on the input path.
    if (!loaded.opened || !loaded.signatureOk)
        return CliCannotRead(in);
    QString error;
    // The operation's error text goes to stderr with exit 1, and nothing is saved.
    if (!ApplyWholeTemplateOperation(t, r, error)) {
        CliErr(error);
        return 1;
    }
    // A failed save gives exit 1 with no message here.
    if (!SaveTemplateFile(t, out))
        return 1;
    // After a successful save the template's extents are printed.
    CliOut(ExtentsText(ComputeExtents(t)));
    return 0;
}

int RunTemplateList(const QStringList &args)
{
    const QString category = QStringLiteral("--category"), notFlag = QStringLiteral("--not");
    const CliArgs a = ParseCliArgs(args, {category, CliProgramFolderOption}, {notFlag});
    if (!a.ok || !a.positional.isEmpty())
        return CliUsage(ListUsage);
    ResetMixGlobal();
    // Unlike summary, the folder step runs even without --program-folder.
    if (const int rc = UseCliProgramFolder(a))
        return rc;
    ReadDirSettings();
    QStringList codes;
    // Repeated --category options are all collected, in order.
    for (const auto &v : a.values) {
        if (v.first != category)
            continue;
        // Codes are trimmed, lowercased and wrapped in dashes, so " LG " and "-lg-" both become
        // "-lg-".
        QString code = LowerText(TrimText(v.second));
        // "lg" and "-lg-" name the same category.
        if (!code.startsWith(QLatin1Char('-')))
            code.prepend(QLatin1Char('-'));
        if (!code.endsWith(QLatin1Char('-')))
            code.append(QLatin1Char('-'));
        codes.append(code);
    }
    // The filtered names print as display and file name, then a "--" line, then the categories
    // offered for the unfiltered list.
    const QStringList names = TemplateNamesInFolder(WorkingFolder());
    for (const ChooserTemplateEntry &e : FilterTemplateNames(names, codes, a.has(notFlag)))
        CliOut(e.display + QLatin1Char('\t') + e.name);
    CliOut(QStringLiteral("--"));
    for (const QString &d : CategoriesOffered(names))
        CliOut(d);
    return 0;
}
