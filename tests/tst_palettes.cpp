// The learner's own desktop palette: light, dark or high contrast. System colours follow it, and every
// text stays readable (at least 3:1) on the ground it is really drawn on, whatever the program has
// coloured that ground. Contrast is read from the rendered pixels.

#include "TestSupport.h"

#include "animations/CanvasAnimations.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <cmath>
#include <map>

namespace {

// WCAG 2, written out here so that the test does not lean on the program's own reckoning.
double Luminance(QRgb rgb)
{
    // Channels up to 10 take the straight branch, as 10 / 255 = 0.0392; from 11 on the power curve
    // applies. A channel of 128 gives about 0.216.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // For teal (0, 128, 128) this is (0.7152 + 0.0722) * 0.216, about 0.17.
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

// The lighter colour goes on top, so the order of the arguments does not matter. The result runs
// from 1 for equal colours to 21 for black and white; the added 0.05 keeps black from dividing by
// zero. White on teal: 1.05 / 0.22 = 4.77.
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The constructor takes the button colour first, then the window colour, and derives the other
// roles, which the lines below override where the tests depend on them.
QPalette DarkPalette()
{
    // As GNOME's dark style reaches Qt: dark grounds, near-white texts.
    QPalette dark(QColor(60, 60, 60), QColor(50, 50, 50));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, QColor(238, 238, 236));
    // Base differs slightly from the window's 50, so a test can tell an area that follows Base
    // from one that follows Window.
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    return dark;
}

QPalette HighContrastPalette()
{
    // Window, button and text grounds are all black here, so the white texts have the full 21:1
    // until the program colours a ground itself.
    QPalette contrast(Qt::black, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        contrast.setColor(role, Qt::white);
    contrast.setColor(QPalette::Base, Qt::black);
    return contrast;
}

// A text as the window shows it: the ground is the colour most of the area has, the ink the pixel
// that stands out most from it.
double ReadabilityOf(const QImage& window, TControl* control, const QRect& area)
{
    // The grabbed image is in device pixels, while the area is in the control's own logical ones.
    // At scale 2, an area at (2, 2) sized 40 x 17 in a control at (16, 40) is read from (36, 84),
    // sized 80 x 34.
    const qreal ratio = window.devicePixelRatio();
    const QRect shown(control->Widget()->mapTo(Form1->Widget(), area.topLeft()) * ratio, area.size() * ratio);
    std::map<QRgb, int> counts;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            ++counts[window.pixel(x, y)];
    // The area must lie inside the window, hold at least one pixel and be mostly ground: an empty
    // map has no largest entry, and a dense area would have its ink taken for the ground.
    const QRgb ground = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    // Starting from 1 means that a text which has vanished into its ground scores 1. Smoothed
    // edges score less than a stroke's core, so the maximum picks the core. A frame line inside
    // the area would count as ink too, which is why areas keep clear of borders.
    double best = 1;
    for (const auto& [rgb, count] : counts)
        best = std::max(best, Contrast(rgb, ground));
    return best;
}

// A group box's caption stands 8 pixels in, on the frame's top line.
QRect GroupCaptionOf(TControl* control)
{
    // The cast gives null for anything but a group box, so only those may be passed.
    auto* box = qobject_cast<QGroupBox*>(control->Widget());
    return QRect(8, 0, box->fontMetrics().horizontalAdvance(box->title()), box->fontMetrics().height());
}

// The area is in the control's own logical coordinates; the name serves the failure messages.
struct Text {
    const char* what;
    TControl* control;
    QRect area;
};

// A failing check returns from this helper only, so the caller runs on although the test is marked
// as failed. The helper leaves RadioButton4 clicked and the track bar moved, so callers check
// anything that depends on those before calling it.
void VerifyEveryTextReads()
{
    // The handler is called directly, so no tick has to be waited for. Both drawings must come
    // before the grab, which one image then serves for all the texts.
    Form1->Timer2Timer(Form1->Timer2); // "Image" on the noise
    ShowCreditLetter();                // the first letter, in the window-text colour on its white cell
    QCoreApplication::processEvents();
    // The credit line is drawn on the window itself, so its control is Form1 and its area is in
    // window coordinates. The gauge's 40 x 18 area is the middle of its 136 x 26 pixels.
    const Text texts[] = {
        {"Label1", Form1->Label1, Form1->Label1->Widget()->rect()},
        {"Label2", Form1->Label2, Form1->Label2->Widget()->rect()},
        {"Edit1", Form1->Edit1, QRect(2, 2, 40, 17)},
        {"Memo1", Form1->Memo1, QRect(2, 2, 40, 17)},
        {"GroupBox1", Form1->GroupBox1, GroupCaptionOf(Form1->GroupBox1)},
        {"GroupBox2", Form1->GroupBox2, GroupCaptionOf(Form1->GroupBox2)},
        {"RadioButton1", Form1->RadioButton1, CaptionArea(Form1->RadioButton1->Widget())},
        {"RadioButton2", Form1->RadioButton2, CaptionArea(Form1->RadioButton2->Widget())},
        {"RadioButton3", Form1->RadioButton3, CaptionArea(Form1->RadioButton3->Widget())},
        {"RadioButton4", Form1->RadioButton4, CaptionArea(Form1->RadioButton4->Widget())},
        {"CheckBox1", Form1->CheckBox1, CaptionArea(Form1->CheckBox1->Widget())},
        {"CheckBox2", Form1->CheckBox2, CaptionArea(Form1->CheckBox2->Widget())},
        {"CheckBox3", Form1->CheckBox3, CaptionArea(Form1->CheckBox3->Widget())},
        {"Image1", Form1->Image1, QRect(2, 2, 28, 10)},
        {"Image", Form1->Image2, QRect(2, 2, 24, 10)},
        {"credit", Form1, QRect(264, 552, 6, 11)},
        {"0% on the white back", Form1->Gauge1, QRect(48, 4, 40, 18)},
    };
    QImage window = Form1->Widget()->grab().toImage();
    for (const Text& text : texts) {
        const double readability = ReadabilityOf(window, text.control, text.area);
        QVERIFY2(readability >= 3, qPrintable(QString("%1 at %2:1").arg(text.what).arg(readability, 0, 'f', 2)));
    }

    // 75% over the yellow bar.
    const bool colouredBefore = Form1->RadioButton4->Checked();
    ClickOn(Form1->RadioButton4);
    // 15 of the track bar's 20 steps is 75%, about 102 of the gauge's 136 pixels, so the area read
    // below, which ends at x = 87, lies wholly over the bar.
    Form1->TrackBar1->SetPosition(15);
    QCoreApplication::processEvents();
    window = Form1->Widget()->grab().toImage();
    const double overYellow = ReadabilityOf(window, Form1->Gauge1, QRect(48, 4, 40, 18));
    QVERIFY2(overYellow >= 3, qPrintable(QString("75% over the yellow bar at %1:1").arg(overYellow, 0, 'f', 2)));
    QVERIFY(colouredBefore || Form1->RadioButton4->Checked());
}

} // namespace

class PaletteTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    // The expected ratios are rounded to two decimals. Teal is the telling ground: both black and
    // white pass 3:1 on it.
    void contrastIsMeasuredAsWcagDoes_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
        QTest::newRow("black on teal") << QColor(0, 0, 0) << QColor(0, 128, 128) << 4.40;
        QTest::newRow("white on teal") << QColor(255, 255, 255) << QColor(0, 128, 128) << 4.77;
        QTest::newRow("near white on light grey") << QColor(238, 238, 236) << QColor(220, 220, 220) << 1.18;
        QTest::newRow("the same") << QColor(50, 50, 50) << QColor(50, 50, 50) << 1.0;
    }

    void contrastIsMeasuredAsWcagDoes()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        QFETCH(double, ratio);
        // This measures the program's ContrastRatio, not the helper above that the window tests
        // use. The second check swaps the colours, which must not change the ratio.
        QVERIFY2(std::abs(ContrastRatio(text, ground) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(text, ground))));
        QVERIFY(std::abs(ContrastRatio(ground, text) - ratio) < 0.01);
    }

    // Only system text colours give way, and only below 3:1.
    void onlyUnreadableSystemTextGivesWay_data()
    {
        QTest::addColumn<QPalette>("palette");
        // The colour travels as its raw value and is resolved in the test, after the palette has
        // been switched.
        QTest::addColumn<quint32>("text");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<QColor>("drawn");
        const QPalette dark = DarkPalette();
        // Near white on this grey has only 1.18:1 and gives way to black.
        QTest::newRow("window text on light grey, dark") << dark << clWindowText.Value() << QColor(220, 220, 220) << QColor(0, 0, 0);
        // Near white has about 4.1:1 on teal and stays, although black would reach 4.40: the rule
        // keeps a readable colour and does not look for the best one.
        QTest::newRow("window text on teal, dark") << dark << clWindowText.Value() << QColor(0, 128, 128) << QColor(238, 238, 236);
        QTest::newRow("window text on black, dark") << dark << clWindowText.Value() << QColor(0, 0, 0) << QColor(238, 238, 236);
        QTest::newRow("window text on white, high contrast") << HighContrastPalette() << clWindowText.Value() << QColor(255, 255, 255) << QColor(0, 0, 0);
        QTest::newRow("window text on dark grey, high contrast") << HighContrastPalette() << clWindowText.Value() << QColor(60, 60, 60) << QColor(255, 255, 255);
        // Blue on this navy has only about 1.9:1, yet it stays, because the program chose it and
        // it is no system colour. The dark red below, at about 1.03:1, stays for the same reason.
        QTest::newRow("blue set by the program") << dark << clBlue.Value() << QColor(0, 0, 128) << QColor(0, 0, 255);
        QTest::newRow("dark red set by the program") << dark << RGB(20, 0, 0).Value() << QColor(0, 0, 0) << QColor(20, 0, 0);
    }

    void onlyUnreadableSystemTextGivesWay()
    {
        QFETCH(QPalette, palette);
        QFETCH(quint32, text);
        QFETCH(QColor, ground);
        QFETCH(QColor, drawn);
        const DesktopPalette desktop;
        desktop.Switch(palette);
        QCOMPARE(ResolveTextColor(TColor(text), ground), drawn);
    }

    void everyTextReads_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("lightGrey");
        QTest::addColumn<int>("groupBoxClicks");
        // The light palette is whatever the application has when the rows are made. Three
        // palettes, two window grounds and three click counts make 18 rows.
        const struct {
            const char* name;
            QPalette palette;
        } palettes[] = {{"light", QGuiApplication::palette()}, {"dark", DarkPalette()}, {"high contrast", HighContrastPalette()}};
        for (const auto& [name, palette] : palettes)
            for (bool lightGrey : {false, true})
                for (int clicks : {0, 1, 2})
                    QTest::addRow("%s%s, group box clicked %d times", name, lightGrey ? ", Světlo/Tma" : "", clicks)
                        << palette << lightGrey << clicks;
    }

    void everyTextReads()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, lightGrey);
        QFETCH(int, groupBoxClicks);
        const DesktopPalette desktop;
        // The palette is switched before the form exists, so this test covers a form created under
        // it; the next test switches it under a living form.
        desktop.Switch(palette);
        FormFixture fixture;
        fixture.Show();
        // The clicks must miss the radio buttons to reach the box itself. They take it through its
        // colours: two clicks make it teal.
        for (int i = 0; i < groupBoxClicks; ++i)
            ClickOn(Form1->GroupBox2, BesideTheRadioButtons);
        // The check box comes after the clicks: a box that has been clicked keeps its own colour,
        // while an untouched one turns light grey with the window.
        if (lightGrey)
            ClickOn(Form1->CheckBox2);
        VerifyEveryTextReads();
        QVERIFY(TakeErrors().isEmpty());
    }

    void desktopSwitchingItsPaletteIsFollowed_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("lightGrey");
        QTest::newRow("to dark") << DarkPalette() << false;
        QTest::newRow("to dark, Světlo/Tma") << DarkPalette() << true;
        QTest::newRow("to high contrast, Světlo/Tma") << HighContrastPalette() << true;
    }

    void desktopSwitchingItsPaletteIsFollowed()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, lightGrey);
        const DesktopPalette desktop;
        FormFixture fixture;
        fixture.Show();
        // One click gives the box the menu colour, which must follow the desktop. Without it, the
        // box would turn light grey with the window in those rows.
        ClickOn(Form1->GroupBox2, BesideTheRadioButtons);
        if (lightGrey)
            ClickOn(Form1->CheckBox2);
        desktop.Switch(palette);
        // Pending events are handled first, so the colours are read after the form has reacted.
        // The window is read at (160, 300), in the bare gap between Memo1 and Memo2.
        QCoreApplication::processEvents();

        // The grounds that follow the desktop: the window's (unless light grey) and the edits'.
        if (!lightGrey)
            QCOMPARE(ShownAt(Form1, QPoint(160, 300)), palette.color(QPalette::Window));
        else
            QCOMPARE(ShownAt(Form1, QPoint(160, 300)), QColor(220, 220, 220));
        // Both points stand far from where the text begins, so they show the bare ground.
        QCOMPARE(ShownAt(Form1->Edit1, QPoint(110, 10)), palette.color(QPalette::Base));
        QCOMPARE(ShownAt(Form1->Memo3, QPoint(400, 480)), palette.color(QPalette::Base));
        QCOMPARE(ShownAt(Form1->GroupBox2, QPoint(70, 60)), palette.color(QPalette::Window)); // the menu colour
        // This comes last because it clicks and moves controls; it shows that texts, too, were
        // adapted to the new grounds.
        VerifyEveryTextReads();
        QVERIFY(TakeErrors().isEmpty());
    }
};

KOMPONENTY_TEST_MAIN(PaletteTest)
#include "tst_palettes.moc"
