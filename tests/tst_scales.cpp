// On a laptop's fractional scale (run with QT_SCALE_FACTOR=1.25, 1.5 or 1.75) every frame stays whole
// and what is drawn on the pictures is drawn at the screen's own resolution: text as sharp as text
// drawn directly there, each noise dot one solid block, lines one layout pixel wide.

#include "TestSupport.h"

#include <QGroupBox>
#include <QPainter>
#include <cmath>

namespace {

enum Side { Left, Top, Right, Bottom };

// Whether a line darker than the window stands along one side of a control, at a point of that
// side given as a fraction of its length: scanned across the side from one device pixel outside
// to depth layout pixels inside.
bool FrameLineAt(const QImage& window, TControl* control, Side side, qreal along, int depth)
{
    const qreal ratio = window.devicePixelRatio();
    const QRectF shown(QPointF(control->Widget()->mapTo(Form1->Widget(), QPoint(0, 0))) * ratio,
                       QSizeF(control->Widget()->size()) * ratio);
    const int lightest = qGray(Form1->Widget()->palette().color(QPalette::Window).rgb()) - 30;
    const int x = int(shown.left() + along * shown.width());
    const int y = int(shown.top() + along * shown.height());
    const int deep = int(std::ceil(depth * ratio));
    for (int step = -1; step <= deep; ++step) {
        QPoint at;
        switch (side) {
        case Left: at = QPoint(int(std::floor(shown.left())) + step, y); break;
        case Top: at = QPoint(x, int(std::floor(shown.top())) + step); break;
        case Right: at = QPoint(int(std::ceil(shown.right())) - 1 - step, y); break;
        case Bottom: at = QPoint(x, int(std::ceil(shown.bottom())) - 1 - step); break;
        }
        if (qGray(window.pixel(at)) < lightest)
            return true;
    }
    return false;
}

const char* const SideNames[] = {"left", "top", "right", "bottom"};

} // namespace

class ScalesTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void screenIsFractional()
    {
        FormFixture fixture;
        fixture.Show();
        const qreal ratio = Form1->Widget()->devicePixelRatioF();
        QVERIFY2(ratio != std::floor(ratio), qPrintable(QString::number(ratio)));
    }

    void framesAreWholeOnAllFourSides_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"Edit1", "Edit2", "Memo1", "Memo2", "Memo3", "SpinEdit1", "ProgressBar1", "Gauge1",
                                 "GroupBox1", "GroupBox2"})
            QTest::newRow(name) << name;
    }

    void framesAreWholeOnAllFourSides()
    {
        QFETCH(QString, control);
        FormFixture fixture;
        fixture.Show();
        TControl* framed = Form1->ComponentNamed<TControl>(control);
        const QImage window = Form1->Widget()->grab().toImage();
        for (Side side : {Left, Right, Bottom})
            for (qreal along : {0.25, 0.5, 0.75})
                QVERIFY2(FrameLineAt(window, framed, side, along, 3),
                         qPrintable(QString("no %1 line at %2").arg(SideNames[side]).arg(along)));

        auto* box = qobject_cast<QGroupBox*>(framed->Widget());
        if (!box) {
            for (qreal along : {0.25, 0.5, 0.75})
                QVERIFY2(FrameLineAt(window, framed, Top, along, 3), qPrintable(QString("no top line at %1").arg(along)));
            return;
        }
        // A group box's top line runs through the middle of its caption, left of it and, where there is
        // room, right of it.
        const int height = box->fontMetrics().height();
        QVERIFY2(FrameLineAt(window, framed, Top, 3.0 / box->width(), height), "no top line left of the caption");
        const int captionEnd = 8 + box->fontMetrics().horizontalAdvance(box->title()) + 2;
        if (captionEnd < box->width() - 4)
            QVERIFY2(FrameLineAt(window, framed, Top, (captionEnd + box->width()) / 2.0 / box->width(), height),
                     "no top line right of the caption");
    }

    // "Image1" on the first picture is pixel for pixel the same text drawn straight at this scale.
    void canvasTextIsDrawnAtTheScreensResolution()
    {
        FormFixture fixture;
        fixture.Show();
        const QImage shown = Form1->Image1->Widget()->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();

        QFont font("Tahoma");
        font.setPointSize(8);
        const QFontMetrics metrics(font);
        QImage direct((QSizeF(metrics.horizontalAdvance("Image1"), metrics.height()) * ratio).toSize(), QImage::Format_RGB32);
        direct.setDevicePixelRatio(ratio);
        direct.fill(Qt::white);
        {
            QPainter painter(&direct);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(0, metrics.ascent(), "Image1");
        }

        // The text stands at (2, 2) of the picture, whichever way that rounds to whole device pixels.
        bool matched = false;
        for (int top : {int(std::floor(2 * ratio)), int(std::ceil(2 * ratio))})
            for (int left : {int(std::floor(2 * ratio)), int(std::ceil(2 * ratio))}) {
                QImage part = shown.copy(left, top, direct.width(), direct.height()).convertToFormat(QImage::Format_RGB32);
                part.setDevicePixelRatio(ratio);
                matched = matched || part == direct;
            }
        QVERIFY(matched);
    }

    void noiseDotIsOneSolidBlock()
    {
        FormFixture fixture;
        fixture.Show();
        Form1->Timer2Timer(Form1->Timer2);
        QImage before;
        QTRY_VERIFY((before = Form1->Image2->Widget()->grab().toImage()).pixel(0, 0) == qRgb(255, 255, 255));
        const qreal ratio = before.devicePixelRatio();
        // Beside the "Image" label, which every tick writes anew.
        const QRect beyondLabel = QRect(0, 0, int(40 * ratio), int(16 * ratio));

        QRect changed;
        for (int tick = 0; tick < 10 && changed.isEmpty(); ++tick) {
            Form1->Timer2Timer(Form1->Timer2);
            QTest::qWait(40); // repaints come once a frame
            const QImage after = Form1->Image2->Widget()->grab().toImage();
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    if (after.pixel(x, y) != before.pixel(x, y) && !beyondLabel.contains(x, y))
                        changed |= QRect(x, y, 1, 1);
            if (changed.isEmpty())
                continue;
            QVERIFY2(changed.width() >= std::floor(ratio) && changed.width() <= std::ceil(ratio),
                     qPrintable(QString::number(changed.width())));
            QVERIFY2(changed.height() >= std::floor(ratio) && changed.height() <= std::ceil(ratio),
                     qPrintable(QString::number(changed.height())));
            for (int y = changed.top(); y <= changed.bottom(); ++y)
                for (int x = changed.left(); x <= changed.right(); ++x)
                    QCOMPARE(after.pixel(x, y), after.pixel(changed.topLeft()));
        }
        QVERIFY(!changed.isEmpty());
    }

    // The frame's top line on the first picture: one layout pixel of black, then white.
    void canvasLineIsOneLayoutPixelWide()
    {
        FormFixture fixture;
        fixture.Show();
        const QImage shown = Form1->Image1->Widget()->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        const int column = int(100 * ratio);
        int black = 0;
        while (shown.pixel(column, black) == qRgb(0, 0, 0))
            ++black;
        QVERIFY2(black >= std::floor(ratio) && black <= std::ceil(ratio), qPrintable(QString::number(black)));
        QCOMPARE(shown.pixel(column, black), qRgb(255, 255, 255));
    }
};

KOMPONENTY_TEST_MAIN(ScalesTest)
#include "tst_scales.moc"
