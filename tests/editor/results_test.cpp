// The results of a calculation on the plan: shown after a run, in the hints,
// in printing and export, and gone with the next change of the document.
#include "tests/editor/editortestutil.h"

#include "editor/fcalc.h"
#include "model/draw.h"
#include "model/edits.h"
#include "model/numformat.h"
#include "model/resultsoverlay.h"
#include "model/selection.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

int CountColour(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb()) ++count;
    return count;
}

// Twenty people walk a wide corridor freely and queue at a narrow door on
// the way to the exit; the plan has a second floor.
struct ResultsOnPlan : ::testing::Test {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    TCanvas* canvas = w.window->scrollBox()->canvas();
    Mouse mouse{canvas};
    TFcalc dialog{s, w.prompts, w.shell, w.window.get()};
    QAction* show = w.cmd().ShowResults;
    const QColor free = AreaStateColor(TAreaState::Free);
    const QColor congested = AreaStateColor(TAreaState::Congested);

    ResultsOnPlan() {
        w.window->resize(800, 600);
        w.window->scrollBox()->setZoom(100);
        w.window->setCalcDialog(&dialog);
        s.SnapToGrid = false;
        const int entry = AddNode(s, KindEntry, 100, 100);
        const int node = AddNode(s, KindNode, 300, 100);
        const int exit = AddNode(s, KindExit, 400, 100);
        SetNodeParameters(s, entry, {20, 0.1, MobilityNone, 1, DefaultNumber()});
        AddArea(s, entry, node, 10, 2, PathHorizontal);
        AddArea(s, node, exit, 1, 0.8, PathDoorway);
        AddFloor(s);
    }

    void calculate() {
        w.prompts.answers = {Prompts::Answer::No}; // no report
        dialog.btnCalcClick();
    }
    QImage picture() { return canvas->grab(QRect(0, 0, 600, 300)).toImage(); }
    bool shown() const { return canvas->results() != nullptr; }
};

} // namespace

TEST_F(ResultsOnPlan, ShownAfterACalculationUntilTheDocumentChanges) {
    EXPECT_FALSE(show->isEnabled());
    EXPECT_EQ(CountColour(picture(), congested), 0);

    calculate();
    EXPECT_TRUE(show->isEnabled());
    EXPECT_TRUE(show->isChecked());
    ASSERT_TRUE(shown());
    QImage image = picture();
    EXPECT_GT(CountColour(image, free), 500);      // the corridor, 200 x 7 and more
    EXPECT_GT(CountColour(image, congested), 300); // the door, 100 x 14 and more
    EXPECT_EQ(canvas->results()->Exits[3].Label,
              u"T = "_s + FormatGeneral(0.522, LocaleDecimalSeparator()) + u" мин."_s);
    EXPECT_EQ(canvas->results()->DesignExit, 3);

    // The door's records as a hint, after the area's own lines.
    mouse.move(350, 101);
    EXPECT_TRUE(canvas->hintText().startsWith(u"Участок № 2-3 (Дверной проем)"_s));
    EXPECT_TRUE(canvas->hintText().contains(u"Поток №1: N = 20; "_s));
    EXPECT_TRUE(canvas->hintText().contains(u"задержка = 0"_s));

    // Printing and export draw the floor with the results shown.
    ASSERT_EQ(w.window->shownResults(), canvas->results());
    const QImage printed = w.window->canvasPicture();
    EXPECT_GT(CountColour(printed, congested), 300);
    EXPECT_EQ(CountColour(RenderFloorImage(s, 1), congested), 0);

    // Changes of the view keep them: hover, selection, another floor.
    mouse.move(200, 300);
    SelectActiveFloor(s);
    ClearSelection(s);
    w.cmd().FloorSelector->setCurrentIndex(1);
    emit w.cmd().FloorSelector->activated(1);
    EXPECT_EQ(s.ActiveFloor, 2);
    w.cmd().FloorSelector->setCurrentIndex(0);
    emit w.cmd().FloorSelector->activated(0);
    EXPECT_TRUE(shown());

    // The menu item hides and shows them; hidden, nothing prints them.
    show->trigger();
    EXPECT_FALSE(shown());
    EXPECT_EQ(w.window->shownResults(), nullptr);
    EXPECT_EQ(CountColour(picture(), congested), 0);
    EXPECT_EQ(CountColour(w.window->canvasPicture(), congested), 0);
    show->trigger();
    EXPECT_TRUE(shown());

    // An edit: the results are gone and the item is disabled.
    DragTo(s, 0, 0); // no drag under way: nothing changes
    EXPECT_TRUE(shown());
    SetAreaParameters(s, 2, {1, 1.6, PathDoorway, false});
    EXPECT_FALSE(shown());
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(show->isEnabled());
    EXPECT_EQ(w.window->shownResults(), nullptr);
    EXPECT_EQ(CountColour(picture(), congested), 0);
    EXPECT_EQ(CountColour(picture(), free), 0);

    // Again after the next run, whatever the item was; undo ends them too.
    show->setEnabled(true);
    show->setChecked(false);
    calculate();
    EXPECT_TRUE(show->isChecked());
    EXPECT_TRUE(shown());
    Undo(s);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(show->isEnabled());
}

// New and opening a plan end the results of the scheme that was open.
TEST_F(ResultsOnPlan, NewSchemeEndsThem) {
    calculate();
    ASSERT_TRUE(shown());
    w.prompts.answers = {Prompts::Answer::No}; // do not save the old one
    EXPECT_TRUE(w.window->NewScheme());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(show->isEnabled());

    const QString plan = TempPath(u"results.OVP"_s);
    WriteSmallPlan(plan);
    w.prompts.answers = {Prompts::Answer::No};
    w.window->OpenByName(plan);
    calculate();
    ASSERT_TRUE(shown());
    w.prompts.answers = {Prompts::Answer::No};
    w.window->OpenByName(plan);
    EXPECT_EQ(s.FileName, plan);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(show->isChecked());
}

// A run refused for a value that is no finite number leaves no results, so
// the plan shows none of the run before either.
TEST_F(ResultsOnPlan, ARefusedRunEndsThem) {
    calculate();
    ASSERT_TRUE(shown());
    s.Areas[1].Width = 2.51e-310; // past the check, as a damaged plan could
    dialog.show();
    dialog.btnCalcClick();
    dialog.hide();
    EXPECT_TRUE(dialog.ProcCalc->toPlainText().startsWith(u"Ошибка: Расчет на участке"_s));
    EXPECT_FALSE(shown());
    EXPECT_FALSE(show->isEnabled());
}
