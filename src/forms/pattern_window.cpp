/*
 * Draws the calculated diffraction pattern and keeps its window's controls in step with the shared
 * MainState. PatternDisp builds a PatternInput from the state and options() from the check boxes,
 * draws the result into Picture1 and writes Smax and H0, K0, L0 back into the state. The green
 * rings of seen spots are kept as a recorded run of commands at the end of the drawing, so
 * showSeen can replace them without drawing everything again. Typed boxes and prompts store
 * numbers through takeNumber or their own checks, and every refusal leaves the old value and
 * explains itself in Notice.
 */
#include "forms/pattern_window.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "common/rounding.hpp"
#include "common/single_precision.hpp"
#include "crystal/main_state.hpp"
#include "forms/application.hpp"
#include "forms/dialogs.hpp"
#include "forms/picture_files.hpp"
#include "pattern/pattern_disp.hpp"
#include "pattern/pattern_drawing.hpp"
#include "pattern/pattern_input.hpp"
#include "pattern/pattern_intensity.hpp"
#include "pattern/pattern_readout.hpp"

namespace quarlo {
namespace {

// pi as the rotation buttons write it, and the zoom step (about root 2).
constexpr double kPi = 3.14159;
constexpr double kZoomStep = 1.4142;

// Colour of the rings drawn by drawRing.
constexpr Rgb kRingColour{0, 0, 255};
// The rings of the spots a recording shows.
constexpr Rgb kSeenColour{0, 170, 0};

// Writes `value` through `mask` into `box`, unless the value is not a
// number a box can show; then the box keeps its text.
void showMasked(TextBox& box, float value, std::string_view mask) {
    if (std::isfinite(value)) box.setText(formatMask(value, mask));
}

// The camera constant the pattern is drawn at, and whether the search fitted it.
std::string cameraConstantCaption(const MainState& s) {
    // A non-finite constant gives an empty caption, so the label is cleared rather than showing
    // "inf"; a fitted 12.5 shows as "C.C=12.50 (fitted)".
    const float cc = s.patternCconst();
    if (!std::isfinite(cc)) return {};
    return "C.C=" + formatMask(cc, "##0.00") + (s.FittedCconst > 0 ? " (fitted)" : "");
}

// The fill mode the picture's drawing ends with, if it sets one.
std::optional<bool> lastFillMode(const DisplayList& drawing) {
    // Walks backwards, so the last FillMode command decides; with none, callers append no
    // restoring command.
    for (auto it = drawing.commands.rbegin(); it != drawing.commands.rend(); ++it)
        if (const auto* mode = std::get_if<draw::FillMode>(&*it)) return mode->solid;
    return std::nullopt;
}

}  // namespace

PatternWindow::PatternWindow(Application& app)
    : FormWindow("Pattern", "Calculated Pattern"), app_(app) {
    wireZoneAxis();
    wireRotation();
    wireZoom();
    wireValueBoxes();
    wireRings();
    wireMenus();
    Picture1.pressed.connect([this](Point at) { showReadout(at); });
    // Redraws when at least one component is non-zero; an all-zero zone axis is skipped, and
    // step() relies on this because it clicks this button.
    Command8.clicked.connect([this] {
        const MainState& s = app_.state;
        if (s.U != 0 || s.V != 0 || s.W != 0) drawWithMap();
    });
    Command1.clicked.connect([this] { hide(); });
}

// ---- Drawing -------------------------------------------------------------------

PatternOptions PatternWindow::options() const {
    PatternOptions o;
    o.grid = Check1.checked();
    o.hideExtinction = Check2.checked();
    o.index = Check3.checked();
    o.excitationError = Check4.checked();
    o.cbed = Check5.checked();
    o.colorInverse = Check6.checked();
    o.intensity = Intensity.checked();
    // Text6 is also the box whose Enter draws a ring, so the aperture and the ring radius are read
    // from the same text.
    o.aperture = parseSingle(Text6.text());
    return o;
}

void PatternWindow::PatternDisp() {
    MainState& s = app_.state;
    // The notice is held until the busy scope has ended, so the pointer is back to normal before
    // the message waits for the user.
    std::string notice;
    {
        BusyPointer busy(*this);
        const PatternInput input = patternInput(s);
        const PatternOptions opts = options();
        PatternResult result = quarlo::PatternDisp(input, opts);
        // Intensities are added only when that option is checked and atoms are known;
        // structureFactors() reuses its cached table while atoms and cell are unchanged.
        if (opts.intensity && s.Atoms.known()) addSpotIntensities(result.spots, structureFactors());
        s.Smax = result.Smax;
        s.H0 = result.H0;
        s.K0 = result.K0;
        s.L0 = result.L0;
        // Without a ring no radius of an older pattern stays beside this one.
        Label11.setCaption(result.folz ? result.folz->rText : "");
        Label12.setCaption(result.folz ? result.folz->radiusText : "");
        DisplayList drawing = drawPattern(input, opts, result);
        // The fresh drawing has no seen rings, so the old record is dropped before appendSeen adds
        // them again and records where they now lie.
        seenMarks_.reset();
        appendSeen(drawing);
        Picture1.redraw(std::move(drawing));
        LabelCc.setCaption(cameraConstantCaption(s));
        notice = result.notice;
    }
    // patternDrawn is emitted only after any notice has been dismissed.
    if (!notice.empty()) app_.dialogs().message(caption(), notice);
    patternDrawn.emit();
}

void PatternWindow::markSeen(const std::vector<Point>& film) {
    // The same set of points again causes no redraw.
    if (film == seen_) return;
    seen_ = film;
    showSeen();
}

void PatternWindow::showSeen() {
    // Nothing to remove and nothing to add: the picture stays as it is.
    if (!seenMarks_ && seen_.empty()) return;
    DisplayList drawing = Picture1.drawing();
    if (seenMarks_) {
        const auto [from, count] = *seenMarks_;
        // The recorded range is erased only while it still lies inside the drawing; otherwise the
        // record is simply dropped and nothing is erased.
        if (from + count <= drawing.commands.size())
            drawing.commands.erase(drawing.commands.begin() + static_cast<std::ptrdiff_t>(from),
                                   drawing.commands.begin() +
                                       static_cast<std::ptrdiff_t>(from + count));
        seenMarks_.reset();
    }
    appendSeen(drawing);
    Picture1.redraw(std::move(drawing));
}

void PatternWindow::appendSeen(DisplayList& drawing) {
    if (seen_.empty()) return;
    // A green ring around each spot, open, the fill mode restored after.
    const std::size_t from = drawing.commands.size();
    // Ring radius scales with the shown area: DispMax 20 gives rings of 0.6.
    const double radius = 0.03 * app_.state.DispMax;
    const std::optional<bool> solid = lastFillMode(drawing);
    drawing.add(draw::FillMode{false});
    for (const Point& at : seen_) drawing.add(draw::Circle{at, radius, kSeenColour});
    if (solid) drawing.add(draw::FillMode{*solid});
    // The count covers the FillMode commands as well, so showSeen removes the whole run at once.
    seenMarks_.emplace(from, drawing.commands.size() - from);
}

StructureFactors& PatternWindow::structureFactors() {
    const MainState& s = app_.state;
    const std::array<double, 6> cell = {s.CellA,     s.CellB,    s.CellC,
                                        s.CellAlpha, s.CellBeta, s.CellGamma};
    // Rebuilt when the atoms or any of the six cell constants differ from those it was built with;
    // otherwise the same object is returned.
    if (!factors_ || factorsAtoms_ != s.Atoms || factorsCell_ != cell) {
        factors_ = std::make_unique<StructureFactors>(s.Atoms, s.crystal().cell);
        factorsAtoms_ = s.Atoms;
        factorsCell_ = cell;
    }
    return *factors_;
}

void PatternWindow::drawWithMap() {
    // zoomTo calls PatternDisp directly, so only this path (rotation, Calc, opening) also emits
    // mapFollows.
    PatternDisp();
    mapFollows.emit();
}

void PatternWindow::fillBoxes(std::string_view alphaMask) {
    const MainState& s = app_.state;
    // Each box's change handling stores the value back as the box shows it.
    showMasked(Text1, 2 * s.DispMax, "##0.###");
    showMasked(Text2, s.Smax, "0.####");
    showMasked(Text3, s.U, "#0.##");
    showMasked(Text4, s.V, "#0.##");
    showMasked(Text5, s.W, "#0.##");
    // Iangle is shown times 1000 and stored back divided by 1000 by Text7's handling.
    showMasked(Text7, s.Iangle * 1000, alphaMask);
}

// ---- Zone axis -----------------------------------------------------------------

void PatternWindow::wireZoneAxis() {
    // Typing stores the component; the pattern waits for "Calc".
    MainState& s = app_.state;
    Text3.changed.connect([this, &s] { takeNumber(s.U, Text3, "u"); });
    Text4.changed.connect([this, &s] { takeNumber(s.V, Text4, "v"); });
    Text5.changed.connect([this, &s] { takeNumber(s.W, Text5, "w"); });
    Uup.clicked.connect([this, &s] { step(s.U, Text3, 1); });
    Udwn.clicked.connect([this, &s] { step(s.U, Text3, -1); });
    Vup.clicked.connect([this, &s] { step(s.V, Text4, 1); });
    Vdwn.clicked.connect([this, &s] { step(s.V, Text4, -1); });
    Wup.clicked.connect([this, &s] { step(s.W, Text5, 1); });
    Wdwn.clicked.connect([this, &s] { step(s.W, Text5, -1); });
}

void PatternWindow::step(float& component, TextBox& box, float direction) {
    // With U = 1 and an increment of 0.5, a down step gives 0.5.
    const float next = component + direction * UVWIncrement;
    if (!std::isfinite(next)) return;  // the component keeps a value a box can show
    component = next;
    // Shown to three decimals; the box's change handling stores that back.
    box.setText(spacedText(std::floor(double{component} * 1000 + 0.5) / 1000));
    stepShown.emit(box);
    // Redraws through Command8, which skips an all-zero zone axis.
    Command8.click();
}

// ---- Rotation and zoom ---------------------------------------------------------

void PatternWindow::wireRotation() {
    // Degrees to radians with the rounded kPi: a pitch of 1 gives about 0.01745; the other buttons
    // turn five times or a fifth as far.
    const auto pitch = [this] { return double{RotationPitch} / 180 * kPi; };
    Command6.clicked.connect([this, pitch] { rotate(pitch()); });
    Command7.clicked.connect([this, pitch] { rotate(-pitch()); });
    Command9.clicked.connect([this, pitch] { rotate(pitch() * 5); });
    Command10.clicked.connect([this, pitch] { rotate(-pitch() * 5); });
    Command11.clicked.connect([this, pitch] { rotate(pitch() / 5); });
    Command12.clicked.connect([this, pitch] { rotate(-pitch() / 5); });
}

// A positive angle turns the drawn pattern clockwise.
void PatternWindow::rotate(double angle) {
    MainState& s = app_.state;
    // The sum is rounded to single precision; an overflow to infinity leaves Rangle and the
    // picture unchanged.
    const float next = toSingle(s.Rangle + angle);
    if (!std::isfinite(next)) return;
    s.Rangle = next;
    drawWithMap();
}

void PatternWindow::wireZoom() {
    MainState& s = app_.state;
    Command2.clicked.connect([this, &s] { zoomTo(s.DispMax / kZoomStep); });
    Command3.clicked.connect([this, &s] { zoomTo(s.DispMax * kZoomStep); });
}

// The picture's half width becomes `halfWidth` (mm), shown as the full width.
void PatternWindow::zoomTo(double halfWidth) {
    MainState& s = app_.state;
    // Zoom buttons divide or multiply DispMax by about root 2: 10 becomes about 7.07 or 14.14.
    const float next = toSingle(halfWidth);
    if (!std::isfinite(next)) return;
    s.DispMax = next;
    showMasked(Text1, 2 * s.DispMax, "##0.###");
    PatternDisp();
}

// ---- Boxes that only store their number ----------------------------------------

void PatternWindow::wireValueBoxes() {
    MainState& s = app_.state;
    // The divisors undo the scaling fillBoxes applied: 2 for the full width, 1000 for Alpha.
    Text1.changed.connect([this, &s] { takeNumber(s.DispMax, Text1, "area", 2); });
    Text2.changed.connect([this, &s] { takeNumber(s.Smax, Text2, "Smax"); });
    Text7.changed.connect([this, &s] { takeNumber(s.Iangle, Text7, "Alpha", 1000); });
}

// ---- Refused values --------------------------------------------------------------

void PatternWindow::refuse(std::string_view what, std::string_view typed, std::string_view why,
                           const std::string& kept) {
    // Leading spaces of the kept text are cut; an all-space text becomes empty, because
    // find_first_not_of gives npos and min then picks the size.
    const std::string_view value = std::string_view(kept).substr(
        std::min(kept.size(), kept.find_first_not_of(' ')));
    // Reads, for example, "u 1e99 refused: beyond the range of the numbers it holds; u stays 1.5."
    Notice.setCaption(std::string(what) + " " + std::string(typed) + " refused: " +
                      std::string(why) + "; " + std::string(what) + " stays " +
                      std::string(value) + ".");
}

void PatternWindow::accepted() {
    Notice.setCaption("");
}

bool PatternWindow::takeNumber(float& field, const TextBox& box, std::string_view what,
                               double divisor) {
    // The parsed number is divided and rounded to single precision before the range check, so a
    // value that overflows only as a float is refused too.
    const float value = toSingle(parseNumber(box.text()) / divisor);
    if (!std::isfinite(value)) {
        // The kept text is the field times the divisor, that is, the value as the box shows it.
        refuse(what, box.text(), "beyond the range of the numbers it holds",
               spacedText(double{field} * divisor));
        return false;
    }
    field = value;
    accepted();
    return true;
}

// ---- Rings on top of the pattern -------------------------------------------------

void PatternWindow::wireRings() {
    // Enter in Text6 draws a ring at the typed value times the pattern's camera constant; Command4
    // uses the ring value PatternDisp put in Label11.
    Text6.enterPressed.connect(
        [this] { drawRing(double{parseSingle(Text6.text())} * app_.state.patternCconst()); });
    Command4.clicked.connect(
        [this] { drawRing(double{parseSingle(Label11.caption())} * app_.state.patternCconst()); });
}

// An open circle around the centre in the picture's coordinates; the fill
// mode is left as the drawing had it. A radius of 0 shows nothing.
void PatternWindow::drawRing(double radius) {
    // Zero or a non-finite radius draws nothing and leaves the picture as it was.
    if (radius == 0 || !std::isfinite(radius)) return;
    DisplayList ring;
    ring.add(draw::FillMode{false});
    ring.add(draw::Circle{{0, 0}, radius, kRingColour});
    if (const std::optional<bool> solid = lastFillMode(Picture1.drawing()))
        ring.add(draw::FillMode{*solid});
    // Drawn over the picture without replacing its drawing, so the next PatternDisp clears the
    // ring.
    Picture1.drawOnTop(ring);
}

// ---- Mouse read-out --------------------------------------------------------------

void PatternWindow::showReadout(Point at) {
    const MainState& s = app_.state;
    const std::optional<PatternReadout> readout = patternReadout(at.x, at.y, s.patternCconst(), s.Ramda);
    // Outside any readable point the three labels keep their previous texts.
    if (!readout) return;
    const PatternReadoutTexts texts = patternReadoutTexts(*readout);
    Label13.setCaption(texts.dValue);
    Label14.setCaption(texts.twoTheta);
    Label15.setCaption(texts.phi);
}

// ---- Menus -----------------------------------------------------------------------

std::string PatternWindow::ask(const std::string& current, std::string_view rest,
                               std::string_view title) {
    // Callers pass a rest beginning with "]", so the prompt shows the current value in brackets
    // before the request.
    return app_.dialogs().inputBox("[" + current + std::string(rest), title, "");
}

void PatternWindow::wireMenus() {
    MainState& s = app_.state;
    ISAVE.triggered.connect([this] { save(); });

    Spotsize.triggered.connect([this, &s] {
        const std::string answer =
            ask(spacedText(s.Psize * 100), "] Input Diffraction spot size (% of the picture width)",
                "Diffraction spot size");
        // An empty answer applies too and leaves no spots; a spot cannot be
        // larger than the picture.
        const double percent = parseNumber(answer);
        // Written negated so that a NaN also fails both comparisons and is refused.
        if (!(percent >= 0 && percent <= 100)) {
            refuse("Diffraction size", answer, "a spot is 0 to 100 % of the picture width",
                   spacedText(s.Psize * 100) + " %");
            return;
        }
        // Stored as a fraction: 25 % becomes 0.25.
        s.Psize = toSingle(percent / 100);
        accepted();
        PatternDisp();
    });
    Rpitch.triggered.connect([this] {
        const std::string answer =
            ask(spacedText(RotationPitch), "] Input Rotation Angle Minimum (deg.)",
                "Rotation Angle Pitch");
        const float pitch = parseSingle(answer);
        if (answer.empty()) return;
        if (!std::isfinite(pitch)) {
            refuse("Rotation angle pitch", answer, "beyond the range of the numbers it holds",
                   spacedText(RotationPitch));
            return;
        }
        RotationPitch = pitch;
        accepted();
    });
    UVWchange_change.triggered.connect([this] {
        const std::string answer =
            ask(spacedText(UVWIncrement), "] Input UVW increment", "UVW Increments");
        const float increment = parseSingle(answer);
        if (answer.empty()) return;
        if (!std::isfinite(increment)) {
            refuse("UVW increment", answer, "beyond the range of the numbers it holds",
                   spacedText(UVWIncrement));
            return;
        }
        UVWIncrement = increment;
        accepted();
    });
    Fsize.triggered.connect([this] {
        const std::string answer =
            ask(spacedText(toSingle(Picture1.fontPoints())), "] input fontsize", "Font Size");
        // A size no font can take leaves the one in use.
        const float points = parseSingle(answer);
        // An empty answer changes no font, but the pattern is still drawn again below.
        if (!answer.empty()) {
            if (fontPointsAllowed(points)) {
                Picture1.setFontPoints(points);
                accepted();
            } else {
                refuse("Font size", answer, "a font is 1 to 720 points",
                       spacedText(toSingle(Picture1.fontPoints())));
            }
        }
        PatternDisp();
    });
    Imagesize.triggered.connect([this] {
        const std::string answer = ask(spacedText(static_cast<double>(Picture1.sizeTwips())),
                                       "] Input size of image", "Image size");
        // 0, a negative size or one beyond a 16-bit integer changes nothing.
        if (answer.empty()) return;
        // toInt16 gives nothing beyond 16-bit range; zero and negative sizes are refused
        // separately.
        const std::optional<int16_t> twips = toInt16(parseNumber(answer));
        if (!twips || *twips <= 0) {
            refuse("Image size", answer, "a size is a whole number from 1 to 32767",
                   spacedText(static_cast<double>(Picture1.sizeTwips())));
            return;
        }
        Picture1.setSizeTwips(*twips);
        accepted();
        PatternDisp();
    });
    HKLMaxinput.triggered.connect([this, &s] {
        const std::string answer =
            ask(spacedText(static_cast<double>(s.HKLMax)), "] input HKLmax", "HKLMax input");
        if (answer.empty()) return;
        const std::optional<int16_t> margin = toInt16(parseNumber(answer));
        // Unlike the image size, a margin of 0 is accepted.
        if (!margin || *margin < 0) {
            refuse("hkl max", answer, "it is a whole number from 0 to 32767",
                   spacedText(static_cast<double>(s.HKLMax)));
            return;
        }
        s.HKLMax = *margin;
        accepted();
        // Listeners are told, since HKLMax is not used by this window's drawing.
        hklMaxChanged.emit();
    });
    HOLZMaxinput.triggered.connect([this, &s] {
        const std::string answer = ask(spacedText(s.HOLZMax), "] input HOLZmax", "HOLZMax input");
        if (answer.empty()) return;
        const float holz = parseSingle(answer);
        if (!std::isfinite(holz)) {
            refuse("HOLZ max", answer, "beyond the range of the numbers it holds",
                   spacedText(s.HOLZMax));
            return;
        }
        s.HOLZMax = holz;
        accepted();
    });
}

// The picture as a BMP file under the chosen name with ".bmp" appended.
void PatternWindow::save() {
    // The dialog starts from the last successfully saved name; a cancelled dialog returns empty
    // and saves nothing.
    const std::string chosen = app_.dialogs().saveFileName("", lastSavedName_);
    if (chosen.empty()) return;
    const std::string error = app_.pictureFiles().saveBmp(chosen + ".bmp", Picture1);
    if (!error.empty()) {
        app_.dialogs().message("PATTERN SAVE", error);
        return;
    }
    // Only a successful save updates the remembered name, so a failed one leaves the previous
    // default.
    lastSavedName_ = chosen;
}

}  // namespace quarlo
