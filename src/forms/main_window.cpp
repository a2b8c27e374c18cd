#include "forms/main_window.hpp"

#include <array>
#include <cmath>
#include <memory>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "common/rounding.hpp"
#include "crystal/cell_shape.hpp"
#include "crystal/crystal_settings.hpp"
#include "crystal/main_state.hpp"
#include "crystal/parameter_file.hpp"
#include "crystal/space_groups.hpp"
#include "forms/application.hpp"
#include "forms/dialogs.hpp"
#include "image/measurement_texts.hpp"
#include "indexing/free_cc_search.hpp"
#include "indexing/indexing_lines.hpp"
#include "indexing/indexing_search.hpp"
#include "indexing/laue_operations.hpp"
#include "indexing/solution_order.hpp"
#include "tools/angle_calc.hpp"
#include "tools/cell_file.hpp"
#include "tools/cell_texts.hpp"
#include "tools/cif_file.hpp"
#include "tools/d_value.hpp"
#include "tools/reflection_intensity.hpp"
#include "tools/reflection_list.hpp"

namespace quarlo {
namespace {

float readFloat(const TextBox& box) {
    return parseSingle(box.text());
}

void writeIfSet(TextBox& box, const std::optional<std::string>& text) {
    if (text) box.setText(*text);
}

}  // namespace

MainWindow::MainWindow(Application& app)
    : FormWindow("Main", "Quarlo"),
      app_(app),
      reflectionTask_(*this, app.jobRunner()),
      searchTask_(*this, app.jobRunner()) {
    wireCell();
    wireSpaceGroup();
    wireMicroscope();
    wireDValue();
    wireAngle();
    wireStoreOnlyBoxes();
    wireEnterChain();
    wireMenus();
}

MainState& MainWindow::state() const {
    return app_.state;
}

void MainWindow::startUp() {
    MainState& s = state();
    // The state starts with its defaults; start-up shows them in the boxes.
    for (const char letter : kLatticeLetters) Combo1.addItem(std::string(1, letter));
    Combo1.choose(0);
    for (const std::string_view code : kAxisSettings) Combo2.addItem(std::string(code));
    Combo2.setText(s.AxisSet);
    Text29.setText(spacedText(s.Dmin));
    for (const char* order : {"as found", "Dev(abs)", "Dev(sim)"}) SortSolutions.addItem(order);
    SortSolutions.choose(0);
    HklMax.setText(spacedText(static_cast<double>(s.HKLMax)));
    // The stored magnification is read before the constants are shown: their
    // boxes bring the image window into being, which shows it.
    if (const std::optional<float> stored = readParameterFile(app_.parameterFile()))
        s.ImageMagO = *stored;
    s.ImageMag = s.ImageMagO;
    Text15.setText(plainText(s.Ramda));
    Text36.setText(plainText(s.Cconst));
    Text30.setText(plainText(s.RError));
    std::vector<std::string> groups;
    for (int n = 1; n <= kSpaceGroupCount; ++n)
        groups.push_back(spacedText(static_cast<double>(n)) + " " +
                         std::string(s.SGSymbol[static_cast<size_t>(n)]));
    List5.setItems(std::move(groups));
    Text1.setFocus();
}

// ---- Cell ------------------------------------------------------------------

TextBox& MainWindow::cellBox(int number) {
    std::array<TextBox*, 7> boxes = {nullptr, &Text1, &Text2, &Text3, &Text4, &Text5, &Text6};
    return *boxes.at(static_cast<size_t>(number));
}

void MainWindow::wireCell() {
    Text1.changed.connect([this] { cellBoxChanged(CellConstant::A, Text1); });
    Text2.changed.connect([this] { cellBoxChanged(CellConstant::B, Text2); });
    Text3.changed.connect([this] { cellBoxChanged(CellConstant::C, Text3); });
    Text4.changed.connect([this] { cellBoxChanged(CellConstant::Alpha, Text4); });
    Text5.changed.connect([this] { cellBoxChanged(CellConstant::Beta, Text5); });
    Text6.changed.connect([this] { cellBoxChanged(CellConstant::Gamma, Text6); });
}

void MainWindow::cellBoxChanged(CellConstant which, const TextBox& box) {
    // A typed crystal is no longer the one of the file last named.
    Label49.setCaption("");
    // The atoms belong to the cell they were read with.
    setAtoms({});
    setCellConstant(state(), which, parseNumber(box.text()));
    // Only a new a re-applies the crystal system's shape; b to gamma are taken as typed.
    if (which == CellConstant::A) Cellconstrain();
    if (cellComplete(state())) showReciprocalCell();
}

void MainWindow::showReciprocalCell() {
    MainState& s = state();
    if (!quarlo::Cellcalc(s)) return;
    const ReciprocalCellTexts texts = reciprocalCellTexts(s);
    Text8.setText(texts.edges[0]);
    Text9.setText(texts.edges[1]);
    Text10.setText(texts.edges[2]);
    Text11.setText(texts.angles[0]);
    Text12.setText(texts.angles[1]);
    Text13.setText(texts.angles[2]);
    Text14.setText(texts.volume);
}

void MainWindow::Cellconstrain() {
    const int16_t n = state().SGNo;
    if (!isSpaceGroupNumber(n)) return;
    for (const CellShapeWrite& write : cellShapeWrites(state().SGSystem[static_cast<size_t>(n)]))
        cellBox(write.box).setText(write.text.empty() ? Text1.text() : std::string(write.text));
}

// ---- Space group -------------------------------------------------------------

void MainWindow::wireSpaceGroup() {
    Text7.changed.connect([this] {
        Label49.setCaption("");
        MainState& s = state();
        // The atoms' images come from the group they were read with.
        setAtoms({});
        // A number too large for the space-group field selects nothing.
        s.SGNo = toInt16(parseNumber(Text7.text())).value_or(0);
        if (!isSpaceGroupNumber(s.SGNo)) return;
        const std::string_view symbol = s.SGSymbol[static_cast<size_t>(s.SGNo)];
        Label40.setCaption(std::string(symbol) + " " +
                           std::string(s.SGSystem[static_cast<size_t>(s.SGNo)]));
        Combo1.setText(symbol.substr(0, 1));
        Cellconstrain();
    });
    List5.clicked.connect([this] {
        Text7.setText(spacedText(static_cast<double>(List5.listIndex() + 1)));
    });
    Combo1.clicked.connect([this] {
        setAtoms({});
        state().Lattice = Combo1.text().empty() ? ' ' : Combo1.text()[0];
    });
    // Only a choice from the list sets the axis setting; typed text is not taken.
    Combo2.clicked.connect([this] {
        setAtoms({});
        state().AxisSet = Combo2.text();
    });
}

// ---- Microscope constants ----------------------------------------------------

void MainWindow::wireMicroscope() {
    // A camera constant from wavelength and camera length goes through its
    // two-decimal display, and the camera length is recomputed from that.
    const auto coupleCameraConstant = [this] {
        MainState& s = state();
        if (s.Ramda == 0 || s.Clength == 0) return;
        const float product = s.Ramda * s.Clength;
        if (!std::isfinite(product)) return;  // keeps the camera constant it has
        s.Cconst = product;
        Text36.setText(formatMask(s.Cconst, "###.##"));
    };
    Text15.changed.connect([this, coupleCameraConstant] {
        state().Ramda = readFloat(Text15);
        coupleCameraConstant();
    });
    Text16.changed.connect([this, coupleCameraConstant] {
        state().Clength = readFloat(Text16);
        coupleCameraConstant();
    });
    Text36.changed.connect([this] {
        MainState& s = state();
        s.Cconst = readFloat(Text36);
        if (s.Ramda != 0) s.Clength = s.Cconst / s.Ramda;
        s.FittedCconst = 0;  // a typed constant is the one to draw with
    });
}

// ---- d-value calculator ------------------------------------------------------

void MainWindow::wireDValue() {
    const auto indexChanged = [this](int16_t& index, const TextBox& box) {
        // An index that does not fit keeps its previous value.
        if (const std::optional<int16_t> value = toInt16(parseNumber(box.text()))) index = *value;
        const MainState& s = state();
        if (s.CalcH != 0 || s.CalcK != 0 || s.CalcL != 0) showDValue();
    };
    Text21.changed.connect([this, indexChanged] { indexChanged(state().CalcH, Text21); });
    Text22.changed.connect([this, indexChanged] { indexChanged(state().CalcK, Text22); });
    Text23.changed.connect([this, indexChanged] { indexChanged(state().CalcL, Text23); });

    using Convert = Conversion (*)(const Microscope&, const CalculatorValues&, float);
    const auto convertOnEnter = [this](TextBox& box, Convert convert) {
        box.enterPressed.connect([this, &box, convert] {
            MainState& s = state();
            const Conversion done = convert(s.microscope(),
                                            {s.CalcD, s.CalcDStar, s.CalcTheta, s.CalcTwoTheta},
                                            readFloat(box));
            s.CalcD = done.values.CalcD;
            s.CalcDStar = done.values.CalcDStar;
            s.CalcTheta = done.values.CalcTheta;
            s.CalcTwoTheta = done.values.CalcTwoTheta;
            showDValueTexts(done.texts);
        });
    };
    convertOnEnter(Text24, convertFromDStar);
    convertOnEnter(Text25, convertFromD);
    convertOnEnter(Text37, convertFromCameraDistance);
    convertOnEnter(Text38, convertFromTheta);
    convertOnEnter(Text39, convertFromTwoTheta);
}

void MainWindow::showDValue() {
    const MainState& s = state();
    const std::optional<DValue> value = quarlo::dcalc(s, s.microscope(), s.CalcH, s.CalcK, s.CalcL);
    if (value) showDValueTexts(dcalcTexts(*value));
    showStrength();
}

void MainWindow::showStrength() {
    const MainState& s = state();
    const bool typed = s.CalcH != 0 || s.CalcK != 0 || s.CalcL != 0;
    const std::optional<ReflectionStrength> strength =
        typed ? reflectionStrength(reflectionListInput(s), s.Atoms, s.CalcH, s.CalcK, s.CalcL)
              : std::nullopt;
    Strength.setCaption(strength ? std::to_string(s.CalcH) + " " + std::to_string(s.CalcK) + " " +
                                       std::to_string(s.CalcL) + ": " +
                                       reflectionStrengthText(*strength)
                                 : "");
}

void MainWindow::showDValueTexts(const DValueTexts& texts) {
    writeIfSet(Text24, texts.dStar);
    writeIfSet(Text25, texts.d);
    writeIfSet(Text37, texts.cameraDistance);
    writeIfSet(Text38, texts.theta);
    writeIfSet(Text39, texts.twoTheta);
}

// ---- Angle calculator --------------------------------------------------------

void MainWindow::wireAngle() {
    const std::array<std::pair<TextBox*, float*>, 6> boxes = {{
        {&Text46, &state().AngVec1[0]},
        {&Text47, &state().AngVec1[1]},
        {&Text48, &state().AngVec1[2]},
        {&Text49, &state().AngVec2[0]},
        {&Text50, &state().AngVec2[1]},
        {&Text51, &state().AngVec2[2]},
    }};
    for (const auto& [box, component] : boxes) {
        box->changed.connect([this, box = box, component = component] {
            *component = readFloat(*box);
            showAngle();
        });
    }
    Frame1.clicked.connect([this] { showAngle(); });
}

void MainWindow::showAngle() {
    constexpr AngleKind kinds[] = {AngleKind::Directions, AngleKind::ReciprocalVectors,
                                   AngleKind::Planes};
    const int option = Frame1.selected();
    if (option < 0) return;
    MainState& s = state();
    const AngleResult result = quarlo::Anglecalc(s, kinds[option], s.AngVec1, s.AngVec2);
    // The lengths go where the indexing distances are kept, as they always have.
    s.D1 = result.length1;
    s.D2 = result.length2;
    s.D1D2 = result.lengthDifference;
    if (result.angle) Text52.setText(plainText(*result.angle));
}

// ---- Reflection list ---------------------------------------------------------

void MainWindow::showReflectionList() {
    List4.clear();
    // A large cell takes a while: the list is built in the background.
    reflectionTask_.start([this, input = reflectionListInput(state()),
                           atoms = state().Atoms](Progress&) -> Finish {
        auto list = std::make_shared<ReflectionListResult>(buildReflectionList(input));
        addIntensityColumn(*list, atoms, input.crystal.cell);
        return [this, list] {
            state().Dmin = list->dmin;
            Label50.setCaption(list->header);
            List4.setItems(std::move(list->lines));
            if (!list->notice.empty()) app_.dialogs().message("Reflection list", list->notice);
        };
    });
}

// ---- Indexing search ------------------------------------------------------------

void MainWindow::Calcstart_Click() {
    MainState& s = state();
    s.D1 = readFloat(Text17);
    s.D2 = readFloat(Text18);
    s.D1D2 = readFloat(Text19);
    s.Derror = readFloat(Text20);
    s.RError = readFloat(Text30);
    runIndexingSearch();
}

void MainWindow::Magnification_Click() {
    MainState& s = state();
    const std::string answer =
        app_.dialogs().inputBox("[" + spacedText(s.ImageMagO) + "] Image Magnification",
                                "Image Magnification", "");
    if (answer.empty()) return;
    const std::optional<float> magnification = imageMagnificationFromText(answer);
    if (!magnification) {
        app_.dialogs().message("Image Magnification", magnificationRefusal(s.ImageMagO));
        return;
    }
    // The magnification box keeps its text; Enter in it stores this value.
    s.ImageMagO = *magnification;
    s.ImageMag = s.ImageMagO;
}

// What a search shows, computed away from the window.
struct MainWindow::SearchOutcome {
    IndexingResult result;
    std::vector<ReflectionOperation> laue;  // of the crystal searched
};

void MainWindow::runIndexingSearch() {
    List1.clear();
    List2.clear();
    List3.clear();
    Label26.setCaption("");
    Label28.setCaption("");
    const MainState& s = state();
    // The search without a camera constant may take a while: it runs in the
    // background; a new search replaces one that runs.
    searchTask_.start([this, input = indexingInput(s), free = CcUnknown.checked(),
                       crystal = s.crystal()](Progress&) -> Finish {
        auto outcome = std::make_shared<SearchOutcome>();
        outcome->result = free ? freeCameraConstantSearch(input) : quarlo::Calcbegin(input);
        outcome->laue = laueOperations(crystal);
        return [this, outcome] { showSearch(std::move(*outcome)); };
    });
}

MainWindow::~MainWindow() = default;

void MainWindow::showSearch(SearchOutcome outcome) {
    MainState& s = state();
    const IndexingResult& result = outcome.result;
    // The tables stay for choosing a solution later.
    s.D1Candidate = result.d1Candidates;
    s.D2Candidate = result.d2Candidates;
    List2.setItems(result.d1Lines);
    List3.setItems(result.d2Lines);
    Label26.setCaption(result.d1Count);
    Label28.setCaption(result.d2Count);
    // The constant fitted to each solution gets its heading.
    Label30.setCaption(solutionHeader(result.cameraConstantFitted));
    const std::string notice = result.notice;
    found_ = std::make_unique<SearchOutcome>(std::move(outcome));
    orderSolutions();
    if (!notice.empty()) app_.dialogs().message("ZONE AXIS", notice);
}

SolutionOrder MainWindow::solutionOrder() const {
    switch (SortSolutions.listIndex()) {
        case 1:
            return SolutionOrder::DevAbs;
        case 2:
            return SolutionOrder::DevSim;
        default:
            return SolutionOrder::AsFound;
    }
}

// The last search's solutions in the chosen order; the table that a line
// number indexes takes the same order.
void MainWindow::orderSolutions() {
    if (!found_) return;
    IndexingResult sorted = found_->result;
    sortSolutions(sorted, solutionOrder());
    state().IndexSolution = std::move(sorted.solutionTable);
    families_ = solutionFamilies(sorted.solutions, found_->laue);
    familyLines_ = familyLines(sorted.solutionLines, families_);
    solutionLines_ = std::move(sorted.solutionLines);
    showSolutions();
}

void MainWindow::showSolutions() {
    List1.setItems(GroupEquivalent.checked() ? familyLines_ : solutionLines_);
}

int MainWindow::solutionLine(int listIndex) const {
    if (!GroupEquivalent.checked()) return listIndex;
    if (listIndex < 0 || static_cast<std::size_t>(listIndex) >= families_.size()) return -1;
    return static_cast<int>(families_[static_cast<std::size_t>(listIndex)].representative);
}

// ---- Cell parameter files ------------------------------------------------------

void MainWindow::loadCellFile() {
    MainState& s = state();
    const std::string path = app_.dialogs().openFileName("", lastCellFile_);
    if (path.empty()) {
        s.CellFilePath.clear();
        return;
    }
    const CellFileReadResult read = readCellFile(path);
    if (!read.data) {
        app_.dialogs().message("Cell Parameters Load", read.error);
        return;
    }
    s.CellFilePath = path;
    lastCellFile_ = path;
    app_.dialogs().fileUsed("", path);
    showCrystal(*read.data);
    setAtoms({});  // a cell file holds no atoms, even when its cell is the same
    Label49.setCaption(s.CellFilePath);
}

void MainWindow::showCrystal(const CellFileData& data) {
    MainState& s = state();
    // Group and axis setting first, so that the cell boxes react with the
    // loaded crystal system.
    s.SGNo = data.sgNo;
    s.AxisSet = data.axisSet;
    s.Lattice = data.lattice;
    for (int i = 0; i < 6; ++i)
        cellBox(i + 1).setText(spacedText(data.cell[static_cast<size_t>(i)]));
    Text7.setText(spacedText(static_cast<double>(s.SGNo)));
    // The group's symbol has set its own letter; the file's letter wins.
    Combo1.setText(std::string(1, data.lattice));
    Combo2.setText(data.axisSet);
}

void MainWindow::importCif() {
    constexpr std::string_view kCifFilter = "CIF|*.cif *.CIF";
    const std::string path = app_.dialogs().openFileName(kCifFilter, lastCifFile_);
    if (path.empty()) return;
    CifReadResult read = readCifFile(path);
    if (!read.data && read.blocks.size() > 1) {
        // A file of several structures: the user names the one to import.
        const std::string block = app_.dialogs().inputBox(
            "The file holds " + std::to_string(read.blocks.size()) +
                " data blocks: " + blockSummary(read.blocks) + ". Which one?",
            "Import CIF",
            read.blocks.front());
        if (block.empty()) return;
        read = readCifFile(path, block);
    }
    if (!read.data) {
        app_.dialogs().message("Import CIF", read.error);
        return;
    }
    lastCifFile_ = path;
    app_.dialogs().fileUsed(kCifFilter, path);
    showCrystal(*read.data);
    Label49.setCaption(path + " (" + read.blockName + ")");
    // After the crystal: its boxes forget the atoms of the crystal before.
    setAtoms(std::move(read.atoms));
    if (!read.atomsNote.empty())
        app_.dialogs().message("Import CIF", "The crystal is read without its atoms: " +
                                                 read.atomsNote);
}

void MainWindow::setAtoms(CrystalAtoms atoms) {
    MainState& s = state();
    if (s.Atoms == atoms) return;
    s.Atoms = std::move(atoms);
    AtomsLabel.setCaption(atomsSummary(s.Atoms));
    showStrength();
}

void MainWindow::saveCellFile() {
    MainState& s = state();
    s.CellFilePath = app_.dialogs().saveFileName("", lastCellFile_);
    if (s.CellFilePath.empty()) return;
    const std::string error = writeCellFile(s.CellFilePath, cellFileData(s));
    if (!error.empty()) {
        app_.dialogs().message("Cell Parameters Save", error);
        return;
    }
    lastCellFile_ = s.CellFilePath;
    app_.dialogs().fileUsed("", s.CellFilePath);
    Label49.setCaption(s.CellFilePath);
}

// ---- Values handed over by the application -------------------------------------

void MainWindow::takeDistances(const DistanceHandOver& handOver) {
    distanceSource_ = handOver.source;
    Text17.setText(handOver.texts.D1);
    Text18.setText(handOver.texts.D2);
    Text19.setText(handOver.texts.D1D2);
    Text20.setText(handOver.texts.Derror);
    distanceSource_ = DistanceSource::Typed;
    // Also when no box changed: the distances are the image's now.
    state().ImageUsed = handOver.source == DistanceSource::Image ? 1 : 0;
}

void MainWindow::setCameraConstant(float value) {
    state().Cconst = value;
    Text36.setText(plainText(value));
}

void MainWindow::setWavelength(float value) {
    state().Ramda = value;
    Text15.setText(plainText(value));
}

void MainWindow::showZoneAxis() {
    const MainState& s = state();
    Text26.setText(formatMask(s.U, "#0.#"));
    Text27.setText(formatMask(s.V, "#0.#"));
    Text28.setText(formatMask(s.W, "#0.#"));
}

// ---- Boxes that only store their number ----------------------------------------

void MainWindow::wireStoreOnlyBoxes() {
    const auto distance = [this](float& field, const TextBox& box) {
        field = readFloat(box);
        // Typed distances no longer come from the image.
        state().ImageUsed = distanceSource_ == DistanceSource::Image ? 1 : 0;
    };
    Text17.changed.connect([this, distance] { distance(state().D1, Text17); });
    Text18.changed.connect([this, distance] { distance(state().D2, Text18); });
    Text19.changed.connect([this, distance] { distance(state().D1D2, Text19); });
    Text20.changed.connect([this] { state().Derror = readFloat(Text20); });
    Text30.changed.connect([this] { state().RError = readFloat(Text30); });
    Text29.changed.connect([this] { state().Dmin = readFloat(Text29); });
    Command1.clicked.connect([this] { showReflectionList(); });
    Calcstart.clicked.connect([this] { Calcstart_Click(); });
    // The family view and the order switch at once; CcUnknown is read by
    // the next search.
    GroupEquivalent.clicked.connect([this] { showSolutions(); });
    SortSolutions.clicked.connect([this] { orderSolutions(); });
    // The index margin of the search (and of the pattern); a value that
    // does not fit keeps the one in use.
    HklMax.changed.connect([this] {
        const std::optional<int16_t> margin = toInt16(parseNumber(HklMax.text()));
        if (margin && *margin >= 0) state().HKLMax = *margin;
    });
    // A component beyond the float range is refused: the zone axis keeps the
    // one it has (the pattern window, which mirrors these boxes, says so).
    const auto component = [](float& field, const TextBox& box) {
        const float value = readFloat(box);
        if (std::isfinite(value)) field = value;
    };
    Text26.changed.connect([this, component] { component(state().U, Text26); });
    Text27.changed.connect([this, component] { component(state().V, Text27); });
    Text28.changed.connect([this, component] { component(state().W, Text28); });
}

void MainWindow::wireEnterChain() {
    const std::array<std::pair<TextBox*, TextBox*>, 17> chain = {{
        {&Text1, &Text2},
        {&Text2, &Text3},
        {&Text3, &Text4},
        {&Text4, &Text5},
        {&Text5, &Text6},
        {&Text17, &Text18},
        {&Text18, &Text19},
        {&Text19, &Text20},
        {&Text21, &Text22},
        {&Text22, &Text23},
        {&Text26, &Text27},
        {&Text27, &Text28},
        {&Text46, &Text47},
        {&Text47, &Text48},
        {&Text48, &Text49},
        {&Text49, &Text50},
        {&Text50, &Text51},
    }};
    for (const auto& [from, to] : chain) from->enterPressed.connect([to = to] { to->setFocus(); });
}

// ---- Menus ---------------------------------------------------------------------

void MainWindow::wireMenus() {
    DATA_LOAD.triggered.connect([this] { loadCellFile(); });
    DATA_SAVE.triggered.connect([this] { saveCellFile(); });
    DATA_CIF.triggered.connect([this] { importCif(); });
    End.triggered.connect([this] { app_.end(); });
}

}  // namespace quarlo
