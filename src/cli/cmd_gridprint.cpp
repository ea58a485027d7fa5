// quarzandiro-cli grid print GRID --pdf OUT: the grid print engine's pages,
// with the parameters of a configuration file, as a PDF.
#include "cli/cmd_grid.h"
#include "cli/commands.h"
#include "foundation/textgrid.h"
#include "tableprint/gridprint.h"
#include "tableprint/gridprintrequest.h"

namespace {

const QString Usage = QStringLiteral(
    "grid print GRID --pdf OUT [--title T] [--config NAME] [--mask M] [--program-folder DIR]");

int runPrint(const QStringList &argList)
{
    const CliArgs args = ParseCliArgs(argList,
                                      {QStringLiteral("--pdf"), QStringLiteral("--title"), QStringLiteral("--config"),
                                       QStringLiteral("--mask"), CliProgramFolderOption},
                                      {});
    // Exactly one GRID path and a value for --pdf are required; anything else prints the usage.
    if (!args.ok || args.positional.size() != 1 || !args.hasValue(QStringLiteral("--pdf")))
        return CliUsage(Usage);
    if (const int rc = UseCliProgramFolder(args))
        return rc;
    PrintGridRequest request;
    QString error;
    // The grid is read straight into the request, so a read failure stops the command before any
    // page is laid out.
    if (!ReadGridFile(args.positional[0], request.grid, error))
        return CliCannotRead(args.positional[0], error);
    request.title = args.value(QStringLiteral("--title"));
    request.configName = args.value(QStringLiteral("--config"));
    request.mask = args.value(QStringLiteral("--mask"));
    // Orientation starts at 0, goes through DocumentForRequest and is then handed to WriteGridPdf
    // together with the document built from the same request.
    int orientation = 0;
    const GridPrintDocument doc = DocumentForRequest(request, orientation);
    GridLayoutResult result;
    const QString out = args.value(QStringLiteral("--pdf"));
    if (!WriteGridPdf(doc, orientation, out, result, error))
        return CliCannotWrite(out, error);
    // A page too small is only a warning on stderr: the PDF has already been written and the exit
    // code stays 0.
    if (result.pageTooSmall)
        CliErr(QStringLiteral("Attenzione: pagina troppo piccola, stampa interrotta"));
    return 0;
}

const GridSubcommandRegistration reg{{QStringLiteral("print"), Usage, &runPrint}};

} // namespace
