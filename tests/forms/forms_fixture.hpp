#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "forms/application.hpp"
#include "forms/dialogs.hpp"
#include "forms/image_window.hpp"
#include "forms/main_window.hpp"
#include "forms/utility_window.hpp"
#include "fake_image_files.hpp"
#include "fake_picture_files.hpp"
#include "scripted_dialogs.hpp"

namespace quarlo {

// Types a text into a box one character at a time, as a user does: every
// prefix runs the box's change handling.
inline void typeInto(TextBox& box, std::string_view text) {
    std::string typed = box.text();
    for (char c : text) {
        typed += c;
        box.setText(typed);
    }
}

// An application after start-up, with its parameter file in a folder of its own.
class FormsTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("quarlo_forms_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        app_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Starts the application; call after preparing the parameter file if needed.
    Application& start() {
        app_ = std::make_unique<Application>(
            AppEnvironment{parameterFile(), &dialogs_, [this] { ++quits_; }, &pictureFiles_,
                           &imageFiles_, jobRunner_});
        app_->startUp();
        return *app_;
    }
    Application& app() {
        if (!app_) start();
        return *app_;
    }
    MainWindow& main() { return app().mainWindow(); }
    MainState& state() { return app().state; }
    std::filesystem::path parameterFile() const { return folder_ / "Parameter_for_Quarlo"; }

    // A cell typed box by box.
    void typeCell(std::string_view a, std::string_view b, std::string_view c,
                  std::string_view alpha, std::string_view beta, std::string_view gamma) {
        main().Text1.setText(a);
        main().Text2.setText(b);
        main().Text3.setText(c);
        main().Text4.setText(alpha);
        main().Text5.setText(beta);
        main().Text6.setText(gamma);
    }

    // The aluminium-like face-centred cell (Fm-3m, a = 4.08 A, C.C 25) with the
    // distances of two {111} spots 70.5 degrees apart and their tolerance:
    // "Calc" then finds 8 candidates each and 24 solutions.
    void enterFaceCentredSearch() {
        main().Text7.setText("225");
        main().Text1.setText("4.08");
        main().Text36.setText("25");
        main().Text17.setText("10.61");
        main().Text18.setText("10.61");
        main().Text19.setText("12.25");
        main().Text20.setText("0.1");
    }

    ScriptedDialogs dialogs_;
    FakePictureFiles pictureFiles_;
    FakeImageFiles imageFiles_;
    int quits_ = 0;
    // Runs the windows' long computations; null: at once.
    JobRunner* jobRunner_ = nullptr;
    std::filesystem::path folder_;
    std::unique_ptr<Application> app_;
};

}  // namespace quarlo
