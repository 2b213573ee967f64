// The main window, read from top to bottom: its stored layout, the wiring of events to handlers,
// the hints, FormCreate and DrawImageFrame, then the handlers of the control demos.
// Elsewhere: LoadSourceFile and ShowSourceText in viewer/SourceViewer.cpp; the timer handlers
// Timer1Timer (running texts) in animations/RunningTexts.cpp, Timer2Timer and Timer3Timer
// (pixel noise, credit line) in animations/CanvasAnimations.cpp.

#include "Unit1.h"

#include "viewer/SourceViewer.h"

// FormCreate, DrawImageFrame and the handlers reach the controls through this pointer, not through
// their own object, so it must point to the window before the first event arrives. The constructor
// works on *this and does not need it.
TForm1* Form1 = nullptr;

namespace {

// The state before FormCreate runs, which then replaces the caption and sets the outer size. The
// colour is the one CheckBox2Click returns to when the box is unchecked, so change both together.
const StoredForm StoredWindow = {
    .name = "Form1",
    .caption = "Form1",
    .icon = "komponenty",
    .clientWidth = 792,
    .clientHeight = 566,
    .color = clBtnFace,
    .font = {.name = "Tahoma", .height = -11},
};

// The names are keys: the wiring, the hints and the accessible names find controls by them, so a
// renamed control must be renamed in those tables too. A control with a parent is placed relative
// to it: RadioButton3 at 8, 16 in GroupBox2 at 190, 128 lies near 198, 144 in the window. Tab
// order likewise starts again at 0 within each group. TrackBar1 and Gauge1 both end at 20, which
// lets TrackBar1Change pass the position on unscaled.
const StoredComponent<TForm1> StoredComponents[] = {
    // field                 name            parent       left  top  width height  text       tab order  own font         other settings
    {&TForm1::Label1,       "Label1",       nullptr,      16,   8,   37,  16,  "Label1",       NoTabStop, {"Tahoma", -13}, {}},
    {&TForm1::Label2,       "Label2",       nullptr,     190,   8,   37,  16,  "Label2",       NoTabStop, {"Tahoma", -13}, {}},
    {&TForm1::Image1,       "Image1",       nullptr,      16, 336,  121,  97,  nullptr,        NoTabStop, {},              {}},
    {&TForm1::Image2,       "Image2",       nullptr,     190, 336,  136,  97,  nullptr,        NoTabStop, {},              {}},
    {&TForm1::Gauge1,       "Gauge1",       nullptr,     190, 449,  136,  26,  nullptr,        NoTabStop, {},              {{"MaxValue", 20}, {"Progress", 0}}},
    {&TForm1::Edit1,        "Edit1",        nullptr,      16,  40,  121,  21,  "Edit1",        0,         {},              {}},
    {&TForm1::Edit2,        "Edit2",        nullptr,     190,  40,  136,  21,  "Edit2",        1,         {},              {}},
    {&TForm1::Button1,      "Button1",      nullptr,      16,  80,  121,  25,  "Button1",      2,         {},              {}},
    {&TForm1::Button2,      "Button2",      nullptr,     190,  80,  136,  25,  "Button2",      3,         {},              {}},
    {&TForm1::GroupBox1,    "GroupBox1",    nullptr,      16, 128,  121,  65,  "GroupBox1",    4,         {},              {}},
    {&TForm1::RadioButton1, "RadioButton1", "GroupBox1",   8,  16,  113,  17,  "RadioButton1", 0,         {},              {}},
    {&TForm1::RadioButton2, "RadioButton2", "GroupBox1",   8,  40,  113,  17,  "RadioButton2", 1,         {},              {}},
    {&TForm1::GroupBox2,    "GroupBox2",    nullptr,     190, 128,  136,  65,  "Volba barvy komp. Gauge", 5, {},         {}},
    {&TForm1::RadioButton3, "RadioButton3", "GroupBox2",   8,  16,  113,  17,  "Guage černá",  0,         {},              {}},
    {&TForm1::RadioButton4, "RadioButton4", "GroupBox2",   8,  40,  113,  17,  "Guage barevná", 1,        {},              {}},
    {&TForm1::CheckBox1,    "CheckBox1",    nullptr,      16, 208,   97,  17,  "CheckBox1",    6,         {},              {}},
    {&TForm1::CheckBox2,    "CheckBox2",    nullptr,     190, 208,   97,  17,  "Světlo/Tma",   7,         {},              {}},
    {&TForm1::Memo1,        "Memo1",        nullptr,      16, 231,  121,  89,  "Memo1",        8,         {},              {}},
    {&TForm1::Memo2,        "Memo2",        nullptr,     190, 231,  136,  89,  "Memo2",        9,         {},              {}},
    {&TForm1::TrackBar1,    "TrackBar1",    nullptr,      16, 449,  121,  33,  nullptr,        10,        {},              {{"Max", 20}}},
    {&TForm1::ProgressBar1, "ProgressBar1", nullptr,     190, 510,  136,  25,  nullptr,        11,        {},              {}},
    {&TForm1::SpinEdit1,    "SpinEdit1",    nullptr,      16, 500,  121,  33,  "0",            12,        {"Tahoma", -19}, {{"MinValue", 0}, {"MaxValue", 0}}},
    {&TForm1::Memo3,        "Memo3",        nullptr,     368,  40,  409, 495,  "Memo3",        13,        {},              {}},
    {&TForm1::CheckBox3,    "CheckBox3",    nullptr,     480,  16,  121,  17,  "CheckBox3",    14,        {},              {}},
};

// Intervals are in milliseconds: 100 asks for about ten ticks a second, while 1 asks for ticks as
// fast as the system's timers deliver them. The handlers are attached by name in EventWiring.
const StoredNonVisual<TForm1> StoredTimers[] = {
    {&TForm1::Timer1, "Timer1", {{"Interval", 100}}},
    {&TForm1::Timer2, "Timer2", {{"Interval", 1}}},
    {&TForm1::Timer3, "Timer3", {{"Interval", 100}}},
};

// Where two controls share a handler, it bears the second control's name.
const StoredWiring<TForm1> EventWiring[] = {
    {"Form1",        TEvent::OnCreate, &TForm1::FormCreate},
    {"Label1",       TEvent::OnClick,  &TForm1::Label2Click},
    {"Label2",       TEvent::OnClick,  &TForm1::Label2Click},
    {"Image1",       TEvent::OnClick,  &TForm1::Image2Click},
    {"Image2",       TEvent::OnClick,  &TForm1::Image2Click},
    {"Edit1",        TEvent::OnClick,  &TForm1::Edit2Click},
    {"Edit2",        TEvent::OnClick,  &TForm1::Edit2Click},
    {"Button1",      TEvent::OnClick,  &TForm1::Button2Click},
    {"Button2",      TEvent::OnClick,  &TForm1::Button2Click},
    {"GroupBox1",    TEvent::OnClick,  &TForm1::GroupBox2Click},
    {"GroupBox2",    TEvent::OnClick,  &TForm1::GroupBox2Click},
    {"RadioButton3", TEvent::OnClick,  &TForm1::RadioButton3Click},
    {"RadioButton4", TEvent::OnClick,  &TForm1::RadioButton4Click},
    {"CheckBox2",    TEvent::OnClick,  &TForm1::CheckBox2Click},
    {"Memo1",        TEvent::OnClick,  &TForm1::Memo2Click},
    {"Memo2",        TEvent::OnClick,  &TForm1::Memo2Click},
    {"TrackBar1",    TEvent::OnChange, &TForm1::TrackBar1Change},
    {"SpinEdit1",    TEvent::OnChange, &TForm1::SpinEdit1Change},
    {"SpinEdit1",    TEvent::OnClick,  &TForm1::SpinEdit1Click},
    {"Timer1",       TEvent::OnTimer,  &TForm1::Timer1Timer},
    {"Timer2",       TEvent::OnTimer,  &TForm1::Timer2Timer},
    {"Timer3",       TEvent::OnTimer,  &TForm1::Timer3Timer},
};

// The control is given by its name in StoredComponents, and FormCreate looks it up when it sets
// the hint.
struct SampleHint {
    const char* control;
    const char* hint;
};

// Memo3 and CheckBox3 have no row, so FormCreate gives them no hint and does not switch hints on
// for them. A control added to the layout needs its own row here to get one.
const SampleHint SampleHints[] = {
    {"Edit1", "Ukázka  komponenty typu Edit"},
    {"Edit2", "Ukázka výstupu do komponenty Edit - běžící text"},
    {"Label1", "Ukázka komponenty typu Label"},
    {"Label2", "Ukázka výstupu do komponenty Label - běžící text"},
    {"Button1", "Ukázka komponenty typu Button"},
    {"Button2", "Ukázka popisu do komponenty Button, vlasnost Caption"},
    {"TrackBar1", "Ukázka komponenty typu TrackBar"},
    {"ProgressBar1", "Ukázka použití komponenty ProgressBar, vlasnost Position"},
    {"SpinEdit1", "Ukázka komponenty typu Spinedit"},
    {"Gauge1", "Ukázka použití komponenty Gauge, vlasnost Progress"},
    {"Memo1", "Ukázka komponenty typu Memo"},
    {"Memo2", "Ukázka použití komponenty Memo, vlasnost Text"},
    {"Image1", "Ukázka komponenty typu Image"},
    {"Image2", "Ukázka použití komponenty Image, metoda Pixels"},
    {"CheckBox1", "Ukázka komponenty typu CheckBox"},
    {"CheckBox2", "Ukázka použití komponenty CheckBox, vlastnost Checked"},
    {"GroupBox1", "Ukázka komponenty typu GropBox"},
    {"GroupBox2", "Ukázka komponenty typu GropBox, slučuje komponenty RadioButton"},
    {"RadioButton1", "Ukázka komponenty typu RadioButton"},
    {"RadioButton2", "Ukázka komponenty typu RadioButton"},
    {"RadioButton3", "Ukázka využití přepínačů"},
    {"RadioButton4", "Ukázka využití přepínačů"},
};

// What a screen reader calls the controls whose visible text changes all the time or is too long to
// read out as a name.
struct AccessibleName {
    const char* control;
    const char* name;
};

// Applied once, in the constructor, so the names stay the same while the running texts change.
// Each control must exist in StoredComponents under the name given here.
const AccessibleName AccessibleNames[] = {
    {"Label2", "Běžící text v komponentě Label"},
    {"Edit2", "Běžící text v komponentě Edit"},
    {"Button2", "Běžící text v komponentě Button"},
    {"Memo3", "Zdrojový kód"},
};

} // namespace

// The order matters: the layout creates the named controls, and both the wiring and the accessible
// names then look controls up by name. FormCreate is not called here; it is only attached to the
// window's OnCreate event.
TForm1::TForm1(TComponent* Owner) : TForm(Owner)
{
    LoadStoredLayout<TForm1>(*this, StoredWindow, StoredComponents, StoredTimers);
    WireEvents<TForm1>(*this, EventWiring);
    for (const AccessibleName& accessible : AccessibleNames)
        ComponentNamed<TControl>(accessible.control)->SetAccessibleName(accessible.name);
}

// Runs as the OnCreate handler, so the controls are already laid out and named. It puts the
// opening state over the stored layout: size, title, hints, the frame in Image1 and the first
// texts.
void TForm1::FormCreate(TObject* Sender)
{
    Form1->SetWidth(800);
    Form1->SetHeight(600);
    Form1->SetCaption("Základní komponenty v Delphi");
    // A misspelt name in the hint table raises an error here instead of passing unnoticed.
    for (const SampleHint& sample : SampleHints)
        Form1->ComponentNamed<TControl>(sample.control)->SetHint(sample.hint);
    DrawImageFrame();
    // Setting a hint's text does not display it; ShowHint has to be on for that control as well.
    // This second pass uses the same table, so a control gets both or neither.
    for (const SampleHint& sample : SampleHints)
        Form1->ComponentNamed<TControl>(sample.control)->SetShowHint(true);
    // The same sentence stands in Memo2Click, which puts it back on a click; keep the two alike.
    Form1->Memo2->SetText("Komponenta Memo slouží k výpisu víceřádkových údajů na monitor");
    LoadSourceFile("t16_zadani.txt");
    Form1->CheckBox3->SetCaption("Zobrazit zdrojový kód");
}

// A free function rather than a method, so it has only Form1 to reach the images through.
void DrawImageFrame()
{
    Form1->Image1->Canvas()->Rectangle(0, 0, Form1->Image2->Width(), Form1->Image2->Height());
    // Drawn after the rectangle, whose filled inside would otherwise cover the text.
    Form1->Image1->Canvas()->TextOut(2, 2, "Image1");
}

// Reads the radio buttons at the moment the slider moves, so choosing another one shows in the
// gauge at the next move. With neither chosen, the gauge keeps the colour it has.
void TForm1::TrackBar1Change(TObject* Sender)
{
    if (Form1->RadioButton3->Checked())
        Form1->Gauge1->SetForeColor(clBlack);
    // Later tests override earlier ones, so the limits must stay in rising order. Position 6 stays
    // green, 7 to 15 turn yellow and 16 to 20 red; 18, for instance, is set green, then yellow,
    // then red.
    if (Form1->RadioButton4->Checked()) {
        Form1->Gauge1->SetForeColor(clGreen);
        if (Form1->TrackBar1->Position() > 6)
            Form1->Gauge1->SetForeColor(clYellow);
        if (Form1->TrackBar1->Position() > 15)
            Form1->Gauge1->SetForeColor(clRed);
    }
    // No scaling is needed while Max of TrackBar1 and MaxValue of Gauge1 are both 20. If one
    // changes, the other has to follow, or the colour limits and the filled part no longer match.
    Form1->Gauge1->SetProgress(Form1->TrackBar1->Position());
    ShowSourceText("t16_trackbar.txt");
}

// Only shows the source text. The colour itself is chosen in TrackBar1Change, which asks whether
// this button is checked.
void TForm1::RadioButton3Click(TObject* Sender)
{
    ShowSourceText("t16_RadioButton.txt");
}

void TForm1::RadioButton4Click(TObject* Sender)
{
    ShowSourceText("t16_RadioButton.txt");
}

// Copies the number as it is, with no check of its own. The layout sets no range for ProgressBar1,
// so the control's default range applies. The source text is left to SpinEdit1Click, so changing
// the value does not replace what is shown.
void TForm1::SpinEdit1Change(TObject* Sender)
{
    Form1->ProgressBar1->SetPosition(Form1->SpinEdit1->Value());
}

void TForm1::SpinEdit1Click(TObject* Sender)
{
    ShowSourceText("t16_spinedit.txt");
}

void TForm1::CheckBox2Click(TObject* Sender)
{
    // The state is read after the click has switched it, so a checked box means the grey was just
    // asked for. The other branch restores the colour from StoredWindow.
    if (Form1->CheckBox2->Checked())
        Form1->SetColor(RGB(220, 220, 220));
    else
        Form1->SetColor(clBtnFace);
    ShowSourceText("t16_checkbox.txt");
}

// Serves both group boxes but recolours GroupBox2 whichever was clicked, as Sender is not
// consulted.
void TForm1::GroupBox2Click(TObject* Sender)
{
    // The present colour is the only memory of the switch. From any colour other than clMenu, a
    // click gives clMenu, and the next one clTeal; a third colour set elsewhere would therefore be
    // lost on the first click.
    if (Form1->GroupBox2->Color() == clMenu)
        Form1->GroupBox2->SetColor(clTeal);
    else
        Form1->GroupBox2->SetColor(clMenu);
    ShowSourceText("t16_groupbox.txt");
}

// A click on Memo1 arrives here too, and it is still Memo2 that changes. Nothing switches the look
// back, so further clicks set the same font size and colours again.
void TForm1::Memo2Click(TObject* Sender)
{
    Form1->Memo2->Font()->SetSize(10);
    Form1->Memo2->Font()->SetColor(clBlue);
    // Adds strike-out to the styles the font already has, instead of replacing them.
    Form1->Memo2->Font()->SetStyle(Form1->Memo2->Font()->Style() + fsStrikeOut);
    Form1->Memo2->SetColor(RGB(255, 255, 205));
    // Overwrites whatever was typed into Memo2 since the last click.
    Form1->Memo2->SetText("Komponenta Memo slouží k výpisu víceřádkových údajů na monitor");
    ShowSourceText("t16_memo.txt");
}

// Also attached to Image1, so both images show the same source text. The same pairing holds for
// the buttons, labels and edit boxes below: a click leaves the controls as they are and only picks
// the text.
void TForm1::Image2Click(TObject* Sender)
{
    ShowSourceText("t16_Imag2.txt");
}

void TForm1::Button2Click(TObject* Sender)
{
    ShowSourceText("t16_Butt.txt");
}

void TForm1::Label2Click(TObject* Sender)
{
    ShowSourceText("t16_label.txt");
}

void TForm1::Edit2Click(TObject* Sender)
{
    ShowSourceText("t16_edit.txt");
}
