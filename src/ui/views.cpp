#include "ui/views.hpp"

#include <QGuiApplication>
#include <QtGlobal>
#include <optional>

#include "forms/application.hpp"
#include "forms/form_window.hpp"
#include "ui/form_builder.hpp"
#include "ui/form_view.hpp"
#include "ui/image_window_view.hpp"
#include "ui/main_window_view.hpp"
#include "ui/pattern_window_view.hpp"
#include "ui/preferences.hpp"
#include "ui/utility_window_view.hpp"
#include "ui/zaxis_window_view.hpp"

namespace quarlo::ui {
namespace {

// What closing a window from its title bar does.
enum class Closing { hidesIt, endsProgram };

// A kind of window: how its client area looks, what closing it does and
// where its controls go.
struct WindowKind {
    FormLook look;
    Closing closing;
    std::function<void(FormWindow&, FormBuilder&)> layOut;
};

// A kind whose layout takes the window model of its own class.
template <typename Model>
WindowKind kind(void (*layOut)(Model&, FormBuilder&), FormLook look,
                Closing closing = Closing::hidesIt) {
    return {look, closing, [layOut](FormWindow& window, FormBuilder& form) {
                auto* model = dynamic_cast<Model*>(&window);
                if (!model)
                    qFatal("the window %s has a view for another model", window.name().c_str());
                layOut(*model, form);
            }};
}

// Every window by the name of its model: its layout, its client area in
// twips and the pixel size of its font, its background where it is not
// white.
const std::map<std::string, WindowKind, std::less<>>& windowKinds() {
    static const std::map<std::string, WindowKind, std::less<>> kinds = {
        {"Main", kind(layOutMainWindow, {{11445, 6960}, 11}, Closing::endsProgram)},
        {"Diffimage", kind(layOutImageWindow, {{12315, 10230}, 10})},
        {"Pattern", kind(layOutPatternWindow, {{10365, 8625}, 10})},
        {"Utility", kind(layOutUtilityWindow, {{7545, 3120}, 10})},
        {"Zaxis", kind(layOutZaxisWindow, {{9960, 6420}, 10, QColor(224, 224, 224)})},
    };
    return kinds;
}

}  // namespace

Views::Views(Application& app, Preferences* preferences)
    : app_(app), preferences_(preferences) {
    app.windowCreated.connect([this](FormWindow& window) { build(window); });
}

Views::~Views() {
    for (const auto& [name, view] : views_)
        if (view->isVisible()) rememberPosition(name);
}

void Views::rememberPosition(const std::string& name) const {
    const FormView* shown = view(name);
    if (!preferences_ || !shown) return;
    preferences_->setWindowPosition(name, shown->pos());
    preferences_->setWindowSize(name, shown->size());
}

FormView* Views::view(std::string_view name) const {
    const auto found = views_.find(name);
    return found == views_.end() ? nullptr : found->second.get();
}

void Views::build(FormWindow& window) {
    const auto found = windowKinds().find(window.name());
    if (found == windowKinds().end()) {
        // A window model that came before its view: the program goes on
        // without showing it.
        qWarning("quarlo: no view for the window %s", window.name().c_str());
        return;
    }
    const WindowKind& kind = found->second;
    std::function<void()> onClose = [&window] { window.hide(); };
    if (kind.closing == Closing::endsProgram) onClose = [this] { app_.end(); };
    auto view = std::make_unique<FormView>(
        window, kind.look, std::move(onClose),
        [&kind, &window](FormBuilder& form) { kind.layOut(window, form); });
    if (preferences_) {
        // Back where it stood, as long as that is still on a screen.
        const std::optional<QPoint> stored = preferences_->windowPosition(window.name());
        if (stored && QGuiApplication::screenAt(*stored + QPoint(20, 20))) view->move(*stored);
        // As large as the user left it, never below its laid-out size.
        if (const std::optional<QSize> size = preferences_->windowSize(window.name()))
            view->resize(size->expandedTo(view->minimumSize()));
        window.visibilityChanged.connect([this, &window, name = window.name()] {
            if (!window.visible()) rememberPosition(name);
        });
    }
    views_[window.name()] = std::move(view);
}

}  // namespace quarlo::ui
