#include "tableprint/textfile.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/text.h"
#include "mix/paramfile.h"

bool ReadAnsiTextLines(const QString &path, QStringList &lines)
{
    // A pipe or a device named by mistake must never block or fill the memory.
    if (!QFileInfo(path).isFile())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    lines.clear();
    for (const QByteArray &l : SplitFileLines(f.read(MaxReadBytes)))
        lines.append(DecodeAnsi(l));
    return true;
}

bool IsReadOnlyFile(const QString &path)
{
    const QFileInfo fi(path);
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return fi.exists() && !(fi.permissions() & anyWrite);
}
