/*
 * A dialog edits the letterhead lines and the two logo bitmaps, heading and watermark, that
 * documents use from the working folder. The constructor reads the shared settings, the last-used
 * values and the letterhead into MixGlobal(), copies the lines into the Edit_Riga fields and loads
 * each existing logo into m_image. Reading, pasting or clearing a logo only changes m_image and
 * sets m_pending, and nothing is written to disk until OK calls save(). The dialog closes only
 * when every write succeeded, and any other way of closing re-reads the global state from the
 * files.
 */
#include "admin/ui/tformsysazi.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>

#include "admin/ui/helppane.h"
#include "admin/ui/settingsdialogs.h"
#include "admin/ui/tformdatsys.h"
#include "app/shellservices.h"
#include "foundation/colours.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/paramfile.h"
#include "platform/filewrite.h"
#include "ui_tformsysazi.h"

namespace {

// The module whose right EditCompanyData checks before opening the window.
constexpr int ParametersModule = 10;
// Picture shown beside the letterhead lines, when the program folder has it.
const QString DataPicture = QStringLiteral("BMP-3.png");

// Turns a number into text through FormatNumber, used here to build the Edit_Riga field names.
QString plain(int n)
{
    return FormatNumber(0, false, double(n));
}

// The bytes of a regular file of at most MaxReadBytes; false otherwise.
bool ReadSmallFile(const QString &path, QByteArray &bytes)
{
    // The size is checked before opening, so an oversized file is never read into memory. A read
    // error after opening still returns false, even though `bytes` may already hold part of the
    // file.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxReadBytes)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// " (reason)" after a failed write, when the system gave one.
QString Reason(const WriteResult &r)
{
    return r.error.isEmpty() ? QString() : QStringLiteral(" (") + r.error + QLatin1Char(')');
}

// Returns false both when the file cannot be read and when its bytes are not an image format Qt
// can decode.
bool ReadPicture(const QString &path, QImage &image)
{
    QByteArray bytes;
    if (!ReadSmallFile(path, bytes))
        return false;
    return image.loadFromData(bytes);
}

// A bitmap has no transparency: what was transparent becomes paper white
// (dropped as it is, it would print black around the logo).
QImage OnWhite(const QImage &image)
{
    // Opaque images pass through unchanged. Any other image is painted over a white RGB32 canvas,
    // so its alpha blends against white. Example: a fully transparent pixel becomes white, and a
    // half-transparent black pixel becomes mid grey.
    if (!image.hasAlphaChannel())
        return image;
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

} // namespace

TFormSysAzi::TFormSysAzi(QWidget *parent) : QDialog(parent), ui(new Ui::TFormSysAzi)
{
    ui->setupUi(this);
    FillBackground(this, WindowColour());
    // No button becomes an automatic default, so pressing Return in a line edit does not trigger
    // OK or a logo button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    m_help = new THelpPane(this, ui->RichEdit_Help, SystemDataHelpName, ui->PageControl1);

    // The three button arrays are indexed by Logo, and the loop connects each button with its own
    // logo captured by value.
    QPushButton *const reads[LogoCount] = {ui->BitBtn_Leggi1, ui->BitBtn_Leggi2};
    QPushButton *const pastes[LogoCount] = {ui->BitBtn_Incolla1, ui->BitBtn_Incolla2};
    QPushButton *const clears[LogoCount] = {ui->BitBtn_Nessuno1, ui->BitBtn_Nessuno2};
    for (int i = 0; i < LogoCount; ++i) {
        const Logo logo = Logo(i);
        connect(reads[i], &QPushButton::clicked, this, [this, logo] { importLogo(logo); });
        connect(pastes[i], &QPushButton::clicked, this, [this, logo] { pasteLogo(logo); });
        connect(clears[i], &QPushButton::clicked, this, [this, logo] { clearLogo(logo); });
    }
    connect(ui->BitBtn_OK, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(ui->BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);

    // These reads must come first, because the fields below are filled from
    // MixGlobal().letterhead.
    ReadSharedSettings();
    ReadLastUsed();
    ReadLetterhead();
    for (int i = 0; i < LetterheadLineCount; ++i)
        findChild<QLineEdit *>(QStringLiteral("Edit_Riga") + plain(i + 1))->setText(MixGlobal().letterhead.value(i));
    for (int i = 0; i < LogoCount; ++i) {
        const QString path = InWorkingFolder(logoBaseName(Logo(i)) + QStringLiteral(".bmp"));
        // A missing logo file is not an error: it leaves m_image null and the preview empty. Only
        // a file that exists but cannot be read is reported.
        if (FileExists(path) && !ReadPicture(path, m_image[i]))
            ShowError(QStringLiteral("Nell'apertura del file: ") + path);
        showLogo(Logo(i));
    }
    QImage picture;
    // The side picture is optional; when it cannot be read, the label stays as the form built it.
    if (ReadPicture(InProgramFolder(DataPicture), picture))
        ui->Image_Dati->setPixmap(QPixmap::fromImage(picture.scaled(96, 96, Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation)));
    ui->PageControl1->setCurrentIndex(0);
    m_help->showPage(HelpNumberOf(ui->PageControl1->currentWidget()));
}

TFormSysAzi::~TFormSysAzi()
{
    delete ui;
}

QString TFormSysAzi::logoBaseName(Logo logo)
{
    // Any value other than HeaderLogo, WatermarkLogo included, gives the watermark name.
    return logo == HeaderLogo ? QStringLiteral("Logo1") : QStringLiteral("Logo1-f");
}

void TFormSysAzi::showLogo(Logo logo)
{
    QLabel *preview = logo == HeaderLogo ? ui->Image_Logo1 : ui->Image_Logo2;
    // A null image clears the preview label; any other image is shown as a pixmap.
    if (m_image[logo].isNull())
        preview->clear();
    else
        preview->setPixmap(QPixmap::fromImage(m_image[logo]));
}

void TFormSysAzi::importLogo(Logo logo)
{
    QString name = AskOpenName(this, QStringLiteral("Selezionare il proprio logo da inserire"), WorkingFolder(),
                               QString(),
                               QStringLiteral("File Immagine (*.jpg *.jpeg *.bmp *.png);;File jpeg (*.jpg *.jpeg);;"
                                              "File PNG (*.png);;File BitMap (*.bmp)"),
                               false);
    if (name.isEmpty())
        return;
    // A name without an extension is taken as a bitmap: "logo" becomes "logo.bmp", and the import
    // goes on only if that file exists.
    if (ExtensionOf(FileNameOf(name)).isEmpty())
        name += QStringLiteral(".bmp");
    if (!FileExists(name))
        return;
    // JPEG and PNG pictures become the bitmap "Tmp.bmp" of the program folder.
    const QString bitmap = ImageForDrawing(name);
    // The picture itself where it can be read: "Tmp.bmp" has lost the
    // transparency of a PNG, which must turn white, not black.
    QImage image;
    // The chosen file is tried first and the converted bitmap second. Either way, the error
    // message names the file the user picked.
    if (!ReadPicture(name, image) && !ReadPicture(bitmap, image)) {
        ShowError(QStringLiteral("Nell'apertura del file: ") + name);
        return;
    }
    m_image[logo] = OnWhite(image);
    // The logo is only marked as pending here; the file itself is written by save().
    m_pending[logo] = logoBaseName(logo);
    showLogo(logo);
}

void TFormSysAzi::pasteLogo(Logo logo)
{
    const QImage image = QApplication::clipboard()->image();
    // The clipboard yields a null image when it holds no image data, and the stored logo is then
    // left untouched.
    if (image.isNull()) {
        ShowWarning(QStringLiteral("L’immagine contenuta negli appunti non è compatibile"));
        return;
    }
    m_image[logo] = OnWhite(image);
    m_pending[logo] = logoBaseName(logo);
    showLogo(logo);
}

void TFormSysAzi::clearLogo(Logo logo)
{
    // An empty picture of the preview's size: saved, it makes documents show no logo.
    const QLabel *preview = logo == HeaderLogo ? ui->Image_Logo1 : ui->Image_Logo2;
    // expandedTo keeps the picture at least 1x1 even when the label has no size yet. The image is
    // therefore never null, and showLogo displays it instead of clearing the preview.
    QImage blank(preview->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    blank.fill(Qt::white);
    m_image[logo] = blank;
    m_pending[logo] = logoBaseName(logo);
    showLogo(logo);
}

// The picture is encoded to BMP in memory first, so an encoding failure touches no file. Every
// failure shows a message and returns before the pending mark is cleared, so a later OK tries this
// logo again.
bool TFormSysAzi::saveLogo(Logo logo)
{
    const QString base = m_pending[logo];
    const QString target = InWorkingFolder(base + QStringLiteral(".bmp"));
    const QString saved = InWorkingFolder(base + QStringLiteral("sav.bmp"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!m_image[logo].save(&buffer, "BMP")) {
        ShowError(QStringLiteral("Nella scrittura del file: ") + target);
        return false;
    }
    EnsureFolder(WorkingFolder());
    // The picture replaced survives as "sav"; both files are written whole,
    // so a failure leaves the current logo as it was.
    if (FileExists(target)) {
        QByteArray old;
        // An existing logo that cannot be read, including one larger than MaxReadBytes, blocks the
        // save rather than being replaced without its backup copy.
        if (!ReadSmallFile(target, old)) {
            ShowError(QStringLiteral("Nell'apertura del file: ") + target);
            return false;
        }
        const WriteResult copy = WriteFileWhole(saved, old);
        if (!copy.ok) {
            ShowError(QStringLiteral("Nella copia sul file: ") + saved, Reason(copy));
            return false;
        }
    }
    const WriteResult written = WriteFileWhole(target, bytes);
    if (!written.ok) {
        ShowError(QStringLiteral("Nella scrittura del file: ") + target, Reason(written));
        return false;
    }
    // The mark is cleared only after a successful write, so the next save() skips this logo.
    m_pending[logo].clear();
    return true;
}

// Every step runs even after an earlier one has failed. In "step() && ok" the step is called
// first, so one failure does not stop the remaining writes, while ok keeps any false.
bool TFormSysAzi::save()
{
    MixGlobalState &g = MixGlobal();
    QStringList lines;
    bool changed = false;
    for (int i = 0; i < LetterheadLineCount; ++i) {
        lines.append(findChild<QLineEdit *>(QStringLiteral("Edit_Riga") + plain(i + 1))->text());
        // The letterhead file is written only when some line differs from the stored one; value(i)
        // compares lines past the stored list's end against an empty string.
        changed = changed || lines[i] != g.letterhead.value(i);
    }
    bool ok = true;
    if (changed) {
        g.letterhead = lines;
        ok = WriteLetterhead() && ok;
    }
    for (int i = 0; i < LogoCount; ++i)
        if (!m_pending[i].isEmpty())
            ok = saveLogo(Logo(i)) && ok;
    // The shared settings and the last-used values are written on every OK, changed or not.
    ok = WriteSharedSettings() && ok;
    ok = WriteLastUsed() && ok;
    return ok;
}

void TFormSysAzi::done(int result)
{
    // Only closings other than accept reload the global state. Reloading from the files also drops
    // letterhead lines that a failed save() had already put into MixGlobal().
    if (result != QDialog::Accepted) {
        ReadSharedSettings();
        ReadLastUsed();
        ReadLetterhead();
    }
    QDialog::done(result);
}

void EditCompanyData(QWidget *parent)
{
    // When ShellCheckRight refuses, the window is never created.
    if (!ShellCheckRight(ParametersModule, true, true))
        return;
    TFormSysAzi window(parent);
    CentreWindowOver(&window, parent);
    window.exec();
}
