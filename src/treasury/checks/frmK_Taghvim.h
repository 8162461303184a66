#pragma once

#include "ui/FormBase.h"

#include <QList>
#include <QString>

class Database;
class QFrame;
class QLabel;
class QPushButton;

// The treasury calendar: one solar month as 38 day cells (Saturday at the
// right, Friday at the left), each with the totals of issued checks and of
// received checks to collect falling due that day, the month's totals
// below. It is also the treasury's date picker: in pick mode a double click
// on a day closes it with that day's date.
class frmK_Taghvim : public FormBase
{
    Q_OBJECT
public:
    enum Mode { View = 0, Pick = -1 };
    static constexpr int CellCount = 38;

    // Opens on the month of `year`/`month` with `day` marked.
    frmK_Taghvim(Database &db, int year, int month, int day, int mode, QWidget *parent = nullptr);

    // Lays out a month.
    void L_Data(int year, int month);
    void cmdNext_Click();
    void cmdPer_Click();
    void cmdPrint_Click();
    void cmdExit_Click();

    // The day double-clicked in pick mode; empty when none was.
    QString pickedDate() const { return m_picked; }
    // The date of the last clicked day; empty until one is clicked.
    QString selectedDate() const { return m_selDate; }
    int shownYear() const { return m_year; }
    int shownMonth() const { return m_month; }
    // The highlighted cell (the marked or last clicked day).
    int selectedCell() const { return m_selCell; }
    QFrame *cell(int index) const { return m_cells.value(index); }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Claer_Sel(int index);
    void highlight(int index);
    void clickCell(int index);
    int cellOf(QObject *watched) const;

    Database &m_db;
    int m_openYear, m_openMonth, m_openDay, m_mode;
    int m_year = 0, m_month = 0;
    int m_selCell = -1;
    QString m_selDate;
    QString m_picked;
    QList<QFrame *> m_cells;
    QList<QLabel *> m_day, m_monthName, m_received, m_issued;
    QLabel *m_monthReceived;
    QLabel *m_monthIssued;
    QList<QPushButton *> m_buttons;
};

// Opens the calendar modally over `owner` on `date` ("" means Today, and
// the caller's date becomes Today): mode -1 picks a day, 0 only shows.
// Returns the day double-clicked in pick mode, else the date passed.
QString PickTaghvimDate(QWidget *owner, int mode, QString &date);
