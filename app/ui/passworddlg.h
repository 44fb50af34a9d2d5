#pragma once

#include "app/login.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog. Start-up creates it, calls AutomatickePrihlaseni and shows
// it modally only when that answers 2; it closes after OK (whether the login
// succeeded or not) and after Cancel. The outcome is in session().UzivatelID.
class TPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    // The operating-system user comes from JmenoUzivatele().
    explicit TPasswordDlg(QWidget* parent = nullptr);
    // For tests: a given operating-system user name.
    TPasswordDlg(const QString& jmenoSystemu, QWidget* parent = nullptr);

    // 0: a user was logged in; 2: show the dialog; 1: neither (unknown mode).
    // A read failure is shown and answers 1, with nobody logged in.
    int AutomatickePrihlaseni();

    // What OK checks instead of the database's stored passwords (the login of
    // a secured server database, which attaches first); true logs in.
    using Overeni = std::function<bool(const QString& login, const QString& heslo)>;
    void NastavOvereni(Overeni overeni) { m_overeni = std::move(overeni); }

    QLabel* Label_JMENO;
    QLabel* Label_Password;
    QLineEdit* Edit_JMENO;
    QLineEdit* EDIT_Password;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // "Zapamatovat heslo" and a note above the fields; both hidden until the
    // login of a secured server database asks for them.
    QCheckBox* CheckZapamatovat;
    QLabel* LabelPoznamka;
    void UkazZapamatovani(bool zaskrtnuto);
    void UkazPoznamku(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKBtnClick();

    QString m_jmenoSystemu;
    Overeni m_overeni;
};
