#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TSQLDATA;

// "Změna hesla": the user of a secured server database sets his account's
// password (typed twice). Forced after a login with a one-time password.
class TZmenaHeslaDlg : public QDialog
{
    Q_OBJECT
public:
    TZmenaHeslaDlg(TSQLDATA& db, bool vynucena, QWidget* parent = nullptr);

    QLabel* LabelPopis;
    QLineEdit* EditHeslo;
    QLineEdit* EditZnovu;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void OKBtnClick();

    TSQLDATA& m_db;
};
