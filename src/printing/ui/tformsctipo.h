#pragma once
// "Tipo di disegno": the figure-kind picker of the template editor.
#include <QDialog>

class QButtonGroup;

class TFormScTipo : public QDialog
{
    Q_OBJECT
public:
    explicit TFormScTipo(QWidget *parent = nullptr);
    // Preselects kind − 1 (below 1: the first, beyond the list: the last).
    void setKind(int kind);
    // The selected position + 1.
    int kind() const;

private:
    QButtonGroup *m_kinds = nullptr;
};

// True with the chosen kind after "OK"; "Annulla" leaves `kind` unchanged.
bool PickFigureKind(int &kind, QWidget *parent = nullptr);
