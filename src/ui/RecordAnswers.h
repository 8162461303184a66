#pragma once

#include "core/MessageService.h"

#include <QList>
#include <QString>

class QWidget;

// What a record window tells for each answer of its module's engine to a
// save or a delete: the answer went through, or a message (text and type,
// titled with the window's caption) after which one input gets the focus,
// or the error window with the failure the engine told. Each window lists
// its rows; the common ones are shared below.
struct RecordAnswer
{
    enum Kind { Done, Message, Failure };
    Kind kind = Failure;
    QString text;
    MessageType type = MessageType::Warning;
    QWidget *focus = nullptr;
};

template <typename Result> struct RecordAnswerRow
{
    Result result;
    RecordAnswer answer;
};

namespace Answer {
RecordAnswer Done();
RecordAnswer DbFailure();
RecordAnswer Warning(const QString &text, QWidget *focus = nullptr);
RecordAnswer Error(const QString &text, QWidget *focus = nullptr);
// "كد ورودي شما در بانك اطلاعاتي موجود نمي باشد": the row is gone.
RecordAnswer NotFound();
// "اين كد تكراري است".
RecordAnswer DuplicateCode(QWidget *focus);
// "لطفاً اطلاعات را كامل كنيد".
RecordAnswer FillAll(QWidget *focus = nullptr);
// "اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد".
RecordAnswer InUse();
} // namespace Answer

// The names the error log gives the save and the delete.
inline const QString SaveSender = QStringLiteral("S_Data");
inline const QString DeleteSender = QStringLiteral("cmdDelete_Click");

// Tells `answer` in `window`; true when it is Done. `error` and `sender`
// go to the error window of a failure.
bool ShowRecordAnswer(QWidget *window, const RecordAnswer &answer, const QString &error, const QString &sender);

// Finds the row of `result` and tells it. A result without a row is a
// failure: it opens the error window, it is never passed over in silence.
template <typename Result>
bool AnswerRecord(QWidget *window, Result result, const QList<RecordAnswerRow<Result>> &rows, const QString &error,
                  const QString &sender)
{
    for (const RecordAnswerRow<Result> &row : rows) {
        if (row.result == result)
            return ShowRecordAnswer(window, row.answer, error, sender);
    }
    return ShowRecordAnswer(window, Answer::DbFailure(), error, sender);
}

// The rows of a delete refused only for a row in use: a row already gone
// counts as deleted.
template <typename Result> QList<RecordAnswerRow<Result>> DeleteAnswers()
{
    return {{Result::Deleted, Answer::Done()},
            {Result::NotFound, Answer::Done()},
            {Result::InUse, Answer::InUse()},
            {Result::Failed, Answer::DbFailure()}};
}
