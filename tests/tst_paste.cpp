// A paste into the controls that take text: with nothing on the clipboard it does nothing at all,
// with text on it the text comes in and Ctrl+Z takes it out again. The clipboard is the platform's
// own: on X11 an empty clipboard hands Qt data in no format, which Qt 6.4.2's memo could not take.

#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

enum class Clipboard {
    Cleared,        // nothing on it: no program offers anything
    OffersNoFormat, // a program offers data in no format, as X11 shows a clipboard nobody holds
    Picture,        // a picture and no text
    EmptyText,      // text that is empty: a program copied an empty selection
    Blanks,         // text of blanks or line breaks alone: a lone space, an empty line
    Text,
};

enum class Way {
    CtrlV,
    ShiftInsert,
    ContextMenu, // the Paste of the control's own context menu, chosen if the menu offers it
    CtrlShiftInsert, // X11: what is selected anywhere
};

void Put(Clipboard content, const QString& text, QClipboard::Mode mode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (content) {
    case Clipboard::Cleared:
        clipboard->clear(mode);
        break;
    case Clipboard::OffersNoFormat:
        clipboard->setMimeData(new QMimeData, mode);
        break;
    case Clipboard::Picture: {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        clipboard->setImage(picture, mode);
        break;
    }
    case Clipboard::EmptyText:
    case Clipboard::Blanks:
    case Clipboard::Text:
        clipboard->setText(text, mode);
        break;
    }
    QCoreApplication::processEvents();
}

// The Paste of a control's context menu: Qt's line edits and memos both call it "&Paste".
QAction* PasteAction(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->text().section('\t', 0, 0) == "&Paste")
            return action;
    return nullptr;
}

// Opens the control's context menu as the menu key does and chooses Paste there, if the menu offers
// it; whatever happens to the clipboard while the menu is open happens first. Whether it offered it.
bool PasteFromContextMenu(QWidget* keys, const std::function<void()>& whileOpen)
{
    bool menuShown = false, offered = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        menuShown = true;
        QAction* paste = PasteAction(menu);
        offered = paste && paste->isEnabled();
        whileOpen();
        if (paste)
            paste->trigger();
        menu->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Keyboard, keys->rect().center(),
                              keys->mapToGlobal(keys->rect().center()));
    QApplication::sendEvent(keys, &request);
    if (!QTest::qWaitFor([&] { return menuShown; }))
        throw std::runtime_error("the control showed no context menu");
    return offered;
}

void Paste(Way way, QWidget* keys)
{
    switch (way) {
    case Way::CtrlV:
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(keys, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::CtrlShiftInsert:
        QTest::keyClick(keys, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Way::ContextMenu:
        PasteFromContextMenu(keys, [] {});
        break;
    }
}

// The controls that take text input, what each takes from a paste, and the blanks a learner copies
// where such a control lies (a lone space from a line, an empty line from a memo) with what the
// control shows of them: the spin edit reads its number without the blanks around it, so a space
// leaves it empty, as typing one over its selected number does.
const struct {
    const char* name;
    const char* pasted;
    const char* blanks;
    const char* blanksShown;
} textControls[] = {
    {"Edit1", "Vloženo ze schránky", " ", " "},    {"Edit2", "Vloženo ze schránky", " ", " "},
    {"Memo1", "Vloženo ze schránky", "\n", "\n"}, {"Memo2", "Vloženo ze schránky", "\n", "\n"},
    {"Memo3", "Vloženo ze schránky", "\n", "\n"}, {"SpinEdit1", "42", " ", ""},
};

const struct {
    const char* name;
    Clipboard content;
} clipboardContents[] = {
    {"nothing on the clipboard", Clipboard::Cleared},
    {"data in no format", Clipboard::OffersNoFormat},
    {"a picture", Clipboard::Picture},
    {"empty text", Clipboard::EmptyText},
    {"blanks", Clipboard::Blanks},
    {"text", Clipboard::Text},
};

// What the clipboard offers a control, whether a paste brings it in (blanks too: they are text), and
// what the control then shows of it in place of its selection.
struct Offer {
    QString text;
    bool pasted = false;
    QString shown;
};

template <typename Control>
Offer OfferTo(const Control& control, Clipboard content)
{
    switch (content) {
    case Clipboard::Blanks:
        return {QString::fromUtf8(control.blanks), true, QString::fromUtf8(control.blanksShown)};
    case Clipboard::Text:
        return {QString::fromUtf8(control.pasted), true, QString::fromUtf8(control.pasted)};
    default:
        return {content == Clipboard::EmptyText ? QString("") : QString(), false, {}};
    }
}

// Selects the whole text as the learner does with Ctrl+A, so that a paste that wrongly takes
// nothing for text would show as a text gone.
void SelectAll(QWidget* keys)
{
    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
}

} // namespace

Q_DECLARE_METATYPE(Clipboard)
Q_DECLARE_METATYPE(Way)

class PasteTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    // Every control that takes text, by every way to paste, with each kind of clipboard: only text
    // replaces the selected text (blanks too, but never empty text), and undoing brings the text
    // before back.
    void onlyTextOnTheClipboardIsPasted_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<Way>("way");
        QTest::addColumn<Clipboard>("content");
        const bool selectionToo = QGuiApplication::clipboard()->supportsSelection();
        const struct {
            const char* name;
            Way way;
        } ways[] = {
            {"Ctrl+V", Way::CtrlV},
            {"Shift+Insert", Way::ShiftInsert},
            {"context menu", Way::ContextMenu},
            {"Ctrl+Shift+Insert", Way::CtrlShiftInsert},
        };
        for (const auto& control : textControls)
            for (const auto& way : ways)
                for (const auto& content : clipboardContents)
                    if (way.way != Way::CtrlShiftInsert || selectionToo) {
                        const Offer offer = OfferTo(control, content.content);
                        QTest::addRow("%s, %s, %s", control.name, way.name, content.name)
                            << control.name << offer.text << offer.pasted << offer.shown << way.way
                            << content.content;
                    }
    }

    void onlyTextOnTheClipboardIsPasted()
    {
        QFETCH(QString, control);
        QFETCH(QString, offered);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        QFETCH(Way, way);
        QFETCH(Clipboard, content);
        FormFixture fixture;
        fixture.Show();
        auto* target = Form1->FindComponent<TControl>(control);
        const QString before = ShownText(target);
        QVERIFY(!before.isEmpty());

        SelectAll(target->Widget());
        const auto mode = way == Way::CtrlShiftInsert ? QClipboard::Selection : QClipboard::Clipboard;
        Put(content, offered, mode);
        Paste(way, target->Widget());
        QCOMPARE(ShownText(target), pasted ? shown : before);

        // Where the spin edit's filter dropped what came in, Qt's line edit has forgotten what it
        // could undo (it starts its history again whenever its validator changes the text).
        if (pasted && shown != offered)
            return;
        QTest::keyClick(target->Widget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ShownText(target), before);
    }

    // A context menu opened while the clipboard held text offers Paste; if the clipboard is emptied
    // before it is chosen (the program that held the text has ended), the memo takes nothing.
    void aMemoTakesNothingFromAClipboardEmptiedWhileItsMenuIsOpen_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Clipboard>("content");
        for (const char* memo : {"Memo1", "Memo2", "Memo3"})
            for (const auto& content : clipboardContents)
                if (!OfferTo(textControls[0], content.content).pasted)
                    QTest::addRow("%s, %s", memo, content.name) << memo << content.content;
    }

    void aMemoTakesNothingFromAClipboardEmptiedWhileItsMenuIsOpen()
    {
        QFETCH(QString, control);
        QFETCH(Clipboard, content);
        FormFixture fixture;
        fixture.Show();
        auto* memo = Form1->FindComponent<TControl>(control);
        const QString before = ShownText(memo);

        SelectAll(memo->Widget());
        Put(Clipboard::Text, "Vloženo ze schránky", QClipboard::Clipboard);
        QVERIFY(PasteFromContextMenu(memo->Widget(), [&] { Put(content, {}, QClipboard::Clipboard); }));
        QCOMPARE(ShownText(memo), before);
    }

    // Where the system has a selection of its own (X11), the middle button pastes what is selected
    // anywhere: nothing when nothing is, the selected text into the text where it is clicked.
    void aMiddleClickPastesOnlySelectedText_data()
    {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this system has no selection of its own");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<Clipboard>("content");
        for (const auto& control : textControls)
            for (const auto& content : clipboardContents) {
                const Offer offer = OfferTo(control, content.content);
                QTest::addRow("%s, %s", control.name, content.name)
                    << control.name << offer.text << offer.pasted << offer.shown << content.content;
            }
    }

    void aMiddleClickPastesOnlySelectedText()
    {
        QFETCH(QString, control);
        QFETCH(QString, offered);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        QFETCH(Clipboard, content);
        FormFixture fixture;
        fixture.Show();
        auto* target = Form1->FindComponent<TControl>(control);
        const QString before = ShownText(target);

        Put(content, offered, QClipboard::Selection);
        QWidget* mouse = MouseTarget(target);
        QTest::mouseClick(mouse, Qt::MiddleButton, {}, mouse->rect().center());
        const QString after = ShownText(target);
        if (pasted) {
            QCOMPARE(after.size(), before.size() + shown.size());
            QVERIFY2(after.contains(shown), qPrintable(after));
        } else {
            QCOMPARE(after, before);
        }
    }
};

KOMPONENTY_TEST_MAIN(PasteTest)
#include "tst_paste.moc"
