#pragma once
// Choosing a file from a folder through the open dialog (answered by the
// dialog backend in tests).
#include <QString>

class QWidget;

struct RecordFileChoice
{
    QString folder;
    QString prefix;      // e.g. "MixCar_"
    QString extension;   // without the dot, e.g. "Rmc"
    QString caption;
    QString actionCaption; // e.g. "Seleziona"
    QString defaultName;  // without prefix and extension
};

// The chosen file's full path, or empty when cancelled.
QString ChooseRecordFile(QWidget *parent, const RecordFileChoice &choice);
