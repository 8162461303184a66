// A record window tells each answer of its engine by the answer's row; an
// answer it has no row for opens the error window, never passes in silence.

#include "core/CoreServices.h"
#include "core/CoreTexts.h"
#include "support/ScriptedMessages.h"
#include "ui/RecordAnswers.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Unlisted is left out of the rows given to AnswerRecord below, to play an answer nobody thought
// of.
enum class Answered { Saved, Empty, Broken, Unlisted };
} // namespace

class TstRecordAnswers : public QObject
{
    Q_OBJECT
    QTemporaryDir home; // the error log goes here

private slots:
    // Set before the first error is told, so the log goes to a directory that is removed with this
    // object.
    void initTestCase() { qputenv("MELVORAN_HOME", home.path().toUtf8()); }

    void eachAnswerIsTold_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("went");
        QTest::addColumn<QString>("prompt"); // empty: no message
        QTest::addColumn<bool>("errorWindow");
        QTest::newRow("went") << int(Answered::Saved) << true << QString() << false;
        QTest::newRow("refused") << int(Answered::Empty) << false << CoreTexts::FillAllFields << false;
        QTest::newRow("failed") << int(Answered::Broken) << false << QString() << true;
        // Must end like a failure of the database: false, no message, and the error window with
        // its details.
        QTest::newRow("without a row") << int(Answered::Unlisted) << false << QString() << true;
    }
    void eachAnswerIsTold()
    {
        QFETCH(int, result);
        QFETCH(bool, went);
        QFETCH(QString, prompt);
        QFETCH(bool, errorWindow);
        QWidget window;
        window.setWindowTitle(QStringLiteral("واحد"));
        auto *first = new QLineEdit(&window);
        auto *name = new QLineEdit(&window);
        window.show();
        // Starts away from `name`, so the focus check at the end can tell whether FillAll moved
        // it.
        first->setFocus();
        QString shown;
        // Takes the place of the error window and keeps its details; `shown` stays empty when the
        // window is not asked for.
        Forms().showErrorWindow = [&](const QString &, const QString &details) { shown = details; };
        ScriptedMessages messages;

        const bool answered = AnswerRecord(&window, Answered(result),
                                           {{Answered::Saved, Answer::Done()},
                                            {Answered::Empty, Answer::FillAll(name)},
                                            {Answered::Broken, Answer::DbFailure()}},
                                           QStringLiteral("disk I/O error"), SaveSender);
        // The lambda holds a reference to the local `shown`, so it must not outlive this call.
        Forms().showErrorWindow = nullptr;

        // Only the answer with the Done row counts as gone through.
        QCOMPARE(answered, went);
        QCOMPARE(messages.lastPrompt(), prompt);
        if (!prompt.isEmpty()) {
            QCOMPARE(messages.asked().last().type, MessageType::Warning);
            QCOMPARE(messages.asked().last().title, QStringLiteral("واحد"));
        }
        // FillAll sends the person to the field it names; success and failure leave the focus
        // alone.
        QCOMPARE(window.focusWidget(), prompt.isEmpty() ? first : name);
        QCOMPARE(shown.contains(QStringLiteral("disk I/O error")), errorWindow);
        // The details must name the sender of the call as well as the engine's text, and neither
        // may appear without an error.
        QCOMPARE(shown.contains(QStringLiteral("S_Data")), errorWindow);
    }
};

QTEST_MAIN(TstRecordAnswers)
#include "tst_record_answers.moc"
