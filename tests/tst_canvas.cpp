// Drawing straight on surfaces: pixel noise on the second image and the credit line on the window.

#include "TestSupport.h"

#include "animations/CanvasAnimations.h"

#include <QExposeEvent>
#include <QPaintEvent>
#include <QWindow>

namespace {

// The part of Image2's picture that the "Image" label covers.
QRect LabelArea()
{
    return Form1->Image2->Canvas()->TextRect(2, 2, "Image");
}

// Where the ticker writes the letter at position pos, with the window at its present size.
QRect CreditCell(int pos)
{
    return Form1->Canvas()->TextRect(Form1->Width() / 2 - 150 + pos * 14, Form1->Height() - 48,
                                     CreditText.mid(pos - 1, 1));
}

struct Ink {
    int white = 0;
    int neutral = 0; // grey to black: r == g == b
    int reddish = 0; // red blended over white: r > g == b
};

Ink InkIn(const QImage& picture, const QRect& area)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (p == qRgb(255, 255, 255))
                ++ink.white;
            else if (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                ++ink.neutral;
            else if (qRed(p) > qGreen(p) && qGreen(p) == qBlue(p))
                ++ink.reddish;
        }
    return ink;
}

QImage WindowSurface()
{
    return Form1->Widget()->grab().toImage();
}

// Records the areas a widget is asked to repaint.
class PaintRecorder : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace

class CanvasTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    // The credit line names its font at every letter. The same name changes nothing, so the font keeps
    // the stamp that the rendered-text cache knows it by, and a letter drawn again in the same colour
    // ("o", "k", "n" and the blanks of one pass) is copied, not rendered anew.
    void creditLettersKeepTheirFontAsItIs()
    {
        FormFixture fixture;
        ShowCreditLetter();
        const std::uint64_t stamp = Form1->Canvas()->Font()->Stamp();
        for (int letter = 2; letter <= 20; ++letter)
            ShowCreditLetter();
        QCOMPARE(Form1->Canvas()->Font()->Stamp(), stamp);
        QVERIFY(TakeErrors().isEmpty());
    }

    void noiseSetsOnePixelPerTickUnderItsLabel()
    {
        FormFixture fixture;
        RandSeed(99);
        const int ticks = 500;
        Form1->Timer2Timer(Form1->Timer2);
        const QImage firstLabel = Form1->Image2->Picture().copy(LabelArea());
        for (int i = 1; i < ticks; ++i)
            Form1->Timer2Timer(Form1->Timer2);

        const QImage picture = Form1->Image2->Picture();
        QCOMPARE(picture.size(), QSize(136, 97));
        int coloured = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (LabelArea().contains(x, y))
                    continue;
                const QRgb p = picture.pixel(x, y);
                if (p == qRgb(255, 255, 255))
                    continue;
                ++coloured;
                QVERIFY2(qRed(p) < 255 && qGreen(p) < 255 && qBlue(p) < 255, "a component of 255");
            }
        QVERIFY(coloured >= 1 && coloured <= ticks);
        QVERIFY(coloured > ticks / 2); // most ticks land on a fresh spot of the 136 x 97 picture

        // The label is rewritten at every tick: dots that fell on it are gone.
        const QImage label = picture.copy(LabelArea());
        QCOMPARE(label, firstLabel);
        QVERIFY(InkIn(label, label.rect()).neutral > 20);
    }

    void noisePixelIsDrawnWhereAndAsTheGeneratorSays()
    {
        FormFixture fixture;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            RandSeed(seed);
            const int x = Random(136), y = Random(97);
            const int r = Random(255), g = Random(255), b = Random(255);
            RandSeed(seed);
            Form1->Timer2Timer(Form1->Timer2);
            if (!LabelArea().contains(x, y))
                QCOMPARE(Form1->Image2->Picture().pixel(x, y), qRgb(r, g, b));
        }
    }

    void noiseRepaintsOnlyWhatChanged()
    {
        FormFixture fixture;
        fixture.Show();
        PaintRecorder recorder;
        Form1->Image2->Widget()->installEventFilter(&recorder);
        Form1->Timer2Timer(Form1->Timer2);
        QTRY_VERIFY(!recorder.painted.isEmpty()); // the first picture is on screen
        recorder.painted = QRegion();

        RandSeed(5);
        QRegion changed = LabelArea();
        for (int tick = 0; tick < 3; ++tick) {
            const int x = Random(136), y = Random(97);
            changed += QRect(x, y, 1, 1);
            Random(255), Random(255), Random(255);
        }
        RandSeed(5);
        for (int tick = 0; tick < 3; ++tick)
            Form1->Timer2Timer(Form1->Timer2);
        QTRY_VERIFY(!recorder.painted.isEmpty());
        QTest::qWait(50);
        QCOMPARE(recorder.painted - changed, QRegion()); // nothing but the dots and the label
        QCOMPARE(changed - recorder.painted, QRegion()); // and all of them
    }

    void creditIsTypedLetterByLetterAndRedOnLaterPasses()
    {
        FormFixture fixture;
        fixture.Show();
        QCOMPARE(CreditText.length(), 20);
        QCOMPARE(Form1->Width(), 800);
        QCOMPARE(Form1->Height(), 600);

        ShowCreditLetter();
        QCOMPARE(CreditPos, 1);
        QCOMPARE(CreditCell(1).topLeft(), QPoint(264, 552));
        QImage surface = WindowSurface();
        Ink first = InkIn(surface, CreditCell(1));
        QVERIFY(first.white > 0);
        QVERIFY(first.neutral > 5); // window-text colour on a white cell
        QCOMPARE(first.reddish, 0);
        QVERIFY(InkIn(surface, CreditCell(2)).white == 0); // not written yet

        for (int pos = 2; pos <= 20; ++pos)
            ShowCreditLetter();
        QCOMPARE(CreditCell(20).left(), 264 + 19 * 14);

        RandSeed(42); // the generator's first Random(256) from this seed is 95
        ShowCreditLetter(); // the 21st call starts a new pass in a shade of red
        QCOMPARE(CreditPos, 1);
        QCOMPARE(Form1->Canvas()->Font()->Color(), RGB(95, 0, 0));
        QCOMPARE(Form1->Canvas()->Font()->Name(), QString("Courier New"));
        surface = WindowSurface();
        Ink again = InkIn(surface, CreditCell(1));
        QVERIFY(again.reddish > 5);
        QVERIFY(InkIn(surface, CreditCell(2)).neutral > 5); // the rest of the last pass stays

        for (int pos = 2; pos <= 20; ++pos)
            ShowCreditLetter();
        QCOMPARE(Form1->Canvas()->Font()->Color(), RGB(95, 0, 0)); // one shade for the whole pass
        RandSeed(77); // first Random(256): 235
        ShowCreditLetter(); // the 41st call picks a new shade again
        QCOMPARE(CreditPos, 1);
        QCOMPARE(Form1->Canvas()->Font()->Color(), RGB(235, 0, 0));
    }

    void creditFollowsTheWindowSize()
    {
        FormFixture fixture;
        fixture.Show();
        ShowCreditLetter();
        Form1->SetWidth(900);
        Form1->SetHeight(640);
        QTRY_COMPARE(Form1->Width(), 900);
        ShowCreditLetter();
        QCOMPARE(CreditCell(2).topLeft(), QPoint(900 / 2 - 150 + 2 * 14, 640 - 48));
        QVERIFY(InkIn(WindowSurface(), CreditCell(2)).white > 0);
    }

    void uncoveringTheWindowWipesTheCredit()
    {
        FormFixture fixture;
        fixture.Show();
        for (int pos = 1; pos <= 5; ++pos)
            ShowCreditLetter();
        QVERIFY(InkIn(WindowSurface(), CreditCell(3)).white > 0);

        // The window system uncovers the bottom strip.
        QExposeEvent expose(QRegion(0, 500, Form1->ClientWidth(), 100));
        QCoreApplication::sendEvent(Form1->Widget()->windowHandle(), &expose);
        QImage surface = WindowSurface();
        for (int pos = 1; pos <= 5; ++pos)
            QCOMPARE(InkIn(surface, CreditCell(pos)).white, 0);

        ShowCreditLetter(); // and the letters come back one by one
        surface = WindowSurface();
        QVERIFY(InkIn(surface, CreditCell(6)).white > 0);
        QCOMPARE(InkIn(surface, CreditCell(5)).white, 0);
    }

    void drawingsOnTheWindowSurfaceLastUntilUncovered_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QPoint>("inked");    // a pixel the drawing sets
        QTest::addColumn<QRgb>("ink");
        QTest::addColumn<QPoint>("filled");   // a pixel of its white fill
        // All in the free strip top right, beside CheckBox3 and above Memo3.
        QTest::newRow("rectangle") << "rectangle" << QPoint(620, 2) << qRgb(0, 0, 0) << QPoint(640, 20);
        QTest::newRow("rectangle's far corner") << "rectangle" << QPoint(669, 35) << qRgb(0, 0, 0) << QPoint(668, 34);
        QTest::newRow("pixel") << "pixel" << QPoint(700, 5) << qRgb(255, 0, 0) << QPoint(-1, -1);
        QTest::newRow("text") << "text" << QPoint(-1, -1) << qRgb(0, 0, 0) << QPoint(700, 20);
    }

    // Whatever is drawn on the window's own surface is still there at the next repaint,
    // with the locals of the drawing call long gone, and is wiped where the window is uncovered.
    void drawingsOnTheWindowSurfaceLastUntilUncovered()
    {
        QFETCH(QString, shape);
        QFETCH(QPoint, inked);
        QFETCH(QRgb, ink);
        QFETCH(QPoint, filled);
        FormFixture fixture;
        fixture.Show();
        TCanvas* canvas = Form1->Canvas();
        QRect drawn;
        if (shape == "rectangle") {
            canvas->Rectangle(620, 2, 670, 36);
            drawn = QRect(620, 2, 50, 34);
        } else if (shape == "pixel") {
            canvas->SetPixel(700, 5, clRed);
            drawn = QRect(700, 5, 1, 1);
        } else {
            canvas->TextOut(700, 20, "Ahoj");
            drawn = canvas->TextRect(700, 20, "Ahoj");
        }
        QVERIFY(!drawn.isEmpty());
        QCoreApplication::processEvents();
        Form1->Widget()->repaint();
        QImage surface = WindowSurface();
        if (inked.x() >= 0)
            QCOMPARE(QColor(surface.pixel(inked)), QColor(ink));
        if (filled.x() >= 0)
            QCOMPARE(QColor(surface.pixel(filled)), QColor(Qt::white));
        if (shape == "text")
            QVERIFY(InkIn(surface, drawn).neutral > 5);

        QExposeEvent expose(QRegion(drawn.adjusted(-2, -2, 2, 2)));
        QCoreApplication::sendEvent(Form1->Widget()->windowHandle(), &expose);
        Form1->Widget()->repaint();
        surface = WindowSurface();
        const QColor background = ResolveColor(clBtnFace);
        for (int y = drawn.top(); y <= drawn.bottom(); ++y)
            for (int x = drawn.left(); x <= drawn.right(); ++x)
                QCOMPARE(QColor(surface.pixel(x, y)), background);
    }

    void timersDriveBothEffects()
    {
        FormFixture fixture;
        Form1->Timer2->SetEnabled(true);
        Form1->Timer3->SetEnabled(true);
        QTRY_VERIFY(CreditPos >= 2);
        QVERIFY(!Form1->Image2->Picture().isNull());
    }
};

KOMPONENTY_TEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
