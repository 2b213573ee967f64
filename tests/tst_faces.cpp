// Which face stands in for a classic font that is missing: Liberation's first, of the same metrics,
// DejaVu's, wider, only where Liberation is missing too. Judged by what is drawn: the drawing is
// compared with the same drawing in the face that should stand in, named outright.

#include "TestSupport.h"

#include "animations/CanvasAnimations.h"

#include <QFontDatabase>

namespace {

// The window as shown, at a rectangle in its own (layout) pixels.
QImage WindowShows(const QRect& area)
{
    QCoreApplication::processEvents();
    const QImage shown = Form1->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    return shown.copy(QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect());
}

// A caption in Tahoma: Label1's, in the face named (none: as the stored layout has it).
QImage Caption(const QString& face)
{
    if (!face.isEmpty())
        Form1->Label1->Font()->SetName(face);
    return Form1->Label1->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A letter of the credit line in Courier New: the first, as the timer types it, or the same letter
// written at the same place in the face named.
QImage CreditLetter(const QString& face)
{
    const QPoint at(Form1->Width() / 2 - 150 + 14, Form1->Height() - 48);
    if (face.isEmpty()) {
        ResetCreditLine();
        ShowCreditLetter();
    } else {
        Form1->Canvas()->Font()->SetName(face);
        Form1->Canvas()->TextOut(at.x(), at.y(), CreditText.left(1));
    }
    return WindowShows(QRect(at, QSize(24, 24)));
}

using Drawing = QImage (*)(const QString& face);

} // namespace

Q_DECLARE_METATYPE(Drawing)

class FacesTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void missingClassicFaceIsDrawnInTheFirstStandInThatIsInstalled_data()
    {
        QTest::addColumn<QString>("classic");
        QTest::addColumn<QStringList>("standIns");
        QTest::addColumn<Drawing>("drawing");
        QTest::newRow("Tahoma, in a caption") << "Tahoma" << QStringList{"Liberation Sans", "DejaVu Sans"}
                                              << Drawing(Caption);
        QTest::newRow("Courier New, in the credit letters")
            << "Courier New" << QStringList{"Liberation Mono", "DejaVu Sans Mono"} << Drawing(CreditLetter);
    }

    void missingClassicFaceIsDrawnInTheFirstStandInThatIsInstalled()
    {
        QFETCH(QString, classic);
        QFETCH(QStringList, standIns);
        QFETCH(Drawing, drawing);
        if (QFontDatabase::hasFamily(classic))
            QSKIP("the classic face is installed here: nothing stands in for it");
        QStringList installed = standIns;
        installed.removeIf([](const QString& face) { return !QFontDatabase::hasFamily(face); });
        QVERIFY2(!installed.isEmpty(), "none of the faces that stand in is installed");

        FormFixture fixture;
        fixture.Show();
        const QImage drawn = drawing({});
        QVERIFY(!drawn.isNull());
        QCOMPARE(drawing(installed.first()), drawn);
        // The row can tell the faces apart: each later stand-in draws otherwise.
        for (const QString& later : installed.mid(1))
            QVERIFY2(drawing(later) != drawn, qPrintable(later + " draws as " + installed.first() + " does"));
    }
};

KOMPONENTY_TEST_MAIN(FacesTest)
#include "tst_faces.moc"
