// The track bar drives the gauge; the radio buttons of the second group box choose its colours.

#include "TestSupport.h"

#include <QPainter>
#include <QSlider>

// Checks how the gauge follows the track bar, both through its properties and through its painted
// pixels. Each test builds its own FormFixture, clicks a radio button where it wants a mode, moves
// the track bar and then reads Gauge1. The order matters: a mode takes effect at the next move, so
// the click comes before the move. Expected values rest on a track of 0 to 20, where one unit is
// 5%, and on a gauge 134 pixels wide inside its border. Declaring TColor as a metatype lets it
// serve as a column in the data tables.
Q_DECLARE_METATYPE(TColor)

namespace {

// Moves the track bar to position, by way of another position when it is there already.
void MoveTrackBar(int position)
{
    // A QSlider signals no change when given the value it already holds, so the detour makes the
    // last call a real move. The detour from 0 goes up to 1 because -1 lies outside the track;
    // from 20 it goes to 19.
    if (Form1->TrackBar1->Position() == position)
        Form1->TrackBar1->SetPosition(position == 0 ? 1 : position - 1);
    Form1->TrackBar1->SetPosition(position);
}

// Renders the widget by itself, so pixel (0, 0) is the gauge's own corner wherever it sits on the
// form.
QImage GaugePicture()
{
    return Form1->Gauge1->Widget()->grab().toImage();
}

} // namespace

class GaugeTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    // The rows sit on both sides of each change of colour: 6 is the last green and 7 the first
    // yellow, 15 the last yellow and 16 the first red. Percentages are position * 100 / 20, so 7
    // gives 35.
    void colouredModeHasThreeBands_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<TColor>("color");
        QTest::addColumn<int>("percent");
        QTest::newRow("0") << 0 << clGreen << 0;
        QTest::newRow("6") << 6 << clGreen << 30;
        QTest::newRow("7") << 7 << clYellow << 35;
        QTest::newRow("15") << 15 << clYellow << 75;
        QTest::newRow("16") << 16 << clRed << 80;
        QTest::newRow("20") << 20 << clRed << 100;
    }

    void colouredModeHasThreeBands()
    {
        QFETCH(int, position);
        QFETCH(TColor, color);
        QFETCH(int, percent);
        FormFixture fixture;
        ClickOn(Form1->RadioButton4);
        MoveTrackBar(position);
        QCOMPARE(Form1->Gauge1->ForeColor(), color);
        QCOMPARE(Form1->Gauge1->Progress(), position);
        QCOMPARE(Form1->Gauge1->PercentDone(), percent);
    }

    void blackModeAppliesAtTheNextMove()
    {
        FormFixture fixture;
        ClickOn(Form1->RadioButton4);
        MoveTrackBar(16);
        QCOMPARE(Form1->Gauge1->ForeColor(), clRed);
        ClickOn(Form1->RadioButton3);
        QCOMPARE(Form1->Gauge1->ForeColor(), clRed); // choosing alone does not recolour
        // 15 would be yellow in the coloured mode, so black here proves that the move took up the
        // new choice.
        MoveTrackBar(15);
        QCOMPARE(Form1->Gauge1->ForeColor(), clBlack);
        MoveTrackBar(20);
        QCOMPARE(Form1->Gauge1->ForeColor(), clBlack);
    }

    void choosingTheColouredModeAloneLeavesTheColour()
    {
        FormFixture fixture;
        MoveTrackBar(10);
        QCOMPARE(Form1->Gauge1->ForeColor(), clBlack);
        ClickOn(Form1->RadioButton4);
        QVERIFY(Form1->RadioButton4->Checked());
        QCOMPARE(Form1->Gauge1->ForeColor(), clBlack);
    }

    // One learner's moves: yellow 35%, then red 80%, then back to green 30%.
    void colouredBandsFollowTheTrackBarBothWays()
    {
        FormFixture fixture;
        ClickOn(Form1->RadioButton4);
        const struct {
            int position;
            TColor color;
            QRgb painted;
            int percent;
        } steps[] = {{7, clYellow, qRgb(255, 255, 0), 35}, {16, clRed, qRgb(255, 0, 0), 80}, {6, clGreen, qRgb(0, 128, 0), 30}};
        for (const auto& step : steps) {
            MoveTrackBar(step.position);
            QCOMPARE(Form1->Gauge1->ForeColor(), step.color);
            QCOMPARE(Form1->Gauge1->PercentDone(), step.percent);
            // ForeColor could change without a repaint, so the picture is checked too. Pixel (2,
            // 2) lies inside the border and under the bar at every step: even 6 of 20 fills about
            // 40 pixels.
            QCOMPARE(GaugePicture().pixel(2, 2), step.painted);
        }
    }

    // The percentage as painted: where the bar does not reach, the gauge shows exactly the text drawn
    // in its font in black over white, centred within a pixel.
    void paintedPercentageIsTheGaugesPercentage_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("clearFrom"); // right of the bar: 7 of 20 fill 46 of the 134 inner pixels
        QTest::newRow("0") << 0 << "0%" << 2;
        QTest::newRow("1") << 1 << "5%" << 8;
        QTest::newRow("7") << 7 << "35%" << 48;
    }

    void paintedPercentageIsTheGaugesPercentage()
    {
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(int, clearFrom);
        FormFixture fixture;
        MoveTrackBar(position);
        const QImage picture = GaugePicture().convertToFormat(QImage::Format_RGB32);
        // The fixed coordinates below hold for this size only: a one-pixel border around 134 by
        // 24.
        QCOMPARE(picture.size(), QSize(136, 26));
        QImage expected(picture.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&expected);
            painter.setFont(Form1->Gauge1->Widget()->font());
            painter.setPen(Qt::black);
            painter.drawText(QRect(1, 1, 134, 24), Qt::AlignCenter, text);
        }
        // Grows to the bounding box of the pixels that aren't white; it starts empty, and uniting
        // an empty rectangle with a pixel gives that pixel.
        QRect ink;
        for (int y = 1; y < picture.height() - 1; ++y)
            for (int x = clearFrom; x < picture.width() - 1; ++x) {
                QCOMPARE(QColor(picture.pixel(x, y)), QColor(expected.pixel(x, y)));
                if (picture.pixel(x, y) != qRgb(255, 255, 255))
                    ink |= QRect(x, y, 1, 1);
            }
        // Two blank pictures would also match pixel for pixel, so this makes sure that text was
        // really painted.
        QVERIFY(ink.width() > 5 && ink.height() > 5);
        // QRectF keeps the half pixel that the integer QRect::center() would drop. The target (68,
        // 13) is the middle of the inner area: 1 + 134 / 2 and 1 + 24 / 2.
        const QPointF inkCentre = QRectF(ink).center();
        QVERIFY2(qAbs(inkCentre.x() - 68) <= 1 && qAbs(inkCentre.y() - 13) <= 1,
                 qPrintable(QString("ink centred at (%1, %2)").arg(inkCentre.x()).arg(inkCentre.y())));
    }

    void withoutAModeOnlyTheFillChanges()
    {
        FormFixture fixture;
        for (int position : {5, 12, 19}) {
            MoveTrackBar(position);
            QCOMPARE(Form1->Gauge1->ForeColor(), clBlack);
            QCOMPARE(Form1->Gauge1->Progress(), position);
        }
    }

    void barIsDrawnToItsProgressInItsForeColor_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QRgb>("fore");
        // The share is rounded down: 5 of 20 gives 33.5, so 33 pixels.
        QTest::addColumn<int>("filled"); // of the 134 inner pixels
        QTest::newRow("empty") << 0 << qRgb(0, 128, 0) << 0;
        QTest::newRow("a quarter") << 5 << qRgb(0, 128, 0) << 33;
        QTest::newRow("half") << 10 << qRgb(255, 255, 0) << 67;
        QTest::newRow("full") << 20 << qRgb(255, 0, 0) << 134;
    }

    void barIsDrawnToItsProgressInItsForeColor()
    {
        QFETCH(int, position);
        QFETCH(QRgb, fore);
        QFETCH(int, filled);
        FormFixture fixture;
        ClickOn(Form1->RadioButton4);
        MoveTrackBar(position);
        const QImage picture = GaugePicture();
        const int inside = 134;
        const int y = 3; // above the centred percentage
        int foreCount = 0;
        // Counts exact matches along one row; the checks of the first and last inner pixels then
        // show that the bar grows from the left.
        for (int x = 1; x <= inside; ++x)
            foreCount += picture.pixel(x, y) == fore;
        QCOMPARE(foreCount, filled);
        if (filled > 0)
            QCOMPARE(picture.pixel(1, y), fore);
        if (filled < inside)
            QCOMPARE(picture.pixel(inside, y), qRgb(255, 255, 255));
        QCOMPARE(picture.pixel(0, y), qRgb(0, 0, 0)); // single border
    }

    void percentageStaysReadableOverTheBar_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("coloured");
        QTest::addColumn<bool>("lightText");
        QTest::addColumn<QRgb>("bar");
        QTest::newRow("black bar") << 20 << false << true << qRgb(0, 0, 0);
        // 12 of 20 fills 80 pixels, just enough for the bar to lie under the whole area sampled
        // below, which spans x from 56 to 79.
        QTest::newRow("yellow bar") << 12 << true << false << qRgb(255, 255, 0);
        QTest::newRow("red bar") << 20 << true << true << qRgb(255, 0, 0);
    }

    void percentageStaysReadableOverTheBar()
    {
        QFETCH(int, position);
        QFETCH(bool, coloured);
        QFETCH(bool, lightText);
        QFETCH(QRgb, bar);
        FormFixture fixture;
        if (coloured)
            ClickOn(Form1->RadioButton4);
        MoveTrackBar(position);
        const QImage picture = GaugePicture();
        const QRect middle(picture.width() / 2 - 12, 6, 24, picture.height() - 12);
        int text = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x) {
                const int grey = qGray(picture.pixel(x, y));
                // Text counts only when its grey is over 100 away from the bar's. Yellow has grey
                // 215, so dark text must be below 115; red has 87, so light text must be above
                // 187.
                text += lightText ? grey > qGray(bar) + 100 : grey < qGray(bar) - 100;
            }
        QVERIFY(text > 5); // the text stands out from the bar under it
    }

    void emptyRangeShowsZeroPercent()
    {
        FormFixture fixture;
        // A maximum of 0 leaves no range to take a share of, and the percentage is then expected
        // to be 0.
        Form1->Gauge1->SetMaxValue(0);
        QCOMPARE(Form1->Gauge1->PercentDone(), 0);
        GaugePicture(); // and paints without dividing by zero
    }

    // Every row starts from 10: arrows move by 1, page keys by 2, and Home and End go to the
    // limits.
    void keyboardMovesTheTrackBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");
        QTest::newRow("right") << int(Qt::Key_Right) << 11;
        QTest::newRow("left") << int(Qt::Key_Left) << 9;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 12;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 8;
        QTest::newRow("home") << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << int(Qt::Key_End) << 20;
    }

    void keyboardMovesTheTrackBar()
    {
        QFETCH(int, key);
        QFETCH(int, position);
        FormFixture fixture;
        ClickOn(Form1->RadioButton4);
        MoveTrackBar(10);
        Form1->CheckBox3->SetChecked(true);
        // Emptied after the move to 10, so that a handler name found later comes from the key
        // press.
        Form1->Memo3->SetText("");
        QTest::keyClick(Form1->TrackBar1->Widget(), Qt::Key(key));
        QCOMPARE(Form1->TrackBar1->Position(), position);
        QCOMPARE(Form1->Gauge1->Progress(), position);
        QVERIFY(Shown(Form1->Memo3).contains("TrackBar1Change")); // the handler ran to its end
    }

    // The limits matter beyond the slider: the percentages and fill widths expected in the other
    // tests assume 20 units.
    void trackBarHasATickAtEveryUnit()
    {
        FormFixture fixture;
        auto* slider = qobject_cast<QSlider*>(Form1->TrackBar1->Widget());
        QCOMPARE(slider->tickInterval(), 1);
        QVERIFY(slider->tickPosition() != QSlider::NoTicks);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 20);
    }
};

KOMPONENTY_TEST_MAIN(GaugeTest)
#include "tst_gauge.moc"
