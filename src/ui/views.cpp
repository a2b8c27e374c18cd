#include "ui/views.hpp"

#include "forms/application.hpp"
#include "forms/image_window.hpp"
#include "forms/main_window.hpp"
#include "forms/utility_window.hpp"
#include "ui/image_window_view.hpp"
#include "ui/main_window_view.hpp"
#include "ui/utility_window_view.hpp"

namespace quarlo::ui {

Views::Views(Application& app) : app_(app) {
    app.windowCreated.connect([this](FormWindow& window) { build(window); });
}

Views::~Views() = default;

void Views::build(FormWindow& window) {
    if (auto* main = dynamic_cast<MainWindow*>(&window))
        main_ = std::make_unique<MainWindowView>(*main, app_);
    else if (auto* image = dynamic_cast<ImageWindow*>(&window))
        image_ = std::make_unique<ImageWindowView>(*image);
    else if (auto* utility = dynamic_cast<UtilityWindow*>(&window))
        utility_ = std::make_unique<UtilityWindowView>(*utility);
}

}  // namespace quarlo::ui
