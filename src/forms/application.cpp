#include "forms/application.hpp"

#include "forms/image_window.hpp"
#include "forms/main_window.hpp"
#include "forms/utility_window.hpp"

namespace quarlo {

Application::Application(AppEnvironment environment) : environment_(std::move(environment)) {}

Application::~Application() = default;

void Application::startUp() {
    mainWindow().startUp();
}

MainWindow& Application::mainWindow() {
    if (!main_) {
        main_ = std::make_unique<MainWindow>(*this);
        windowCreated.emit(*main_);
    }
    return *main_;
}

ImageWindow& Application::imageWindow() {
    if (!image_) {
        image_ = std::make_unique<ImageWindow>(*this);
        image_->startUp();
        windowCreated.emit(*image_);
    }
    return *image_;
}

UtilityWindow& Application::utilityWindow() {
    if (!utility_) {
        utility_ = std::make_unique<UtilityWindow>();
        windowCreated.emit(*utility_);
    }
    return *utility_;
}

void Application::end() {
    if (environment_.quit) environment_.quit();
}

}  // namespace quarlo
