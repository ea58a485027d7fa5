#pragma once
// The text-file window: a file shown line by line, read-only or editable.
#include <QDialog>
#include <QFont>
#include <QStringList>

class QPlainTextEdit;
class QPagedPaintDevice;

class TFormAgg : public QDialog
{
    Q_OBJECT
public:
    // A file that cannot be read shows "<Vuoto> " + caption. Editable shows
    // "OK", which rewrites the file; printable shows "Stampa". `noWrap` keeps
    // long lines whole; `keepFont` keeps the window's font instead of a
    // fixed-pitch one.
    TFormAgg(const QString &caption, const QString &path, bool editable, bool noWrap, bool keepFont, bool printable,
             QWidget *parent = nullptr);

    QStringList lines() const;

    void BitBtn_OkClick();
    void BitBtn_StampaClick();

private:
    QString m_path;
    // The line shown for a file that could not be read; empty otherwise.
    QString m_placeholder;
    QPlainTextEdit *m_memo = nullptr;
};

// Opens the window (modal).
void EditTextFile(const QString &caption, const QString &path, bool editable, bool noWrap, bool keepFont,
                  bool printable);

// Prints lines on a device in a font at the given point size, page after
// page; a line wider than the page is cut at its edge.
void PrintTextLines(QPagedPaintDevice *device, const QStringList &lines, QFont font, int pointSize);
