#pragma once

#include <QMainWindow>
#include <memory>

namespace quarlo {

class Application;
class MainWindow;

namespace ui {

class FormBuilder;
class WindowBinding;

// The main window "Quarlo": every control of the main window model at its
// place on a fixed 763 x 464 pixel white area, and the menus.
class MainWindowView : public QMainWindow {
  public:
    MainWindowView(MainWindow& model, Application& app);
    ~MainWindowView() override;

  private:
    void buildTopLine(FormBuilder& form);
    void buildCell(FormBuilder& form);
    void buildSpaceGroup(FormBuilder& form);
    void buildReflectionList(FormBuilder& form);
    void buildMicroscope(FormBuilder& form);
    void buildDValue(FormBuilder& form);
    void buildAngle(FormBuilder& form);
    void buildIndexingInputs(FormBuilder& form);
    void buildCandidates(FormBuilder& form);
    void buildSolutions(FormBuilder& form);
    void buildZoneAxis(FormBuilder& form);
    void buildLines(FormBuilder& form);
    void buildMenus();

    MainWindow& model_;
    std::unique_ptr<WindowBinding> binding_;
};

}  // namespace ui
}  // namespace quarlo
