// On a high-density screen (run with QT_SCALE_FACTOR=2) the window scales cleanly: pictures are drawn
// at the screen's resolution, a noise dot a sharp block of device pixels and text sharp, frames stay
// whole and captions still fit.

#include "TestSupport.h"

#include "animations/CanvasAnimations.h"

class HighDensityTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void screenIsDense()
    {
        FormFixture fixture;
        fixture.Show();
        QCOMPARE(Form1->Widget()->devicePixelRatioF(), 2.0);
        QCOMPARE(Form1->Width(), 800); // sizes stay in the layout's own pixels
    }

    void picturesScaleByWholePixels()
    {
        FormFixture fixture;
        fixture.Show();
        RandSeed(3); // the first dot at (74, 6) in (180, 214, 74)
        Form1->Timer2Timer(Form1->Timer2);
        const QImage shown = Form1->Image2->Widget()->grab().toImage();
        QCOMPARE(shown.size(), QSize(272, 194));
        for (int y = 11; y <= 14; ++y)
            for (int x = 147; x <= 150; ++x) {
                const bool dot = x >= 148 && x <= 149 && y >= 12 && y <= 13; // a sharp 2 x 2 block
                QCOMPARE(QColor(shown.pixel(x, y)), dot ? QColor(180, 214, 74) : QColor(Qt::white));
            }

        const QImage frame = Form1->Image1->Widget()->grab().toImage();
        for (int row : {0, 1})
            QCOMPARE(frame.pixel(100, row), qRgb(0, 0, 0));
        QCOMPARE(frame.pixel(100, 2), qRgb(255, 255, 255)); // no blur below the line
    }

    // A memo's frame at a whole scale: one device pixel along the edge, corners included.
    void memoFrameIsWholeAndThin()
    {
        FormFixture fixture;
        fixture.Show();
        const QImage memo = Form1->Memo1->Widget()->grab().toImage();
        const QRgb line = memo.pixel(8, 0);
        QVERIFY(line != memo.pixel(8, 4)); // a line, not the ground
        for (int along = 0; along < 8; ++along) {
            QCOMPARE(memo.pixel(along, 0), line);
            QCOMPARE(memo.pixel(0, along), line);
        }
        QVERIFY(memo.pixel(8, 1) != line);
        QVERIFY(memo.pixel(1, 8) != line);
    }

    void creditIsDrawnAtTheScreensDensity()
    {
        FormFixture fixture;
        fixture.Show();
        ShowCreditLetter();
        const QImage surface = Form1->Widget()->grab().toImage();
        QCOMPARE(surface.devicePixelRatio(), 2.0);
        const QRect cell(264, 552, 7, 12); // "V" in 8-point Courier New (here Liberation Mono)
        int ink = 0;
        for (int y = 2 * cell.top(); y < 2 * cell.bottom(); ++y)
            for (int x = 2 * cell.left(); x < 2 * cell.right(); ++x)
                ink += qGray(surface.pixel(x, y)) < 128;
        QVERIFY(ink > 20);
    }

    void captionsStillFit()
    {
        FormFixture fixture;
        fixture.Show();
#ifdef Q_OS_WIN
        if (QFontInfo(Form1->Widget()->font()).family() != "Tahoma")
            QSKIP("Windows sets the captions in Tahoma, which is not installed here: a stand-in's widths say "
                  "nothing about Windows");
#endif
        for (const char* name : {"RadioButton3", "RadioButton4", "CheckBox2", "CheckBox3"})
            QVERIFY2(CaptionFits(Form1->FindComponent<TControl>(name)->Widget()), name);
    }
};

KOMPONENTY_TEST_MAIN(HighDensityTest)
#include "tst_hidpi.moc"
