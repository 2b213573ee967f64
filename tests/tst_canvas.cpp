// Drawing straight on surfaces: pixel noise on the second image and the credit line on the window.

#include "TestSupport.h"

#include "animations/CanvasAnimations.h"

#include <QElapsedTimer>
#include <QExposeEvent>
#include <QPaintEvent>
#include <QWindow>

namespace {

// The part of Image2's picture that the "Image" label covers: its cell in 8-point Tahoma (here
// Liberation Sans), 31 x 12. On Windows, Qt's offscreen platform has FreeType hint glyphs fully (where
// fontconfig on Linux asks for slight hinting), and the word is a pixel narrower there.
#ifdef Q_OS_WIN
const QRect LabelArea(2, 2, 30, 12);
#else
const QRect LabelArea(2, 2, 31, 12);
#endif

// The credit line, and where its first letter's cell stands in an 800 x 600 window.
const QString Credit = QString::fromUtf8("Výuka: komponenty UI");
const QPoint FirstCell(264, 552);

// The cell of the letter at pos (from 1), the first at first and each next 14 px to the right: 7 x 12,
// a letter of 8-point Courier New (here Liberation Mono).
QRect CreditCell(int pos, QPoint first = FirstCell)
{
    return QRect(first.x() + (pos - 1) * 14, first.y(), 7, 12);
}

// The top left corners of the white cells on the window below its controls, left to right:
// where the credit line's letters really stand.
QList<QPoint> DrawnCellCorners(const QImage& surface)
{
    const int belowTheControls = 540;
    QList<QPoint> corners;
    bool inCell = false;
    for (int x = 0; x < surface.width(); ++x) {
        int columnTop = -1;
        for (int y = belowTheControls; y < surface.height() && columnTop < 0; ++y)
            if (surface.pixel(x, y) == qRgb(255, 255, 255))
                columnTop = y;
        if (columnTop >= 0 && !inCell)
            corners << QPoint(x, columnTop);
        else if (columnTop >= 0)
            corners.last().setY(std::min(corners.last().y(), columnTop));
        inCell = columnTop >= 0;
    }
    return corners;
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

// The pixels of Image2's picture outside its label that are not white.
QList<QPoint> DotsOn(const QImage& picture)
{
    QList<QPoint> dots;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!LabelArea.contains(x, y) && picture.pixel(x, y) != qRgb(255, 255, 255))
                dots << QPoint(x, y);
    return dots;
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

// Drawings on the window's surface; each returns the area it covers.
QRect DrawRectangle(TCanvas* canvas)
{
    canvas->Rectangle(620, 2, 670, 36);
    return QRect(620, 2, 50, 34);
}

QRect DrawPixel(TCanvas* canvas)
{
    canvas->SetPixel(700, 5, clRed);
    return QRect(700, 5, 1, 1);
}

QRect DrawText(TCanvas* canvas)
{
    canvas->TextOut(700, 20, "Ahoj");
    return QRect(700, 20, 22, 12); // in 8-point Tahoma (here Liberation Sans)
}

using Drawing = QRect (*)(TCanvas*);

} // namespace

Q_DECLARE_METATYPE(Drawing)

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
        const QImage firstLabel = Form1->Image2->Picture().copy(LabelArea);
        for (int i = 1; i < ticks; ++i)
            Form1->Timer2Timer(Form1->Timer2);

        const QImage picture = Form1->Image2->Picture();
        QCOMPARE(picture.size(), QSize(136, 97));
        int coloured = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (LabelArea.contains(x, y))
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
        const QImage label = picture.copy(LabelArea);
        QCOMPARE(label, firstLabel);
        QVERIFY(InkIn(label, label.rect()).neutral > 20);
    }

    // With a fixed seed, the first tick's dot lands where and in the colour that seed gives.
    void noiseDotIsDrawnWhereAndAsTheSeedGives_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QPoint>("dot");
        QTest::addColumn<QColor>("color");
        QTest::newRow("seed 1: bottom row") << 1u << QPoint(56, 96) << QColor(183, 237, 0);
        QTest::newRow("seed 2") << 2u << QPoint(59, 17) << QColor(6, 237, 140);
        QTest::newRow("seed 4: near the right edge") << 4u << QPoint(131, 87) << QColor(139, 44, 248);
        QTest::newRow("seed 8: second row") << 8u << QPoint(118, 1) << QColor(246, 61, 221);
        QTest::newRow("seed 9: second column") << 9u << QPoint(1, 35) << QColor(127, 127, 126);
    }

    void noiseDotIsDrawnWhereAndAsTheSeedGives()
    {
        QFETCH(uint, seed);
        QFETCH(QPoint, dot);
        QFETCH(QColor, color);
        FormFixture fixture;
        RandSeed(seed);
        Form1->Timer2Timer(Form1->Timer2);
        const QImage picture = Form1->Image2->Picture();
        QCOMPARE(DotsOn(picture), QList<QPoint>{dot});
        QCOMPARE(picture.pixelColor(dot), color);
    }

    // Until its first dot the image shows the window's colour; the first dot's picture is white whole.
    void firstDotShowsTheWholePictureWhite()
    {
        FormFixture fixture;
        fixture.Show();
        PaintRecorder recorder;
        QWidget* image = Form1->Image2->Widget();
        image->installEventFilter(&recorder);
        Form1->Timer2Timer(Form1->Timer2);
        QTRY_COMPARE(recorder.painted, QRegion(image->rect()));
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

        RandSeed(5); // three ticks set (30, 5) under the label, (49, 89) and (83, 38)
        for (int tick = 0; tick < 3; ++tick)
            Form1->Timer2Timer(Form1->Timer2);
        QRegion changed = LabelArea;
        for (QPoint dot : {QPoint(30, 5), QPoint(49, 89), QPoint(83, 38)})
            changed += QRect(dot, QSize(1, 1));
        QTRY_COMPARE(changed - recorder.painted, QRegion()); // all of them, once a frame has passed
        QCOMPARE(recorder.painted - changed, QRegion());     // and nothing but the dots and the label
    }

    // A dot drawn within a frame of the last repaint waits for the next frame; when the window is painted
    // for another control meanwhile, the dot goes with that paint instead of asking for one of its own.
    void noiseGoesWithThePaintOfAnotherControl()
    {
        FormFixture fixture;
        fixture.Show();
        PaintRecorder recorder;
        Form1->Image2->Widget()->installEventFilter(&recorder);
        RandSeed(5); // the ticks set (30, 5), then (49, 89)
        QElapsedTimer sinceFirstPicture;
        sinceFirstPicture.start();
        Form1->Timer2Timer(Form1->Timer2);
        QCoreApplication::processEvents();
        QVERIFY(!recorder.painted.isEmpty()); // the first picture is on screen
        recorder.painted = QRegion();

        Form1->Timer2Timer(Form1->Timer2);
        Form1->Label2->SetCaption("Jiný text");
        QCoreApplication::processEvents(); // the caption reaches its label
        QCoreApplication::processEvents(); // and the window is painted
        if (sinceFirstPicture.elapsed() >= 16)
            QSKIP("the machine took a frame's time: the dot may have been repainted on its own");
        QVERIFY2(recorder.painted.contains(QPoint(49, 89)), "the dot waited for a paint of its own");
    }

    void creditIsTypedLetterByLetterAndRedOnLaterPasses()
    {
        FormFixture fixture;
        fixture.Show();
        QCOMPARE(CreditText, Credit);
        QCOMPARE(Form1->Width(), 800);
        QCOMPARE(Form1->Height(), 600);

        ShowCreditLetter();
        QCOMPARE(CreditPos, 1);
        QImage surface = WindowSurface();
        QCOMPARE(DrawnCellCorners(surface), QList<QPoint>{QPoint(264, 552)});
        Ink first = InkIn(surface, CreditCell(1));
        QVERIFY(first.white > 0);
        QVERIFY(first.neutral > 5); // window-text colour on a white cell
        QCOMPARE(first.reddish, 0);
        QVERIFY(InkIn(surface, CreditCell(2)).white == 0); // not written yet

        for (int pos = 2; pos <= 20; ++pos)
            ShowCreditLetter();
        const QList<QPoint> cells = DrawnCellCorners(WindowSurface());
        QCOMPARE(cells.size(), 20);
        QCOMPARE(cells.first(), QPoint(264, 552));
        QCOMPARE(cells.last(), QPoint(530, 552));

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
        const QList<QPoint> cells = DrawnCellCorners(WindowSurface());
        QVERIFY(!cells.isEmpty());
        QCOMPARE(cells.last(), QPoint(328, 592));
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
        QTest::addColumn<Drawing>("draw");
        QTest::addColumn<QPoint>("inked");    // a pixel the drawing sets
        QTest::addColumn<QRgb>("ink");
        QTest::addColumn<QPoint>("filled");   // a pixel of its white fill
        QTest::addColumn<int>("greyInk");     // at least so many grey to black pixels
        // All in the free strip top right, beside CheckBox3 and above Memo3.
        QTest::newRow("rectangle") << Drawing(DrawRectangle) << QPoint(620, 2) << qRgb(0, 0, 0) << QPoint(640, 20) << 160;
        QTest::newRow("rectangle's far corner") << Drawing(DrawRectangle) << QPoint(669, 35) << qRgb(0, 0, 0) << QPoint(668, 34) << 160;
        QTest::newRow("pixel") << Drawing(DrawPixel) << QPoint(700, 5) << qRgb(255, 0, 0) << QPoint(-1, -1) << 0;
        QTest::newRow("text") << Drawing(DrawText) << QPoint(-1, -1) << qRgb(0, 0, 0) << QPoint(700, 20) << 6;
    }

    // Whatever is drawn on the window's own surface is still there at the next repaint,
    // with the locals of the drawing call long gone, and is wiped where the window is uncovered.
    void drawingsOnTheWindowSurfaceLastUntilUncovered()
    {
        QFETCH(Drawing, draw);
        QFETCH(QPoint, inked);
        QFETCH(QRgb, ink);
        QFETCH(QPoint, filled);
        QFETCH(int, greyInk);
        FormFixture fixture;
        fixture.Show();
        const QRect drawn = draw(Form1->Canvas());
        QVERIFY(!drawn.isEmpty());
        QCoreApplication::processEvents();
        Form1->Widget()->repaint();
        QImage surface = WindowSurface();
        if (inked.x() >= 0)
            QCOMPARE(QColor(surface.pixel(inked)), QColor(ink));
        if (filled.x() >= 0)
            QCOMPARE(QColor(surface.pixel(filled)), QColor(Qt::white));
        QVERIFY(InkIn(surface, drawn).neutral >= greyInk);

        QExposeEvent expose(QRegion(drawn.adjusted(-2, -2, 2, 2)));
        QCoreApplication::sendEvent(Form1->Widget()->windowHandle(), &expose);
        Form1->Widget()->repaint();
        surface = WindowSurface();
        const QColor background(239, 239, 239); // the button face of Fusion's light palette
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
