// The program starts wherever Qt can show a window, and says clearly when no
// display can be opened instead of aborting.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "common/version.hpp"

namespace quarlo::test {
namespace {

// The program with a fresh home and none of the variables that lead Qt to a
// display, plus `extra`.
std::unique_ptr<QProcess> startProgram(const QTemporaryDir& home, const QStringList& extra,
                                       const QStringList& arguments = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(name);
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_RUNTIME_DIR", home.path());
    for (const QString& assignment : extra)
        environment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(environment);
    program->start(QUARLO_PROGRAM, arguments);
    return program;
}

}  // namespace

class ProgramStartTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void noDisplay_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("nothing set") << QStringList{};
        QTest::newRow("DISPLAY names no server") << QStringList{"DISPLAY=:987"};
        QTest::newRow("X11 asked for") << QStringList{"QT_QPA_PLATFORM=xcb"};
    }
    void noDisplay() {
        QFETCH(QStringList, environment);
        QTemporaryDir home;
        const auto program = startProgram(home, environment);
        QVERIFY(program->waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(program->readAllStandardError());
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);  // no abort, no core dump
        QCOMPARE(program->exitCode(), 1);
        QVERIFY2(errors.contains("quarlo: no display could be opened."), qPrintable(errors));
        QVERIFY2(errors.contains("xvfb-run -a "), qPrintable(errors));
    }

    // --version needs no display: it prints the version and ends.
    void version() {
        QTemporaryDir home;
        const auto program = startProgram(home, {}, {"--version"});
        QVERIFY(program->waitForFinished(60000));
        QCOMPARE(program->exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(program->readAllStandardOutput()),
                 QString("quarlo " QUARLO_VERSION "\n"));
    }

    // With a platform that needs no display server the program starts and
    // keeps running; DISPLAY is not asked for.
    void startsWithoutDisplayVariables() {
        QTemporaryDir home;
        const auto program = startProgram(home, {"QT_QPA_PLATFORM=offscreen"});
        QVERIFY(program->waitForStarted());
        const bool ended = program->waitForFinished(2000);
        const QString errors = QString::fromLocal8Bit(program->readAllStandardError());
        QVERIFY2(!ended, qPrintable(errors));
        program->kill();
        program->waitForFinished();
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::ProgramStartTest)
#include "program_start_test.moc"
