#pragma once

#include "ui/FormBase.h"

class Database;
class Z_Norek;

// Links one last-level account to a sub-heading: the account is picked in
// Z_Norek_0 and saved as a link of the heading given on opening.
class frmH_SF_NH : public FormBase
{
    Q_OBJECT
public:
    frmH_SF_NH(Database &db, qint64 headingId, const QString &startCode, QWidget *parent = nullptr);

    void cmdSave_Click();
    void cmdExit_Click();

    // True once the link has been stored.
    bool linked() const { return m_linked; }
    Z_Norek *picker() const { return m_picker; }

protected:
    void formLoad() override;

private:
    Database &m_db;
    qint64 m_heading;
    QString m_start;
    bool m_linked = false;
    Z_Norek *m_picker;
};

// Opens the link dialog over `owner` for the heading; true when a link was
// made. A heading id of 0 shows nothing and answers false.
bool ShowSarfaslLinkDialog(QWidget *owner, qint64 headingId, const QString &startCode = QString());
