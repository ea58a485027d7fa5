// Commands over print templates: drawing a load through a template onto a
// picture or a PDF file, the bar-code symbol the renderer draws, the listing
// of a template file and the shipped default templates.
#include "cli/commands.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/mixcalc.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/ssatable.h"
#include "printing/catalogue.h"
#include "printing/code128.h"
#include "printing/defaulttemplates.h"
#include "printing/renderer.h"
#include "printing/template.h"

// In cmd_templateops.cpp.
int RunTemplateTransform(const QStringList &args);
int RunTemplateList(const QStringList &args);

namespace {

// The check in runRender (png == pdf) makes --png and --pdf mutually exclusive, and one of them is
// required.
const QString RenderUsage = QStringLiteral(
    "render --year Y --number N --template NAME (--png FILE | --pdf FILE) [--program-folder DIR]");
const QString BarcodeUsage = QStringLiteral("barcode TEXT");
const QString TemplateUsage = QStringLiteral("template show FILE.Pmp | template defaults FOLDER | template transform "
                                             "FILE.Pmp OUT.Pmp --mode MODE [...] | template list [...]");

// The settings of the program folder (the given one, else the executable's).
int applyProgramFolder(const CliArgs &a)
{
    // Global mix, SSA, renderer and template state are cleared before any setting is read, so a
    // command never sees state left by an earlier one.
    ResetMixGlobal();
    ResetSsaState();
    ResetRendererState();
    ResetTemplateState();
    // A non-zero result from switching folders is returned as this command's exit status, and no
    // settings are read.
    if (const int rc = UseCliProgramFolder(a))
        return rc;
    ReadDirSettings();
    ReadInstallation();
    ReadSharedSettings();
    ReadLocalSettings();
    ReadLetterhead();
    // This runs last, after every settings file has been read.
    ApplySettingsToFoundation();
    return 0;
}

QString num(double v)
{
    // Every coordinate and size that template show prints goes through this one format, so they
    // all share code 17 and print zero as a number.
    return FormatNumber(17, false, v);
}

int runRender(const QStringList &args)
{
    const QString yearOpt = QStringLiteral("--year"), numberOpt = QStringLiteral("--number"),
                  templateOpt = QStringLiteral("--template"), pngOpt = QStringLiteral("--png"),
                  pdfOpt = QStringLiteral("--pdf");
    const CliArgs a = ParseCliArgs(args, {yearOpt, numberOpt, templateOpt, pngOpt, pdfOpt, CliProgramFolderOption}, {});
    bool yearOk = false;
    // The year is trimmed before conversion, and text that is not an integer makes yearOk false
    // and prints usage.
    const int year = a.value(yearOpt).trimmed().toInt(&yearOk);
    const bool png = a.hasValue(pngOpt), pdf = a.hasValue(pdfOpt);
    // Comparing png with pdf rejects both cases at once: neither output given, or both.
    if (!a.ok || !a.positional.isEmpty() || !yearOk || IsBlank(a.value(numberOpt)) || IsBlank(a.value(templateOpt))
        || png == pdf)
        return CliUsage(RenderUsage);
    if (const int rc = applyProgramFolder(a))
        return rc;

    const QString number = TrimText(a.value(numberOpt));
    const QString recordPath = RecordFilePath(number, year);
    LoadedMix m;
    // A missing record file and one that fails to load both report cannot-read on the record path.
    if (!QFileInfo(recordPath).isFile() || !LoadRecord(recordPath, m))
        return CliCannotRead(recordPath);
    // Number and year from the command line fill in only when the record leaves them empty or
    // zero.
    if (m.number.isEmpty())
        m.number = number;
    if (m.year == 0)
        m.year = year;

    // Load the record's SSA table and calculate, as the entry window does when it shows a record.
    const SsaSelection sel = MixSelectionOf(m);
    LoadSsaTable(sel.cement, sel.consistency, sel.aggregate, sel.admixture);
    CalculateMix(m, CurrentMixCalcContext(), true, false, false);

    // The template name is forced to the Pmp extension before it is looked up.
    const QString name = ReplaceExtension(TrimText(a.value(templateOpt)), QStringLiteral("Pmp"));
    if (png) {
        // On the PNG path the document is drawn with a 1024 preview width override, and the
        // preview bitmap is then saved.
        SetPreviewScreenWidthOverride(1024);
        // A failed draw gives exit 1 without writing the file.
        if (!PrintDocument(name, true, false, true, m))
            return 1;
        const QString out = a.value(pngOpt);
        if (!PreviewBitmap()->save(out, "PNG"))
            return CliCannotWrite(out);
        return 0;
    }
    // On the PDF path the template is loaded first so its page geometry can set up the PDF job; a
    // template that is not usable stops with an error before anything is drawn.
    PrintTemplate probe;
    LoadTemplateFile(probe, TemplatePathForRequest(name, true));
    if (!TemplateIsUsable(probe)) {
        ShowError(QStringLiteral("Parametri foglio non definiti (") + name + QStringLiteral(")"));
        return 1;
    }
    PdfJobTarget job(a.value(pdfOpt), probe.page);
    // Exit 0 when the document prints, 1 when it does not.
    return PrintDocument(name, false, true, true, m, &job) ? 0 : 1;
}

int runBarcode(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {}, {});
    if (!a.ok || a.positional.size() != 1)
        return CliUsage(BarcodeUsage);
    // A blank value draws no bar code.
    if (IsBlank(a.positional[0]))
        return 0;
    // The module pattern of the value goes to stdout as one line.
    CliOut(Code128Modules(a.positional[0]));
    return 0;
}

QString flag(bool on)
{
    // True prints "S" and false prints "N", in every listing where this is used.
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

QString quoted(const QString &s)
{
    return QStringLiteral("\"") + s + QStringLiteral("\"");
}

QString positionText(const QString &font, int size, int style, int colour, int align, double len, double x, double y)
{
    // The fields always come in this order: X, Y, length, then font, size, style, colour and
    // alignment.
    return QStringLiteral("X ") + num(x) + QStringLiteral(" Y ") + num(y) + QStringLiteral(" L ") + num(len) +
           QStringLiteral(" carattere ") + quoted(font) + QStringLiteral(" dim ") + QString::number(size) +
           QStringLiteral(" stile ") + QString::number(style) + QStringLiteral(" colore ") + QString::number(colour) +
           QStringLiteral(" allinea ") + QString::number(align);
}

// One line per placement that prints something (a position or a bar code).
void showPlacement(const QString &where, const QString &caption, const RecParDoc2 &p, const PrintTemplate &t)
{
    // A bar code counts only when it is not disabled and its height is positive.
    const bool barcode = !p.DisCodBarOk && p.hCodBar > 0;
    // Placements that are neither active nor carry a bar code print nothing.
    if (!p.isActive() && !barcode)
        return;
    QStringList parts;
    parts << where + QStringLiteral(" ") + quoted(caption);
    if (p.isActive()) {
        // Each of the two positions is listed only when its length is positive.
        if (p.Lung1 > 0)
            parts << QStringLiteral("pos.1 ") + positionText(p.Cart1, p.Size1, p.Styl1t, p.Colr1, p.Alln1, p.Lung1,
                                                             p.x1, p.y1);
        if (p.Lung2 > 0)
            parts << QStringLiteral("pos.2 ") + positionText(p.Cart2, p.Size2, p.Styl2t, p.Colr2, p.Alln2, p.Lung2,
                                                             p.x2, p.y2);
    } else if (p.DisParamOk) {
        // An inactive placement that has DisParamOk set is marked as disabled.
        parts << QStringLiteral("disattivato");
    }
    if (barcode)
        parts << QStringLiteral("codice a barre X ") + num(p.xCodBar) + QStringLiteral(" Y ") + num(p.yCodBar) +
                     QStringLiteral(" H ") + num(p.hCodBar) + QStringLiteral(" modulo ") +
                     num(p.sCodBar > 0.01 ? p.sCodBar : t.page.barModuleWidth);
    if (NotBlank(p.Prefisso))
        parts << QStringLiteral("prefisso ") + quoted(p.Prefisso);
    if (NotBlank(p.Suffisso))
        parts << QStringLiteral("suffisso ") + quoted(p.Suffisso);
    // All parts go on one line, separated by " | ".
    CliOut(parts.join(QStringLiteral(" | ")));
}

int templateShow(const CliArgs &a)
{
    if (a.positional.size() != 2)
        return CliUsage(TemplateUsage);
    const QString path = a.positional[1];
    PrintTemplate t;
    // The isFile check runs first so that a folder or a missing path fails before loading; a file
    // that will not open or has a bad signature also fails.
    if (!QFileInfo(path).isFile())
        return CliCannotRead(path);
    const TemplateLoadResult r = LoadTemplateFile(t, path);
    if (!r.opened || !r.signatureOk)
        return CliCannotRead(path);
    const TemplatePage &pg = t.page;
    CliOut(QStringLiteral("Annotazioni\t") + t.description);
    // Labels and values print as tab-separated lines, in this fixed order.
    const QList<QPair<QString, QString>> settings = {
        {QStringLiteral("Altezza foglio"), QString::number(pg.sheetHeight)},
        {QStringLiteral("Larghezza foglio"), QString::number(pg.sheetWidth)},
        {QStringLiteral("Passo fra due righe del dettaglio"), QString::number(pg.detailStep)},
        {QStringLiteral("Spazio iniziale"), QString::number(pg.topSpace)},
        {QStringLiteral("Spazio a sx"), QString::number(pg.leftSpace)},
        {QStringLiteral("Posizionare copyright"), flag(pg.placeImprint)},
        {QStringLiteral("Copyright X"), QString::number(pg.imprintX)},
        {QStringLiteral("Copyright Y"), QString::number(pg.imprintY)},
        {QStringLiteral("2 vert."), flag(pg.twoVertical)},
        {QStringLiteral("Stampa con Stretch-Draw"), flag(pg.stretchDraw)},
        {QStringLiteral("2 oriz."), flag(pg.twoHorizontal)},
        {QStringLiteral("Aumento/Riduzione del carattere utilizzato nella stampa"), QString::number(pg.fontSizeChange)},
        {QStringLiteral("Riduzione modulo codice a barre in %"), QString::number(pg.barModuleReduction)},
        {QStringLiteral("Ridurre i caratteri in modo automatico"), flag(pg.autoShrink)},
        {QStringLiteral("Spessore modulo codice a barre"), num(pg.barModuleWidth)},
        {QStringLiteral("Lunghezza max in caratteri del codice a barre"), QString::number(pg.barMaxLength)},
        {QString::fromUtf8("Dettaglio su più colonne"), flag(pg.detailColumns)},
        {QStringLiteral("N. colonne"), QString::number(pg.detailColumnCount)},
        {QStringLiteral("Larghezza colonne"), num(pg.detailColumnWidth)},
        {QStringLiteral("Senza copyright"), flag(pg.suppressImprint)},
    };
    for (const auto &s : settings)
        CliOut(s.first + QLatin1Char('\t') + s.second);
    // The used height is printed after the page settings, not as a stored setting.
    CliOut(QStringLiteral("Altezza usata\t") + QString::number(pg.effectiveHeight()));

    // Rows are numbered from 1 in the output, while the arrays are indexed from 0, hence n - 1.
    for (int n = 1; n <= PrintTemplate::HeaderRows; ++n)
        showPlacement(QStringLiteral("Testata ") + QString::number(n), HeaderCaption(n), t.header[size_t(n - 1)], t);
    // Each of the four detail tables lists all its rows, labelled by table name and row number.
    for (int table = 0; table < 4; ++table)
        for (int n = 1; n <= PrintTemplate::DetailRows; ++n)
            showPlacement(DetailTableName(table) + QStringLiteral(" ") + QString::number(n), ComponentCaption(n),
                          t.detail[size_t(table)][size_t(n - 1)], t);
    for (int n = 1; n <= PrintTemplate::ConstantRows; ++n)
        showPlacement(QStringLiteral("Costanti ") + QString::number(n), t.constants[size_t(n - 1)].text,
                      t.constants[size_t(n - 1)].place, t);
    for (int n = 1; n <= PrintTemplate::FigureRows; ++n) {
        const TemplateFigure &f = t.figures[size_t(n - 1)];
        // A figure is skipped when any of kind, thickness, x2 or y2 is zero or negative.
        if (f.kind <= 0 || f.thickness <= 0 || f.x2 <= 0 || f.y2 <= 0)
            continue;
        QString line = QStringLiteral("Schema ") + QString::number(n) + QStringLiteral(" ") + FigureKindText(f.kind) +
                       QStringLiteral(" (") + num(f.x1) + QStringLiteral("; ") + num(f.y1) + QStringLiteral(")-(") +
                       num(f.x2) + QStringLiteral("; ") + num(f.y2) + QStringLiteral(") spessore ") +
                       QString::number(f.thickness) + QStringLiteral(" linee ") + QString::number(f.lineColour);
        // Only the two filled kinds carry a background colour.
        if (f.kind == FigureFilledRect || f.kind == FigureFilledRoundRect)
            line += QStringLiteral(" sfondo ") + QString::number(f.backColour);
        if (NotBlank(f.note))
            line += QStringLiteral(" nota ") + quoted(f.note);
        CliOut(line);
    }
    for (int n = 1; n <= PrintTemplate::ImageSlots; ++n) {
        const TemplateImage &im = t.images[size_t(n - 1)];
        // An image is listed only when its insert flag is on and its file name is not blank.
        if (!im.insert || IsBlank(im.fileName))
            continue;
        CliOut(QStringLiteral("Immagine ") + QString::number(n) + QStringLiteral(" ") + quoted(im.fileName) +
               QStringLiteral(" (") + QString::number(im.x1) + QStringLiteral("; ") + QString::number(im.y1) +
               QStringLiteral(")-(") + QString::number(im.x2) + QStringLiteral("; ") + QString::number(im.y2) +
               QStringLiteral(") centra X ") + flag(im.centreX) + QStringLiteral(" centra Y ") + flag(im.centreY));
    }
    return 0;
}

int templateDefaults(const CliArgs &a)
{
    if (a.positional.size() != 2)
        return CliUsage(TemplateUsage);
    const QString folder = a.positional[1];
    // The target folder is created first, and failing to create it gives exit 1.
    if (!EnsureFolder(folder)) {
        CliErr(QStringLiteral("Impossibile creare la cartella: ") + folder);
        return 1;
    }
    QString failed;
    // When writing fails, failed holds the path that could not be written, and that path is
    // reported.
    if (!WriteDefaultTemplates(folder, &failed))
        return CliCannotWrite(failed);
    // Each default template's full path is printed, with the .Pmp extension added.
    for (const QString &n : DefaultTemplateNames())
        CliOut(CombinePath(folder, n + QStringLiteral(".Pmp")));
    return 0;
}

int runTemplate(const QStringList &args)
{
    // transform and list are handed their remaining arguments before any parsing, since they take
    // options of their own; show and defaults go through the shared subcommand dispatch on the
    // first positional.
    if (!args.isEmpty() && args.first() == QStringLiteral("transform"))
        return RunTemplateTransform(args.mid(1));
    if (!args.isEmpty() && args.first() == QStringLiteral("list"))
        return RunTemplateList(args.mid(1));
    const CliArgs a = ParseCliArgs(args, {}, {});
    return RunCliSubcommand(a, TemplateUsage, {{"show", templateShow}, {"defaults", templateDefaults}});
}

// Each registration pairs a command name with its usage text and handler.
const CliRegistration renderCommand({QStringLiteral("render"), RenderUsage, runRender});
const CliRegistration barcodeCommand({QStringLiteral("barcode"), BarcodeUsage, runBarcode});
const CliRegistration templateCommand({QStringLiteral("template"), TemplateUsage, runTemplate});

} // namespace
