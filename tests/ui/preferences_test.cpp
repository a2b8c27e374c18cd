// Preferences that survive a restart: window positions and the last folder of
// each kind of file, in a file of their own.

#include "ui/preferences.hpp"

#include <QTemporaryDir>
#include <QTest>

#include "forms/application.hpp"
#include "forms/image_window.hpp"
#include "forms/main_window.hpp"
#include "forms/pattern_window.hpp"
#include "forms/utility_window.hpp"
#include "forms/zaxis_window.hpp"
#include "gui_fixture.hpp"
#include "ui/form_view.hpp"
#include "ui/views.hpp"

namespace quarlo::test {

class PreferencesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void keptAcrossInstances() {
        QTemporaryDir folder;
        const QString file = folder.filePath("preferences.ini");
        {
            // The first instance goes out of scope before the second opens the same file, so the
            // second can see the values only through that file.
            ui::Preferences p(file);
            // A key never stored gives an empty optional for a position and an empty string for a
            // folder.
            QVERIFY(!p.windowPosition("Utility"));
            QCOMPARE(p.lastFolder("CIF|*.cif"), QString());
            p.setWindowPosition("Utility", QPoint(120, 80));
            // Last folders are keyed by the file filter string, and the empty filter is a key of
            // its own, kept apart from the CIF one.
            p.setLastFolder("CIF|*.cif", "/data/structures");
            p.setLastFolder("", "/data/cells");
        }
        ui::Preferences again(file);
        QCOMPARE(again.windowPosition("Utility"), std::optional<QPoint>(QPoint(120, 80)));
        QCOMPARE(again.lastFolder("CIF|*.cif"), QString("/data/structures"));
        QCOMPARE(again.lastFolder(""), QString("/data/cells"));
    }

    // A window hidden at one place opens there in the next run.
    void aWindowOpensWhereItWasHidden() {
        QTemporaryDir folder;
        // One preferences object outlives both program runs, and each Views gets its address, so
        // both runs share it.
        ui::Preferences preferences(folder.filePath("preferences.ini"));
        const QPoint place(150, 90);
        {
            ScriptedDialogs dialogs;
            // Each run uses the same parameter file path in the temporary folder, so the second
            // run starts as the first did.
            Application app({folder.filePath("Parameter_for_Quarlo").toStdString(), &dialogs, [] {}});
            ui::Views views(app, &preferences);
            app.startUp();
            app.utilityWindow().show();
            // The position is set on the Qt view, while the hiding goes through the window model.
            views.view("Utility")->move(place);
            app.utilityWindow().hide();
        }
        // Once the first run's objects are gone, the preferences hold the place where the window
        // was hidden.
        QCOMPARE(preferences.windowPosition("Utility"), std::optional<QPoint>(place));
        ScriptedDialogs dialogs;
        Application app({folder.filePath("Parameter_for_Quarlo").toStdString(), &dialogs, [] {}});
        ui::Views views(app, &preferences);
        app.startUp();
        app.utilityWindow().show();
        // Showing the model again in a new run places its view at the stored point.
        QCOMPARE(views.view("Utility")->pos(), place);
    }

    // A window made larger opens as large in the next run, never smaller
    // than its layout.
    void aWindowKeepsItsSize() {
        QTemporaryDir folder;
        ui::Preferences preferences(folder.filePath("preferences.ini"));
        // Filled in the first run and compared in the second, so it is declared outside the block.
        QSize larger;
        {
            ScriptedDialogs dialogs;
            Application app({folder.filePath("Parameter_for_Quarlo").toStdString(), &dialogs, [] {}});
            ui::Views views(app, &preferences);
            app.startUp();
            app.zaxisWindow().show();
            // The stored size is 120 by 60 pixels above whatever size the laid-out window had.
            larger = views.view("Zaxis")->size() + QSize(120, 60);
            views.view("Zaxis")->resize(larger);
            app.zaxisWindow().hide();
        }
        QCOMPARE(preferences.windowSize("Zaxis"), std::optional<QSize>(larger));
        // A 10 x 10 size is below the Utility window's minimum, so the view opens at minimumSize
        // instead of shrinking.
        preferences.setWindowSize("Utility", QSize(10, 10));
        ScriptedDialogs dialogs;
        Application app({folder.filePath("Parameter_for_Quarlo").toStdString(), &dialogs, [] {}});
        ui::Views views(app, &preferences);
        app.startUp();
        app.zaxisWindow().show();
        QCOMPARE(views.view("Zaxis")->size(), larger);
        app.utilityWindow().show();
        QCOMPARE(views.view("Utility")->size(), views.view("Utility")->minimumSize());
    }

    // Every window, made larger and moved, opens at the same place and size
    // in the next run, also when the program ends with it shown.
    void everyWindowKeepsItsPlaceAndSize_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Main", "Diffimage", "Pattern", "Utility", "Zaxis"})
            QTest::newRow(name) << QString(name);
    }
    void everyWindowKeepsItsPlaceAndSize() {
        QFETCH(QString, name);
        const std::string window = name.toStdString();
        // Maps each row's name to its window model; any name not listed, here only Zaxis, falls
        // through to the last line.
        const auto show = [&window](Application& app) -> FormWindow& {
            if (window == "Main") return app.mainWindow();
            if (window == "Diffimage") return app.imageWindow();
            if (window == "Pattern") return app.patternWindow();
            if (window == "Utility") return app.utilityWindow();
            return app.zaxisWindow();
        };
        QTemporaryDir folder;
        ui::Preferences preferences(folder.filePath("preferences.ini"));
        const QPoint place(70, 40);
        QSize larger;
        {
            ScriptedDialogs dialogs;
            Application app({folder.filePath("Parameter_for_Quarlo").toStdString(), &dialogs, [] {}});
            ui::Views views(app, &preferences);
            app.startUp();
            show(app).show();
            // Views are looked up by the same names the rows use.
            ui::FormView* view = views.view(window);
            QVERIFY(view);
            larger = view->size() + QSize(90, 50);
            view->resize(larger);
            view->move(place);
        }  // the program ends with the window shown
        // No hide happens in the first run, so the size must be stored even when the program ends
        // with the window shown.
        QCOMPARE(preferences.windowSize(window), std::optional<QSize>(larger));
        ScriptedDialogs dialogs;
        Application app({folder.filePath("Parameter_for_Quarlo").toStdString(), &dialogs, [] {}});
        ui::Views views(app, &preferences);
        app.startUp();
        show(app).show();
        QCOMPARE(views.view(window)->size(), larger);
        // Both place and size come back, although the window was never hidden in the first run.
        QCOMPARE(views.view(window)->pos(), place);
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::PreferencesTest)
#include "preferences_test.moc"
